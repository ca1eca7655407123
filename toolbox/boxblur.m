%BOXBLUR  Smooth columns by repeated moving averages.
%   Y = BOXBLUR(X, SMOOTH) averages every column of X over a trailing
%   window of w = fix(SMOOTH) samples, with zeros taken before and after
%   the column. The result has the full length of the smoothing,
%   size(X, 1) + w - 1 rows.
%
%   Y = BOXBLUR(X, SMOOTH, NPASSES) applies that moving average
%   P = fix(NPASSES) times in succession; Y has size(X, 1) + P*(w-1) rows:
%   the full convolution of each column with P boxes of width w, each
%   scaled by 1/w.
%
%   Y = BOXBLUR(X, SMOOTH, NPASSES, TRIM) with a fourth argument of any
%   value (its presence alone counts) cuts Y back to the size(X, 1) rows in
%   the middle: with E = P*(w-1), the first floor(E/2) rows and the last
%   E - floor(E/2) rows are dropped.
%
%   The window sum is carried along the column, so results can differ in
%   the last bits from directly computed means (SMOOTH = 1 reproduces X
%   only up to such rounding); they are the same on every platform.
%
%   Arguments:
%     X        real double matrix with at least 2 rows; columns are
%              smoothed independently. X is not changed.
%     SMOOTH   scalar, at least 1.
%     NPASSES  scalar whose truncation is at least 1 (default 1).
%
%   Cost: every pass runs over the whole lengthened column, so a call
%   takes time in proportion to size(X, 2) * P * (size(X, 1) + P*(w-1) + w),
%   and two work buffers of that column length hold 16 bytes per element.
%   Large counts are accepted as long as these sizes fit 32 bits, however
%   long they take: boxblur(zeros(1000, 1), 1, 2^31 - 1) runs about 40
%   minutes, and with w > 1 the time grows with the square of P
%   (boxblur(zeros(1000, 1), 5, 1e5) takes over a minute). A MEX call
%   cannot be interrupted: Ctrl-C takes effect only once it returns.
%
%   BOXBLUR is shipped as a Linux module for MATLAB; the Octave build and
%   BUILD_LAGPRIMS make it on every platform.
%
%   Example:
%     Y = boxblur([1; 2; 3; 4], 2);
%     % Y is [0.5; 1.5; 2.5; 3.5; 2]
%     Yt = boxblur([1; 2; 3; 4], 2, 1, 'trim');
%     % Yt is [0.5; 1.5; 2.5; 3.5]
%
%   See also SLIDETOTAL, CONTENTS.
