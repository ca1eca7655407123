%MEANSCALE  Divide each column by its running mean, in place.
%   MEANSCALE(X) rewrites every column of X on its own. Row 1 becomes 1;
%   each later row j becomes its clipped value divided by the mean of the
%   clipped values of rows 2 .. j:
%
%       w(j) = X(j) where X(j) > 0, else 0      (NaN counts as 0)
%       X(j) = w(j) / (sum(w(2:j)) / (j - 1))   while that sum is above 0,
%       X(j) = 1                                while it is still 0.
%
%   The first row never enters the mean. The running sum is added up from
%   the top and the two divisions are made in this order, so results are
%   the same to the last bit on every platform.
%
%   Arguments: X, a non-empty real double matrix (not sparse).
%
%   X is rewritten in place: MEANSCALE returns nothing and writes straight
%   into the storage of the X you pass. Pass a variable of its own. After
%   B = X the two share storage until one of them is changed, and MEANSCALE
%   changes both; force a copy first (X = X + 0) when that is not wanted.
%   In Octave a range such as 1:5, and any indexed or computed argument, is
%   a temporary: what is written into it is lost. A failed call leaves X
%   unchanged.
%
%   Example:
%     X = [5; 2; -1; 4];
%     meanscale(X);
%     % X is now [1; 1; 0; 2]
%
%   See also LAGSQUARES, SLIDETOTAL, CONTENTS.
