%TROUGHPICK2  First dip below a threshold raised by each column's minimum.
%   P = TROUGHPICK2(D, B, T) searches every column of D over the 0-based
%   rows lo .. hi-1 exactly as TROUGHPICK does, but with a threshold that
%   grows from column to column: before column c is searched, the minimum
%   of its rows lo .. hi-1 is added to a working threshold that starts at T.
%   Column c is therefore searched with
%
%       t(c) = T + m(1) + m(2) + ... + m(c)   (added in this order),
%
%   where m(k) is the range minimum of column k: positive minima raise the
%   threshold, negative ones lower it. A NaN in row lo of a column makes
%   the threshold NaN from that column on, and nothing below a NaN
%   threshold ends a search early.
%
%   So the result for a column depends on every column before it in the
%   same call: frames analysed together, one per column, do not get what
%   the same frames get one per call (there each is searched with
%   T + m(c), as TROUGHPICK(D(:, c), B, T + m(c)) searches it). Where the
%   minima are positive the threshold grows with every column until the
%   range's first row lies below it; from then on every search cuts at
%   that first row and returns lo or a row soon after it, wherever the
%   column's dip lies.
%   Call TROUGHPICK2 once per frame where each frame stands on its own.
%
%   Arguments, checks and messages are those of TROUGHPICK:
%     D   M-by-N real double matrix; not changed.
%     B   two elements, the 0-based half-open row range [lo, hi).
%     T   scalar, the starting threshold.
%   P is a new 1-by-N row of 0-based row numbers: add 1 to index D.
%
%   Example:
%     D = [4 6; 3 1.5; 2.2 1.2; 2.4 3; 2 1; 5 7];
%     P = troughpick2(D, [0 6], 0.5);
%     % P is [2 1]
%
%   Example, two equal frames together and one at a time:
%     f = [9; 9; 2; 1.8; 1.6; 1.7; 1; 1.5];
%     P = troughpick2([f f], [2 8], 0.5);
%     % P is [6 2]
%     P1 = [troughpick2(f, [2 8], 0.5), troughpick2(f, [2 8], 0.5)];
%     % P1 is [6 6]
%     % the second frame of the pair is searched with 0.5 + 1 + 1 = 2.5:
%     % row 2 (2) lies below that, and the search stops before row 3.
%
%   See also TROUGHPICK, CONTENTS.
