function [t, f0, voiced, detail, strength] = f0_track_plain(x, fs, opts)
%F0_TRACK_PLAIN  F0_TRACK's steps in plain Octave, without the modules.
%   [T, F0, VOICED] = F0_TRACK_PLAIN(X, FS, OPTS), and with DETAIL and
%   STRENGTH as further outputs, return what F0_TRACK returns, computed in
%   plain Octave (or MATLAB) code: the reference that the tracker's test
%   compares F0_TRACK with, frame by frame. Each step does what the module
%   of F0_TRACK does, in the same order of operations:
%
%     squared differences   d .* d, summed down each block with SUM
%     window sums           SUM of each frame's blocks, from +0.0
%     normalised difference CUMSUM of the clipped values, then the two
%                           divisions in MEANSCALE's order
%     first dip             TROUGHPICK's search, with CUMMIN and CUMMAX
%     refinement            VERTEXFIT's parabola, term by term
%     silence level         MAX over the frames around each, one offset
%                           at a time
%
%   The steps without a module, the candidates (F0_CANDIDATES) and the
%   choice along the path (F0_PATH), are the same functions in both.
%
%   SUM and CUMSUM add from the first element on, one after the other, as
%   the modules do, so the two functions agree bit for bit: voicing
%   identical, F0 identical (the test checks both). A host whose SUM adds
%   in another order (in blocks, or in threads, as MATLAB may on long
%   columns) gives F0 that can differ in the last bits where a sum rounds,
%   and in rare frames a voicing of its own; for 16-bit recordings every
%   sum is exact and no order changes it (see F0_WAV).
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
  x = f0_channel(x, opts, 'f0_track_plain');
  % Band-limited stretches analysed again (F0_BAND), the rest as it is.
  [t, f0, voiced, detail, strength] = f0_band(x, fs, opts, @steps, @around);
end

function [t, f0, voiced, detail] = steps(x, fs, opts)
  % The analysis of the signal X, one column of finite samples.
  L = numel(x);
  [hop, span, win, lags, ~, sides, cr] = f0_framing(fs, opts);
  nframes = max(0, floor((L - span) / hop) + 1);
  t = ((0:nframes - 1)' * hop + (span - 1) / 2) / fs;
  K = opts.candidates + 1;
  hr = cr.hop;
  g = gcd(hr, cr.win);
  if mod(g, 2) == 0
    g = g / 2;
  end
  n = cr.win / g;
  h = hr / g;
  nlags = cr.span - cr.win + 1;
  top = floor((nlags - 1) / 2);
  shift = top - floor((0:nlags - 1) / 2);
  % The window's centre: its central blocks, at least a hop and the
  % longest period long, as many on each side.
  need = min(n, max(h, ceil(cr.longest / g)));
  need = need + mod(n - need, 2);
  mid = ((n - need) / 2 + 1:(n + need) / 2)';
  % A low voice's setting: the centre moved a block each way too, all three
  % within the window (a block shorter at each end where the centre fills
  % it); the frame's power is the loudest of the three mean squares, MID's
  % and the moved ones'.
  sc = mid;
  if opts.fmin < opts.shiftbelow && mid(1) == 1 && n >= 3
    sc = mid(2:end - 1);
  end
  shifted = opts.fmin < opts.shiftbelow && sc(1) > 1 && sc(end) < n;
  if shifted
    K = opts.lowcandidates + 1;
  end
  group = max(1, min(floor((opts.budget / nlags - n) / h) + 1, floor(opts.budget / (nlags * n))));
  Lc = ceil(hop) + 2 * cr.box;

  periods = zeros(K, nframes);
  dips = zeros(K, nframes);
  echoes = zeros(K, nframes);
  centres = zeros(K, nframes);
  power = zeros(nframes, 1);
  halves = zeros(nframes, 2);
  peak = zeros(nframes, 1);
  sway = zeros(nframes, 4);     % window's mean, centre's mean, largest, least
  for first = 1:group:nframes
    c = min(group, nframes - first + 1);
    rows = (c - 1) * h + n;

    % 0. Reduced samples, hop by hop: each hop's column smoothed by two
    %    running sums of width box, as SLIDETOTAL carries them, then read
    %    at its positions by FRACPICK's formula.
    j0 = (first - 1) * hr + cr.offset;
    m = floor(j0 / hr):floor((j0 + (c - 1) * hr + cr.span - 1) / hr);
    if hr < hop
      at = floor(m * hop) - (cr.box - 1) + (0:Lc - 1)';
      C = zeros(Lc, numel(m));
      inside = at >= 0 & at < L;
      C(inside) = x(at(inside) + 1);
      C = running_sums(running_sums(C, cr.box), cr.box);
      pos = ((0:hr - 1)' * cr.step + (m * hop - floor(m * hop))) + Lc * (0:numel(m) - 1);
      k = floor(pos);
      y = C(k + 1) + (C(k + 2) - C(k + 1)) .* (pos - k);
      y = y(:);
    else
      at = m(1) * hop + (0:numel(m) * hop - 1)';
      y = zeros(numel(at), 1);
      inside = at >= 0 & at < L;
      y(inside) = x(at(inside) + 1);
    end
    s = j0 - m(1) * hr;

    % 1. Block sums of squared differences, one lag per column, each
    %    lag's pair centred on the frame.
    R = zeros(rows, nlags);
    for lag = 0:nlags - 1
      here = s + shift(lag + 1) + (1:rows * g)';
      d = y(here) - y(here + lag);
      R(:, lag + 1) = sum(reshape(d .* d, g, rows), 1)';
    end
    here = s + top + (1:rows * g)';
    E = sum(reshape(y(here) .* y(here), g, rows), 1)';
    Y = reshape(y(here), g, rows);
    B = max(max(Y, [], 1), -min(Y, [], 1))';
    if opts.quantum > 0
      Bx = max(Y, [], 1)';
      Bn = min(Y, [], 1)';
      Sy = sum(Y, 1)';
    end

    % 2. Window sums, each from its own blocks.
    idx = (1:n)' + h * (0:c - 1);
    D = reshape(sum(reshape(R(idx(:), :), n, c * nlags), 1), c, nlags).';
    pw = sum(reshape(E(idx(mid, :)), numel(mid), c), 1);
    if shifted
      for o = [-1 1]
        pw = max(pw, sum(reshape(E(idx(sc + o, :)), numel(sc), c), 1) * (numel(mid) / numel(sc)));
      end
    end
    pk = max(reshape(B(idx), n, c), [], 1);
    hn = floor(n / 2);
    e1 = sum(reshape(E(idx(1:hn, :)), hn, c), 1);
    e2 = sum(reshape(E(idx(n - hn + 1:n, :)), hn, c), 1);

    % The onset's difference net of the step in level: the energies of
    % every window and copy from sums of g squares at every offset, a
    % column per hop carried down from +0.0, those n blocks apart added
    % in order.
    if opts.onsetgain < Inf || opts.decaygain < Inf
      nq = floor((nlags - 1 + (rows - 1) * g) / hr) + 1;
      Q = reshape(y(min(s + (1:hr + g - 1)' + hr * (0:nq - 1), numel(y))), hr + g - 1, nq);
      Q = running_sums(Q .* Q, g);
      Q = reshape(Q(1:hr, :), [], 1);
      bw = nq * hr - (n - 1) * g;
      W = sum(reshape(Q((0:n - 1)' * g + (1:bw)), n, bw), 1)';
      at = shift' + 1 + hr * (0:c - 1);
      ew = W(at);
      ep = W(at + (0:nlags - 1)');
      k = ep > opts.onsetgain * ew & ep < 1e8 * ew;
      D(k) = D(k) - (sqrt(ep(k)) - sqrt(ew(k))) .^ 2;
      if opts.decaygain < Inf
        % A decay, where the window's last half repeats in its copy's.
        Wl = sum(reshape(Q((n - hn:n - 1)' * g + (1:bw)), hn, bw), 1)';
        Dl = reshape(sum(reshape(R(idx(n - hn + 1:n, :), :), hn, c * nlags), 1), c, nlags).';
        k = ew > opts.decaygain * ep & ew < 1e8 * ep & Dl ./ (Wl(at) + Wl(at + (0:nlags - 1)')) < opts.decayrepeat;
        D(k) = D(k) - (sqrt(ep(k)) - sqrt(ew(k))) .^ 2;
      end
    end

    % 3. Normalised difference, of the whole window and of its central hop.
    N = normalised(D);
    Dc = reshape(sum(reshape(R(idx(sc, :), :), numel(sc), c * nlags), 1), c, nlags).';
    Nc = normalised(Dc);
    if shifted
      for o = [-1 1]
        Do = reshape(sum(reshape(R(idx(sc + o, :), :), numel(sc), c * nlags), 1), c, nlags).';
        No = normalised(Do);
        Nc = min(Nc, No);
      end
    end

    % 4. Candidates, the last the first dip: rows lo .. hi-1 (0-based),
    %    searched down to floor(1.5 * j) after each row j below the
    %    threshold that is not above the rows before it.
    lo = cr.lags(1);
    hi = cr.lags(2) + 1;
    part = N(lo + 1:hi, :);
    j = (lo:hi - 1)';
    before = [part(1, :); cummin(part(1:end - 1, :), 1)];
    cut = part < opts.first & part <= before;
    last = cummax(cut .* j - ~cut, 1);                 % last cutting row so far, or -1
    stop = min(hi, floor(1.5 * last));
    stop(last < 0) = hi;
    limit = [hi * ones(1, c); stop(1:end - 1, :)];    % end of the search on reaching row j
    seen = cumprod(j < limit, 1) > 0;
    part(~seen) = Inf;
    [~, r] = min(part, [], 1);
    rank = N;
    if shifted
      blend = (N + Nc) * 0.5;
      rank(N <= 1) = blend(N <= 1);
    end
    [P, have, Z, echo] = f0_candidates(N, cr.lags, K - 1, lo + r - 1, rank);

    % 5. Parabola through each and its neighbours.
    [S, V] = vertex(Z);
    p = reshape(P(:)' + S, K, c) * cr.step;
    v = reshape(V, K, c);
    have = have & p >= fs / opts.fmax & p <= fs / opts.fmin;
    p(~have) = NaN;
    v(~have) = NaN;
    periods(:, first:first + c - 1) = p;
    dips(:, first:first + c - 1) = v;
    echoes(:, first:first + c - 1) = echo;
    if shifted
      % The centre's depth refined by the same parabola.
      at = P(:)' + 1 + nlags * kron(0:c - 1, ones(1, K));
      [~, Vc] = vertex(Nc(at + (-1:1)'));
      centres(:, first:first + c - 1) = reshape(Vc, K, c);
    else
      centres(:, first:first + c - 1) = Nc(P + 1 + nlags * (0:c - 1));
    end
    power(first:first + c - 1) = pw / (numel(mid) * g);
    halves(first:first + c - 1, :) = [e1; e2]';
    peak(first:first + c - 1) = pk;
    if opts.quantum > 0
      sway(first:first + c - 1, :) = [(sum(reshape(Sy(idx), n, c), 1) / (n * g))', ...
                                      (sum(reshape(Sy(idx(mid, :)), numel(mid), c), 1) / (numel(mid) * g))', ...
                                      max(reshape(Bx(idx), n, c), [], 1)', min(reshape(Bn(idx), n, c), [], 1)'];
    end
  end

  % 6. Silence level; and the peak relative to the loudest within the
  %    context.
  % A recording's offset, where it shows alone: the mean of the quietest
  % window within the context that lies within one sample step of zero,
  % and each frame's power and peak about it.
  step = opts.quantum * (cr.box ^ 2 * (hr < hop) + (hr >= hop));
  pnet = power;
  knet = peak;
  % Only frames whose samples are all whole steps: doubles at a small
  % scale lie within a step too, but are not rounded.
  within = false(nframes, 1);
  if step > 0
    within = peak <= step * (1 + 1e-9) & peak > 0;   % zeros: nothing to count
    within(within) = f0_quantised(x, find(within), hop, span, opts.quantum);
  end
  sub = within & power > 0;
  if nframes > 1 && any(sub)
    o = zeros(nframes, 1);
    for i = 1:nframes
      lo = max(1, i - sides(2));
      hi = min(nframes, i + sides(2));
      key = power(lo:hi);
      key(~sub(lo:hi)) = Inf;
      [m, k] = min(key);        % the first of the least
      at = i;
      if m < key(i - lo + 1)
        at = lo + k - 1;
      end
      if sub(at)
        o(i) = sway(at, 1);
      end
    end
    pnet = (power - 2 * o .* sway(:, 2)) + o .^ 2;
    pnet(~(pnet > 0) | power == 0) = 0;
    knet = max(sway(:, 3) - o, o - sway(:, 4));
    knet(peak == 0) = 0;
  end
  rel = to_loudest(power, sides(2), pnet);
  loud = rel > 10 ^ (opts.silence / 10);
  prel = to_loudest(peak, sides(2), knet);
  % Noise floor: the least within the context of the frames each raised
  % to the loudest of itself and its neighbours.
  % Frames whose window lies within one sample step of zero count as 0.
  fp = power;
  fp(within) = 0;
  top3 = around(fp, 1);
  noise = top3;
  for j = 1:min(sides(2), nframes - 1)
    noise(1 + j:end) = min(noise(1 + j:end), top3(1:end - j));
    noise(1:end - j) = min(noise(1:end - j), top3(1 + j:end));
  end
  above = pnet ./ noise;
  above(fp < power) = 1;

  % 7. The choice along the path.
  % A low voice switches at its own cost and leans at its falls alike.
  if shifted
    opts.switchcost = opts.lowswitchcost;
    opts.tiltfall = opts.lowtiltfall;
  end
  [voiced, f0, strength, period, dip] = f0_path(dips, periods, echoes, centres, rel, halves, fs, opts, sides(1), above, prel);

  % 8. The period refined at the signal's own rate: each frame's window
  %    at five lags around it, summed from +0.0, and the parabola.
  if hr < hop && any(~isnan(period))
    M = span - win;
    tp = floor(M / 2);
    k = find(~isnan(period));
    lag = min(M, max(1, round(period(k))' + (-2:2)'));
    xl = floor((k' - 1) * hop) + tp - floor(lag / 2);
    d = zeros(5, numel(k));
    for i = 1:5
      for a = 1:1000:numel(k)
        b = min(numel(k), a + 999);
        here = xl(i, a:b) + (1:win)';
        e = x(here) - x(here + lag(i, a:b));
        d(i, a:b) = sum(e .* e, 1);
      end
    end
    [~, i] = min(d(2:4, :), [], 1);
    at = i + (0:2)' + 5 * (0:numel(k) - 1);
    e = d(at(1, :));
    f = d(at(2, :));
    gg = d(at(3, :));
    a = ((e + gg) - 2 * f) * 0.5;
    b = (gg - e) * 0.5;
    refine = e >= f & gg >= f & a ~= 0;
    S = zeros(1, numel(k));
    S(refine) = (-b(refine)) ./ (2 * a(refine));
    fine = lag(at(2, :)) + S;
    ok = fine >= fs / opts.fmax & fine <= fs / opts.fmin;
    period(k(ok)) = fine(ok);
    f0(voiced) = fs ./ period(voiced);
  end
  detail = struct('period', period, 'dip', dip, 'power', power, 'loud', loud, 'strength', strength);
end

function r = to_loudest(v, side, num)
  % Each of V relative to the largest within SIDE each way of it; 0 where
  % that is 0. With NUM, NUM relative to that largest of V.
  near = around(v, side);
  if nargin > 2
    v = num;
  end
  r = v ./ near;
  r(near == 0) = 0;
end

function C = running_sums(C, w)
  % SLIDETOTAL(C, w) of every column at once: the window sum carried down
  % the rows, one addition and one subtraction a row, from +0.0.
  if w <= 1
    return;
  end
  run = zeros(1, size(C, 2));
  for r = 1:w - 1
    run = run + C(r, :);
  end
  for i = 1:size(C, 1) - w + 1
    a = C(i, :);
    run = run + C(i + w - 1, :);
    C(i, :) = run;
    run = run - a;
  end
end

function N = normalised(D)
  % MEANSCALE(D): each row by the mean of the clipped rows before it.
  nlags = size(D, 1);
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
end

function [S, V] = vertex(Z)
  % The parabola through each column's three values (VERTEXFIT's steps):
  % its vertex's offset S from the middle one and its value V, where the
  % middle is the least and the three are not in line (else 0 and it).
  e = Z(1, :);
  f = Z(2, :);
  gg = Z(3, :);
  a = ((e + gg) - 2 * f) * 0.5;
  b = (gg - e) * 0.5;
  refine = e >= f & gg >= f & a ~= 0;
  S = zeros(size(f));
  V = f;
  S(refine) = (-b(refine)) ./ (2 * a(refine));
  V(refine) = f(refine) - (b(refine) .* b(refine)) ./ (4 * a(refine));
end

function near = around(v, side)
  % Each of V's largest within SIDE each way of it.
  near = v;
  for j = 1:min(side, numel(v) - 1)
    near(1 + j:end) = max(near(1 + j:end), v(1:end - j));
    near(1:end - j) = max(near(1:end - j), v(1 + j:end));
  end
end
