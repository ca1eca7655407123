%SLIDETOTAL  Sum over a sliding window that starts at each element, in place.
%   SLIDETOTAL(X, N) replaces, in every column of X, each element by the sum
%   of the N consecutive elements of the column that start at it. With
%   f = floor(N) and a fractional part frac = N - f, row i becomes
%
%       X(i) + ... + X(i+f-2) + (1 + frac) * X(i+f-1),   i = 1 .. M-f+1,
%
%   so a fractional N counts the window's own last element once more,
%   weighted by frac: N = 2.5 gives X(i) + 1.5*X(i+1), not a window of 2.5
%   elements (X(i) + X(i+1) + 0.5*X(i+2)). The last f-1 rows of each
%   column are not written and keep their values, for a fractional N as
%   for N = f, although such an N needs ceil(N) = f+1 rows.
%   The window sum is carried from row to row (one addition and one
%   subtraction per element), so a result can differ in the last bits from
%   a fresh sum of its window; it is the same on every platform.
%
%   After non-zero data, a window of exact zeros need not come out as 0:
%   a residue of the sums before it remains, below zero or above (see the
%   last example), so a sum of squares can come out negative and a silent
%   stretch can look like anything but silence. Where the values summed
%   are never negative, set the sums at or below a tolerance to zero; the
%   residue grows by about eps of the largest sum per row at worst:
%       X(X <= size(X, 1) * eps(max(abs(X(:))))) = 0;
%   Or give each window a column of its own: every column starts afresh
%   at +0.0, so with N = size(X, 1) row 1 is a fresh sum.
%
%   Arguments (real double, not sparse):
%     X   M-by-K matrix, rewritten.
%     N   scalar window length, 1 <= N and ceil(N) <= M.
%
%   X is rewritten in place: SLIDETOTAL returns nothing and writes straight
%   into the storage of the X you pass, so give it storage of its own,
%   made for instance by ZEROS or by X = X + 0:
%     - after B = X, B = X(:) or B = reshape(X, ...) the two share
%       storage until one of them is changed, and SLIDETOTAL changes both;
%     - X = [1; 2] or X = 5 can share storage with the constant written in
%       the code (Octave 7 does so): the constant changes, and that line
%       gives the changed values when it runs again;
%     - Octave passes a contiguous part of X, such as X(:), X(2:3) or
%       X(:, 2), in X's own storage, so the write goes into X; a computed
%       argument such as 2 * X, X([1 3]) or a range such as 1:5 is a
%       temporary: what is written into it is lost.
%   A failed call leaves X unchanged.
%
%   Example:
%     X = [1; 2; 3; 4] + 0;         % storage of its own
%     slidetotal(X, 2.5);
%     % X is now [4; 6.5; 9; 4]
%     % X(1) is 1 + 1.5*2; X(4) keeps its value
%
%   Example, a window of exact zeros after non-zero data, and the guard:
%     X = [0.7; 0.2; 0.1; 0; 0; 0] + 0;
%     slidetotal(X, 2);
%     % X is now [0.89999999999999991; 0.29999999999999993; 0.099999999999999922; -8.3266726846886741e-17; -8.3266726846886741e-17; 0]
%     X(X <= size(X, 1) * eps(max(abs(X(:))))) = 0;
%     % X is now [0.89999999999999991; 0.29999999999999993; 0.099999999999999922; 0; 0; 0]
%
%   See also BOXBLUR, LAGSQUARES, CONTENTS.
