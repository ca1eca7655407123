function [rows, have, Z, echo] = f0_candidates(D, lags, K, first, rank)
%F0_CANDIDATES  The deepest dips of each frame's normalised difference.
%   [ROWS, HAVE, Z, ECHO] = F0_CANDIDATES(D, LAGS, K, FIRST) takes D, one frame per
%   column and lags 0, 1, ... down the rows, and returns for each frame the
%   K lowest local minima among lags LAGS(1) ... LAGS(2): ROWS (K+1 x frames)
%   their lags (0-based rows of D), deepest first; HAVE whether the frame
%   has that many (where it has not, ROWS holds LAGS(1)); Z (3 x (K+1)*frames)
%   each candidate's row and its two neighbours, for the parabola. A local
%   minimum lies below the row before it and not above the row after it,
%   so a flat bottom counts once. FIRST (1 x frames), the bottom of each
%   frame's first dip below a threshold (TROUGHPICK), is the last
%   candidate, K+1: a signal that repeats almost exactly dips about as deep
%   at every multiple of its period, and the first dip is the period. Like
%   the others it must be a local minimum of D (HAVE is false where it is
%   not: the lowest row of a range that ends on a falling slope).
%
%   [...] = F0_CANDIDATES(D, LAGS, K, FIRST, RANK) finds the local minima
%   and their order in RANK, a matrix of D's size, instead (Z and ECHO are
%   still D's).
%
%   ECHO (K+1 x frames) is the lowest of D at twice each candidate's lag and
%   its two neighbours, NaN where they lie beyond D's rows: a true period
%   repeats there, a formant's ringing or a noise dip does not.
%
%   Plain Octave; F0_TRACK and F0_TRACK_PLAIN share it.
%
%   See also F0_TRACK, F0_TRACK_PLAIN.

  if nargin < 5
    rank = D;
  end
  [nlags, c] = size(D);
  r = (lags(1):lags(2))' + 1;
  mid = rank(r, :);
  v = mid;
  v(~(mid < rank(r - 1, :) & mid <= rank(r + 1, :))) = Inf;
  nr = numel(r);
  rows = zeros(K, c);
  have = false(K, c);
  for k = 1:K
    [m, i] = min(v, [], 1);
    have(k, :) = m < Inf;
    rows(k, :) = lags(1) + i - 1;
    v(i + nr * (0:c - 1)) = Inf;
  end
  rows(~have) = lags(1);
  % The first dip counts only where it is a local minimum as the others
  % are: where no dip falls below the threshold, TROUGHPICK gives the
  % range's lowest row, and at the range's end that may be a slope still
  % falling to a dip beyond it, a period longer than any searched (a voice
  % below fmin), not a period at the longest lag.
  rows = [rows; first(:)'];
  at = first(:)' + 1 + nlags * (0:c - 1);
  have = [have; D(at) < D(at - 1) & D(at) <= D(at + 1)];
  K = K + 1;
  base = nlags * (0:c - 1);     % each column's place in D
  at = rows + (1 + base);
  Z = D(at(:)' + (-1:1)');
  twice = 2 * rows + 1;
  inside = twice + 1 <= nlags;
  twice(~inside) = 2;
  at = twice(:)' + reshape(base + zeros(K, 1), 1, []);
  echo = min(min(D(at - 1), D(at)), D(at + 1));
  echo(~inside) = NaN;
  echo = reshape(echo, K, c);
end
