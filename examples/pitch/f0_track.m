function [t, f0, voiced, detail] = f0_track(x, fs, opts)
%F0_TRACK  Period and fundamental frequency of every frame of a signal.
%   [T, F0, VOICED] = F0_TRACK(X, FS, OPTS) cuts the signal X (a vector of
%   real doubles, sampled at FS Hz) into frames (F0_FRAMING), finds each
%   frame's period with the lagprims modules and returns column vectors
%   with one row per frame:
%
%     T       the frame's centre time in seconds from sample 1 (the middle
%             of the SPAN samples the frame uses: sample 1 is at time 0)
%     F0      fundamental frequency in Hz, FS / period; 0 where unvoiced
%     VOICED  logical: the frame is not silent and its normalised
%             difference dips below OPTS.threshold
%
%   OPTS (F0_OPTIONS) may be left out for the defaults.
%
%   [T, F0, VOICED, DETAIL] = F0_TRACK(...) also returns a struct of column
%   vectors: period (the refined period in samples, voiced or not), dip
%   (the normalised difference at the dip, or at the lowest point where
%   there is no dip) and power (the window's mean square).
%
%   The steps, for all frames at once (a group of frames when the signal is
%   long; OPTS.budget):
%
%   1. Squared differences in blocks. g = gcd(HOP, WIN) samples divide
%      both the hop and the window, so every window is a run of WIN/g
%      whole blocks. One LAGSQUARES call with the lag pairs (s, s + lag),
%      lag = 0 .. largest, and blocks of g samples fills R: one lag per
%      column, one block per row. A second call against a column of zeros
%      gives each block's energy.
%   2. Window sums. The WIN/g blocks of each frame are gathered into one
%      column of their own, for every lag, and SLIDETOTAL with N = WIN/g
%      sums each column into its first row. Each frame's sum starts afresh
%      at +0.0 (see "Frames do not depend on each other" below).
%   3. The normalised difference: a transpose puts one frame per column,
%      lags down the rows, and MEANSCALE divides each lag's difference by
%      the mean of those at the lags before it (lag 0 becomes 1).
%   4. The first dip: TROUGHPICK finds, in every column, the bottom of the
%      first dip below OPTS.threshold among the lags searched. Where
%      nothing falls below the threshold it returns the lowest lag's row
%      all the same: the value there, not below the threshold, tells that
%      no-dip case, and the frame is unvoiced. (TROUGHPICK2 would carry
%      its threshold from frame to frame: not used here.)
%   5. The refinement: VERTEXFIT on the dip and its two neighbours, a
%      3-row column per frame, gives the fractional period p + S.
%   6. Voicing and silence: a frame is voiced when it has a dip and its
%      window's mean square lies above OPTS.silence (in dB). A window of
%      exact zeros has zero differences at every lag, which MEANSCALE
%      leaves at 1 (no dip); the silence level also keeps very quiet
%      frames, whose shape is noise, unvoiced.
%
%   Frames do not depend on each other: frame k's results depend only on
%   its own SPAN samples, bit for bit, not on the frames before it in the
%   call, on where the signal was cut or on how the frames are grouped.
%   Cut a signal at a multiple of HOP and each frame of the piece gives
%   exactly what the same frame gives in the whole. This is why step 2
%   gathers each frame's blocks instead of sliding one sum down the whole
%   recording: a sum carried from row to row (SLIDETOTAL over a long
%   column) would carry the rounding of every block before it into each
%   window, and after loud frames a window of exact zeros would come out
%   as a tiny negative or positive residue, such as -1.07e-14, instead of 0
%   (see HELP SLIDETOTAL for that guard).
%
%   Results equal F0_TRACK_PLAIN's, the same steps in plain Octave, bit for
%   bit. X should be finite; a mono mix-down of a recording is F0_WAV's.
%
%   Example:
%     fs = 16000;
%     x = sin(2 * pi * 200 * (0:fs - 1)' / fs);   % one second at 200 Hz
%     [t, f0, voiced] = f0_track(x, fs);
%     % all frames voiced, f0 within 0.1 Hz of 200
%
%   See also F0_OPTIONS, F0_FRAMING, F0_TRACK_PLAIN, F0_WAV.

  if nargin < 3
    opts = f0_options();
  end
  x = double(x(:));
  [hop, span, win, lags] = f0_framing(fs, opts);
  nframes = max(0, floor((numel(x) - span) / hop) + 1);
  g = gcd(hop, win);            % block length
  n = win / g;                  % blocks in a window
  h = hop / g;                  % blocks from one frame to the next
  nlags = span - win + 1;       % lags 0 .. largest, one column each
  level = 10 ^ (opts.silence / 10);
  group = frames_per_group(opts.budget, nlags, n, h);

  t = ((0:nframes - 1)' * hop + (span - 1) / 2) / fs;
  period = zeros(nframes, 1);
  dip = zeros(nframes, 1);
  power = zeros(nframes, 1);
  for first = 1:group:nframes
    c = min(group, nframes - first + 1);
    s = (first - 1) * hop;      % 0-based first sample of the group
    rows = (c - 1) * h + n;     % blocks the group's windows cover

    % 1. Squared differences at every lag, in blocks of g samples.
    R = zeros(rows, nlags);
    lagsquares(x, x, R, [s * ones(1, nlags); s + (0:nlags - 1)], g);
    E = zeros(rows, 1);
    lagsquares(x, zeros(rows * g, 1), E, [s; 0], g);

    % 2. Each frame's n blocks in a column of their own; the window sum
    %    lands in row 1. Column (lag * c + frame) holds that frame's blocks
    %    at that lag.
    idx = (1:n)' + h * (0:c - 1);
    Q = reshape(R(idx(:), :), n, c * nlags);
    Qe = E(idx);
    slidetotal(Q, n);
    slidetotal(Qe, n);

    % 3. One frame per column, lags down the rows.
    D = reshape(Q(1, :), c, nlags).';
    meanscale(D);

    % 4. The bottom of the first dip, 0-based rows = lags.
    P = troughpick(D, [lags(1), lags(2) + 1], opts.threshold);
    cols = nlags * (0:c - 1);
    dip(first:first + c - 1) = D(P + 1 + cols);

    % 5. The parabola through the dip and its neighbours.
    [~, S] = vertexfit(D((P + (0:2)') + cols));
    period(first:first + c - 1) = P + S(2, :);
    power(first:first + c - 1) = Qe(1, :) / win;
  end

  % 6. Voicing and silence.
  voiced = dip < opts.threshold & power > level;
  f0 = zeros(nframes, 1);
  f0(voiced) = fs ./ period(voiced);
  if nargout > 3
    detail = struct('period', period, 'dip', dip, 'power', power);
  end
end

function c = frames_per_group(budget, nlags, n, h)
  % As many frames as keep the difference matrix and the gathered blocks
  % within the budget of doubles; at least one.
  c = max(1, min(floor((budget / nlags - n) / h) + 1, floor(budget / (nlags * n))));
end
