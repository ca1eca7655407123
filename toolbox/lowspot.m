%LOWSPOT  Index of the smallest value in a window around each element.
%   K = LOWSPOT(X, INTERVAL) returns, for every element i of the row X, the
%   1-based index of the smallest value of X inside a window of
%   w = fix(INTERVAL(i)) elements around i, clipped to the row:
%
%       from i - floor(w/2) to i - floor(w/2) + w - 1.
%
%   An odd width takes (w-1)/2 elements on each side; an even width takes
%   w/2 elements before i and w/2 - 1 after it. Widths below 2 (negative
%   ones too) and NaN leave K(i) = i. X(i) itself is the starting
%   candidate and keeps its place unless the window holds a strictly
%   smaller value; otherwise the first position of the smallest value
%   wins. Nothing compares below a NaN: a NaN elsewhere in the window is
%   never chosen, and a NaN at X(i) keeps K(i) = i whatever its window
%   holds.
%
%   Arguments (real double, not sparse):
%     X         1-by-N row, N >= 2; not changed.
%     INTERVAL  1-by-N row of window widths; not changed.
%   K is a new 1-by-N row of 1-based indices. Exactly one output must be
%   requested: a call that leaves the result unassigned fails.
%
%   Example:
%     K = lowspot([4 2 3 1 5 1 6], 3 * ones(1, 7));
%     % K is [2 2 4 4 4 6 6]
%
%   Example, NaN:
%     K = lowspot([NaN 1 2 NaN 0.5], 3 * ones(1, 5));
%     % K is [1 2 2 4 5]
%     % elements 1 and 4 hold NaN and keep their own indices
%
%   See also TROUGHPICK, VERTEXFIT, CONTENTS.
