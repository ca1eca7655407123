function [t, f0, voiced, detail] = f0_track_plain(x, fs, opts)
%F0_TRACK_PLAIN  F0_TRACK's steps in plain Octave, without the modules.
%   [T, F0, VOICED] = F0_TRACK_PLAIN(X, FS, OPTS) and
%   [T, F0, VOICED, DETAIL] = F0_TRACK_PLAIN(X, FS, OPTS) return what
%   F0_TRACK returns, computed in plain Octave (or MATLAB) code: the
%   reference that the example's test compares F0_TRACK with, frame by
%   frame. Each step does what the module of F0_TRACK does, in the same
%   order of operations:
%
%     squared differences   d .* d, summed down each block with SUM
%     window sums           SUM of each frame's blocks, from +0.0
%     normalised difference CUMSUM of the clipped values, then the two
%                           divisions in MEANSCALE's order
%     first dip             TROUGHPICK's search, with CUMMIN and CUMMAX
%     refinement            VERTEXFIT's parabola, term by term
%
%   SUM and CUMSUM add from the first element on, one after the other, as
%   the modules do, so the two functions agree bit for bit: voicing
%   identical, F0 identical (the test checks both). A host whose SUM adds
%   in another order (in blocks, or in threads, as MATLAB may on long
%   columns) gives F0 that can differ in the last bits where a sum rounds,
%   and in rare frames right at the threshold a voicing of its own; for
%   16-bit recordings every sum is exact and no order changes it (see
%   F0_WAV).
%
%   Example:
%     fs = 16000;
%     x = sin(2 * pi * 200 * (0:fs - 1)' / fs);
%     [t, f0] = f0_track_plain(x, fs);
%     [t2, f02] = f0_track(x, fs);
%     % isequal(f0, f02) is true
%
%   See also F0_TRACK, F0_OPTIONS.

  if nargin < 3
    opts = f0_options();
  end
  x = double(x(:));
  [hop, span, win, lags] = f0_framing(fs, opts);
  nframes = max(0, floor((numel(x) - span) / hop) + 1);
  g = gcd(hop, win);
  n = win / g;
  h = hop / g;
  nlags = span - win + 1;
  level = 10 ^ (opts.silence / 10);
  group = max(1, min(floor((opts.budget / nlags - n) / h) + 1, floor(opts.budget / (nlags * n))));

  t = ((0:nframes - 1)' * hop + (span - 1) / 2) / fs;
  period = zeros(nframes, 1);
  dip = zeros(nframes, 1);
  power = zeros(nframes, 1);
  for first = 1:group:nframes
    c = min(group, nframes - first + 1);
    s = (first - 1) * hop;
    rows = (c - 1) * h + n;

    % 1. Block sums of squared differences, one lag per column.
    R = zeros(rows, nlags);
    here = s + (1:rows * g)';
    for lag = 0:nlags - 1
      d = x(here) - x(here + lag);
      R(:, lag + 1) = sum(reshape(d .* d, g, rows), 1)';
    end
    E = sum(reshape(x(here) .* x(here), g, rows), 1)';

    % 2. Window sums, each from its own blocks.
    idx = (1:n)' + h * (0:c - 1);
    D = reshape(sum(reshape(R(idx(:), :), n, c * nlags), 1), c, nlags).';
    p = sum(E(idx), 1);

    % 3. Normalised difference.
    w = D(2:end, :);
    w(~(w > 0)) = 0;
    run = cumsum(w, 1);
    q = run ./ (1:nlags - 1)';
    N = ones(size(D));
    above = run > 0;
    v = w(above) ./ q(above);
    N2 = N(2:end, :);
    N2(above) = v;
    N(2:end, :) = N2;

    % 4. The first dip: rows lo .. hi-1 (0-based), searched down to
    %    floor(1.5 * j) after each row j below the threshold that is not
    %    above the rows before it.
    lo = lags(1);
    hi = lags(2) + 1;
    part = N(lo + 1:hi, :);
    j = (lo:hi - 1)';
    before = [part(1, :); cummin(part(1:end - 1, :), 1)];
    cut = part < opts.threshold & part <= before;
    last = cummax(cut .* j - ~cut, 1);                 % last cutting row so far, or -1
    stop = min(hi, floor(1.5 * last));
    stop(last < 0) = hi;
    limit = [hi * ones(1, c); stop(1:end - 1, :)];    % end of the search on reaching row j
    seen = cumprod(j < limit, 1) > 0;
    part(~seen) = Inf;
    [~, r] = min(part, [], 1);
    P = lo + r - 1;
    cols = nlags * (0:c - 1);
    dip(first:first + c - 1) = N(P + 1 + cols);

    % 5. Parabola through the dip and its neighbours.
    e = N(P + cols);
    f = N(P + 1 + cols);
    gg = N(P + 2 + cols);
    a = ((e + gg) - 2 * f) * 0.5;
    b = (gg - e) * 0.5;
    refine = e >= f & gg >= f & a ~= 0;
    S = zeros(1, c);
    S(refine) = (-b(refine)) ./ (2 * a(refine));
    period(first:first + c - 1) = P + S;
    power(first:first + c - 1) = p / win;
  end

  voiced = dip < opts.threshold & power > level;
  f0 = zeros(nframes, 1);
  f0(voiced) = fs ./ period(voiced);
  if nargout > 3
    detail = struct('period', period, 'dip', dip, 'power', power);
  end
end
