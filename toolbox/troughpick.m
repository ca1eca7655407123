%TROUGHPICK  Row of the bottom of the first dip below a threshold, per column.
%   P = TROUGHPICK(D, B, T) searches every column of D over the rows
%   lo .. hi-1, with lo = fix(B(1)) and hi = fix(B(2)) as 0-based rows, and
%   returns in P(c) the 0-based row of the lowest value the search met in
%   column c.
%
%   The search walks down the column keeping a running minimum. While no
%   value has fallen below T it runs to hi. A row whose value is below T
%   and not above the minimum of the rows before it stops the search before
%   row floor(1.5 * row) (0-based, never beyond hi); each later such row
%   sets that stop anew from its own row. So the search finds the bottom of
%   the first dip and can stop before a deeper value further down. How far
%   it looks past a dip grows with the dip's row, counted from row 0 of D,
%   not from lo: a dip at row 0 or 1 ends the search there. Among equal
%   values the first row wins. A NaN threshold never stops a search early.
%
%   When no row of the range falls below T, P(c) is the first row of the
%   range's minimum (lo when row lo holds NaN): a result like any dip's.
%   Test D(P(c) + 1, c) < T to tell a dip from no dip.
%
%   Arguments (real double, not sparse):
%     D   M-by-N matrix, searched column by column; not changed.
%     B   two elements, the 0-based half-open row range [lo, hi).
%         NaN, Inf and values beyond the 32-bit range count as
%         -2147483648. hi > M or lo < 0 prints the line "lo hi" and
%         fails with "TROUGHPICK: bounds are out of bounds". lo >= hi
%         gives lo in every column without reading D: B = [M M] gives M,
%         a row past the end of D, and B = [0 Inf] gives 0.
%     T   scalar threshold.
%   P is a new 1-by-N row of 0-based row numbers: add 1 to index D.
%
%   Example:
%     D = [3 3; 3 3; 3 3; 3 3; 0.8 0.8; 2 0.5; 0.6 0.6; 0.1 0.1];
%     P = troughpick(D, [0 8], 1);
%     % P is [4 5]
%     % 0-based row 4 (0.8) stops the search before row 6; in column 2,
%     % row 5 (0.5) moves the stop to row 7: neither search reaches the 0.1.
%
%   Example, nothing below T, and bounds:
%     D = [5 5; 3 0.5; 4 4; 3 3];
%     P = troughpick(D, [0 4], 1);
%     % P is [1 1]
%     isdip = D(sub2ind(size(D), P + 1, 1:2)) < 1;
%     % isdip is [false true]
%     P = troughpick(D, [4 4], 1);
%     % P is [4 4]
%     P = troughpick(D, [0 5], 1);
%     % prints: 0 5
%     % error: TROUGHPICK: bounds are out of bounds
%
%   See also TROUGHPICK2, LOWSPOT, VERTEXFIT, CONTENTS.
