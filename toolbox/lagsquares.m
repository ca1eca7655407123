%LAGSQUARES  Squared differences of two signals at lag pairs, in place.
%   LAGSQUARES(X, Y, R, LAGS) writes into column k of R the squared
%   sample-by-sample differences between a stretch of X and a stretch of Y:
%
%       R(j, k) = (X(xl + j) - Y(yl + j))^2,   j = 1 .. size(R, 1),
%
%   where xl = LAGS(1, k) and yl = LAGS(2, k), each truncated toward zero.
%   Lags are 0-based offsets: lag 0 starts at the first sample.
%
%   LAGSQUARES(X, Y, R, LAGS, N) sums the squares over blocks of N samples
%   (the first element of N, truncated toward zero):
%
%       R(j, k) = sum over t = 1 .. N of
%                 (X(xl + (j-1)*N + t) - Y(yl + (j-1)*N + t))^2.
%
%   N <= 0 sets every element of R to 0. Each block sum is added up in
%   increasing t, so results are the same to the last bit on every platform.
%
%   Arguments (all real double, not sparse):
%     X, Y   columns of samples; Y may be the same array as X.
%     R      mr-by-K matrix that receives the results; its old contents are
%            never read.
%     LAGS   2-by-K matrix of non-negative lag pairs, one column per column
%            of R.
%   Every lag pair must fit: xl + N*mr <= numel(X) and yl + N*mr <= numel(Y);
%   otherwise a line with the sizes is printed and the call fails.
%
%   R is rewritten in place: LAGSQUARES returns nothing and writes straight
%   into the storage of the R you pass, so give it storage of its own,
%   made for instance by ZEROS or by R = R + 0:
%     - after B = R, B = R(:) or B = reshape(R, ...) the two share
%       storage until one of them is changed, and LAGSQUARES changes both;
%     - R = [1 2] or R = 0 can share storage with the constant written in
%       the code (Octave 7 does so): the constant changes, and that line
%       gives the changed values when it runs again;
%     - Octave passes a contiguous part of R, such as R(:), R(2:3) or
%       R(:, 2), in R's own storage, so the write goes into R; a computed
%       argument such as 2 * R, R([1 3]) or a range such as 0:5 is a
%       temporary: what is written into it is lost.
%   A failed call leaves R unchanged.
%
%   R may be a part of the same array as X, Y or LAGS, as Octave passes
%   R = reshape(A(3:6), 2, 2) and LAGS = reshape(A(1:4), 2, 2). The pairs
%   are then taken in order, pair by pair and row by row, and each result
%   is made from the samples as the results before it left them; but every
%   pair takes the lags that were checked, those LAGS held when the call
%   began (and N likewise), so a result never becomes a lag and nothing
%   outside X, Y, R and LAGS is read. Where R shares storage with LAGS,
%   the checked lags are first copied into host scratch, 16 bytes a pair.
%
%   Asked for an output, as in Z = lagsquares(X, Y, R, LAGS), LAGSQUARES
%   gives none: it rewrites R all the same, and only then does the host
%   report the missing output (Octave: "value on right hand side of assignment is
%   undefined"). LAGSQUARES never looks at the output count.
%
%   Octave keeps facts it has worked out about a variable, and a write
%   that Octave did not make leaves them stale: after
%     I = [4; 1; 1] + 0; v = [10 20 30 40]; v(I); meanscale(I);
%   v(I) still gives [40 10 10] although I is now [1; 1; 1], and after
%   L \ b with a lower triangular L, slidetotal(L, 2) leaves L \ b still
%   treating L as triangular (and wrong). Before an in-place call on a
%   variable that was used before, give the call a fresh copy:
%   R = R + 0.
%
%   Example:
%     R = zeros(2, 2);
%     lagsquares([1; 2; 3; 4; 5; 6], ones(6, 1), R, [0 1; 2 0]);
%     % R is now [0 1; 1 4]
%
%   See also MEANSCALE, SLIDETOTAL, CONTENTS.
