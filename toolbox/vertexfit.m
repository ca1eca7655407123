%VERTEXFIT  Refine local minima by the parabola through three samples.
%   [V, S] = VERTEXFIT(X) looks, in every column of X, at each interior
%   sample f = X(i) with neighbours e = X(i-1) and g = X(i+1). Where
%   e >= f and g >= f it takes the parabola through the three samples,
%
%       a = ((e + g) - 2*f) * 0.5,   b = (g - e) * 0.5,
%       S(i) = -b / (2*a),           V(i) = f - b^2 / (4*a),
%
%   so V(i) is the parabola's lowest value and S(i) the position of that
%   lowest point relative to row i, in rows (negative: toward row i-1).
%   Every other sample, the first and last rows, samples next to a NaN and
%   flat stretches (a = 0) give V(i) = X(i) and S(i) = 0. No clamping is
%   applied, so an offset can pass +-0.5 by rounding.
%
%   An offset of 0 therefore does not mark a minimum: the rows that are not
%   minima get it, the first and last rows too when they hold the column's
%   lowest value, and a minimum whose vertex lies on its own sample gets
%   -0, which compares equal to 0. Where it matters, find the minima as
%   the interior rows with X(i) <= X(i-1) and X(i) <= X(i+1).
%
%   V = VERTEXFIT(X) returns the values only; a call with no output leaves
%   V in ANS.
%
%   Arguments: X, a real double matrix with at least 3 rows; not changed.
%   V and S are new matrices of the size of X.
%
%   Example:
%     [V, S] = vertexfit([3; 1; 2; 2; 0; 4]);
%     % V is [3; 0.9583333333333334; 2; 2; -0.08333333333333333; 4]
%     % S is [0; 0.16666666666666666; 0; 0; -0.16666666666666666; 0]
%
%   Example, offsets where there is no minimum to refine:
%     [V, S] = vertexfit([4; 1; 4; 5; 2]);
%     % V is [4; 1; 4; 5; 2]
%     % S is [0; -0; 0; 0; 0]
%
%   See also LOWSPOT, TROUGHPICK, CONTENTS.
