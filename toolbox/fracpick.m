%FRACPICK  Linear interpolation at fractional 0-based positions, in place.
%   FRACPICK(X, IDX) replaces every position p in IDX by the value at p of
%   the piecewise-linear curve through the samples of X, sample k standing
%   at the 0-based position k (X(1) at 0, X(end) at numel(X) - 1). With
%   k = floor(p) and M = numel(X) (1-based indexing of X below):
%
%       k < 0:            X(1) + (X(2) - X(1)) * p
%       0 <= k <= M-2:    X(k+1) + (X(k+2) - X(k+1)) * (p - k)
%       k >= M-1:         X(M) + ((p - M) + 1) * (X(M) - X(M-1))
%
%   Before the first sample the first segment is continued in a straight
%   line, from the last sample onward the last segment. NaN, Inf and
%   positions beyond the 32-bit integer range take the first formula.
%
%   Arguments (real double, not sparse):
%     X     M-by-1 column of samples, M >= 2; not changed.
%     IDX   K-by-1 column of positions, rewritten.
%
%   IDX is rewritten in place: FRACPICK returns nothing and writes straight
%   into the storage of the IDX you pass, so give it storage of its own,
%   made for instance by ZEROS or by IDX = IDX + 0:
%     - after B = IDX, B = IDX(:) or B = reshape(IDX, ...) the two share
%       storage until one of them is changed, and FRACPICK changes both;
%     - IDX = [1; 2] or IDX = 0 can share storage with the constant
%       written in the code (Octave 7 does so): the constant changes,
%       and that line gives the changed values when it runs again;
%     - Octave passes a contiguous part of IDX, such as IDX(:), IDX(2:3) or
%       IDX(:, 2), in IDX's own storage, so the write goes into IDX; a
%       computed argument such as 2 * IDX or IDX([1 3]) is a temporary:
%       what is written into it is lost.
%   A failed call leaves IDX unchanged.
%
%   IDX may share storage with X (fracpick(A, A), or IDX = A(3:6) with
%   X = A(1:4)): the positions are then taken in ascending order, each
%   from the samples as the positions before it left them, and nothing
%   outside X and IDX is read.
%
%   Asked for an output, as in Z = fracpick(X, IDX), FRACPICK gives none:
%   it rewrites IDX all the same, and only then does the host report the
%   missing output (Octave: "value on right hand side of assignment is
%   undefined"). FRACPICK never looks at the output count.
%
%   Octave keeps facts it has worked out about a variable, and a write
%   that Octave did not make leaves them stale: after
%     I = [4; 1; 1] + 0; v = [10 20 30 40]; v(I); meanscale(I);
%   v(I) still gives [40 10 10] although I is now [1; 1; 1], and after
%   L \ b with a lower triangular L, slidetotal(L, 2) leaves L \ b still
%   treating L as triangular (and wrong). Before an in-place call on a
%   variable that was used before, give the call a fresh copy:
%   IDX = IDX + 0.
%
%   Example:
%     IDX = [-1; 0.25; 1.5; 3] + 0; % storage of its own
%     fracpick([10; 20; 40], IDX);
%     % IDX is now [0; 12.5; 30; 60]
%
%   See also SLIDETOTAL, CONTENTS.
