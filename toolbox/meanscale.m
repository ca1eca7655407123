%MEANSCALE  Divide each column by its running mean, in place.
%   MEANSCALE(X) rewrites every column of X on its own. The first row
%   becomes 1; each later row j becomes its clipped value divided by the
%   mean of the clipped values of the second row to row j (rows counted
%   from 1, as X(j) counts them):
%
%       w(j) = X(j) where X(j) > 0, else 0      (NaN counts as 0)
%       X(j) = w(j) / (sum(w(2:j)) / (j - 1))   while that sum is above 0,
%       X(j) = 1                                while it is still 0.
%
%   Negative values, zeros and NaN are clipped to 0 before anything is
%   divided: such a row becomes 0 once the sum is above 0, and 1 before;
%   it still counts in j - 1. +Inf stays. The first row never enters the
%   mean. The running sum is added up from the top and the two divisions
%   are made in this order, so results are the same to the last bit on
%   every platform.
%
%   Arguments: X, a non-empty real double matrix (not sparse).
%
%   X is rewritten in place: MEANSCALE returns nothing and writes straight
%   into the storage of the X you pass, so give it storage of its own,
%   made for instance by ZEROS or by X = X + 0:
%     - after B = X, B = X(:) or B = reshape(X, ...) the two share
%       storage until one of them is changed, and MEANSCALE changes both;
%     - X = [1; 2] or X = 5 can share storage with the constant written in
%       the code (Octave 7 does so): the constant changes, and that line
%       gives the changed values when it runs again;
%     - Octave passes a contiguous part of X, such as X(:), X(2:3) or
%       X(:, 2), in X's own storage, so the write goes into X; a computed
%       argument such as 2 * X, X([1 3]) or a range such as 1:5 is a
%       temporary: what is written into it is lost.
%   A failed call leaves X unchanged.
%
%   Asked for an output, as in Z = meanscale(X), MEANSCALE gives none:
%   it rewrites X all the same, and only then does the host report the
%   missing output (Octave: "value on right hand side of assignment is
%   undefined"). MEANSCALE never looks at the output count.
%
%   Octave keeps facts it has worked out about a variable, and a write
%   that Octave did not make leaves them stale: after
%     I = [4; 1; 1] + 0; v = [10 20 30 40]; v(I); meanscale(I);
%   v(I) still gives [40 10 10] although I is now [1; 1; 1], and after
%   L \ b with a lower triangular L, slidetotal(L, 2) leaves L \ b still
%   treating L as triangular (and wrong). Before an in-place call on a
%   variable that was used before, give the call a fresh copy:
%   X = X + 0.
%
%   Example:
%     X = [5; 2; -1; 4] + 0;        % storage of its own
%     meanscale(X);
%     % X is now [1; 1; 0; 2]
%
%   Example, clipping:
%     X = [5; 2; -1; NaN; 3] + 0;
%     meanscale(X);
%     % X is now [1; 1; 0; 0; 2.4]
%     % the last row is 3 / ((2 + 0 + 0 + 3) / 4)
%
%   See also LAGSQUARES, SLIDETOTAL, CONTENTS.
