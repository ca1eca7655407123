function [t, f0, voiced, detail, strength] = f0_band(x, fs, opts, track, around)
%F0_BAND  The tracker's results, with band-limited stretches analysed again.
%   [T, F0, VOICED, DETAIL, STRENGTH] = F0_BAND(X, FS, OPTS, TRACK, AROUND)
%   runs TRACK (the steps of F0_TRACK or of F0_TRACK_PLAIN, giving T, F0,
%   VOICED and DETAIL) on the signal X (one column of finite samples) with
%   OPTS.bandboost set to 0, and, where OPTS.bandboost is on, again on X
%   through a low-frequency emphasis wherever the recording has lost its
%   low band: there, each frame takes the second run's results. STRENGTH
%   is DETAIL.strength.
%   AROUND(V, SIDE) gives each element of the column V's largest within
%   SIDE frames each way of it.
%
%   A recording band-limited from below (a telephone band, 300 Hz and up)
%   keeps a voice's higher harmonics but not its first: a quiet voiced
%   frame whose power lay mostly there falls far below the loudest, and a
%   voice whose f0 moves costs its dips more, since what is left is at
%   frequencies where a small change of the period turns the phase
%   further. The emphasis, a first-order low-pass of corner
%   OPTS.bandboost Hz started afresh a hop before each hop of the signal,
%   gives the harmonics left at the bottom of the band their weight back.
%
%   A frame counts as band-limited where each voiced frame of the first
%   run that is the loudest voiced frame within half the context of
%   itself, of those within the context of the frame, holds less than
%   OPTS.bandfloor dB of its energy at its f0 (its first harmonic), and
%   there is one such frame; elsewhere the first run's results stand. The
%   share: the frame's own samples through a Hann window, their DFT at
%   its f0 against the energy of all of them. A full-band voice at any f0
%   keeps its first harmonic some 20 dB or less below the rest; one
%   through a telephone band lies 40 dB and more below it.
%
%   Reach: the decision for frame k looks at the first run's frames within
%   the context and half of it more, and the emphasis at one hop before
%   each sample, so the results depend on the frames that much further
%   each way than the first run's (F0_FRAMING's REACH holds it).
%
%   See also F0_TRACK, F0_OPTIONS, F0_FRAMING.

  o = opts;
  o.bandboost = 0;
  [t, f0, voiced, detail] = track(x, fs, o);
  strength = detail.strength;
  nf = numel(t);
  if ~(opts.bandboost > 0) || nf == 0
    return;
  end
  [hop, span, ~, ~, ~, sides] = f0_framing(fs, o);
  near = floor(sides(2) / 2);
  % The loudest voiced frames, each the loudest voiced one within the
  % context of itself, and the share of their energy around their f0.
  pv = detail.power;
  pv(~voiced) = 0;
  top = find(pv > 0 & pv >= around(pv, near));
  % The share at each: the DFT of its samples (every m-th, about 4 kHz
  % apart: the band above folds onto the rest, which on average leaves
  % the first harmonic's share as it was, or adds to it) through a
  % Hann window at its f0 against all of them; a harmonic there gives
  % about 2/3 of the energy it holds (the window's main lobe spreads the
  % rest over the bins beside it), hence the 3/2. The cosines and sines of
  % n times the frame's step come from the two before (Chebyshev's
  % recurrence), additions and products only, row by row.
  m = max(1, floor(fs / 4000));
  n = (0:m:span - 1)';
  N = numel(n);
  w = 0.5 - 0.5 * cos(2 * pi * n / (N * m));
  s = floor((top(:)' - 1) * hop);
  V = x(s + 1 + n) .* w;
  e = sum(V .* V, 1);
  step = 2 * pi * m * f0(top(:))' / fs;
  c1 = cos(step);
  cp = ones(1, numel(top));
  cn = c1;
  sp = zeros(1, numel(top));
  sn = sin(step);
  re = V(1, :) + V(2, :) .* cn;
  im = V(2, :) .* sn;
  for j = 3:N
    c = 2 * c1 .* cn - cp;
    cp = cn;
    cn = c;
    c = 2 * c1 .* sn - sp;
    sp = sn;
    sn = c;
    re = re + V(j, :) .* cn;
    im = im + V(j, :) .* sn;
  end
  share = -Inf(nf, 1);
  share(top) = 10 * log10(3 * (re .* re + im .* im) ./ (N * e));
  % A frame is band-limited where no such frame within its context keeps
  % its first harmonic, and there is one (-2000 where there is none).
  kept = -2000 * ones(nf, 1);
  kept(top) = max(share(top), -1000);
  most = around(kept, sides(2));
  band = most > -2000 & most < opts.bandfloor;
  if ~any(band)
    return;
  end
  % The second run in stretches of frames, each read with the first run's
  % reach more each way and a frame more before (the emphasis starts from
  % rest a hop before each hop), from a frame that starts on a whole
  % sample: each gives the whole's results on its own frames, and no copy
  % of the whole signal is made. Stretches without a band-limited frame
  % are skipped.
  [~, ~, ~, ~, r1] = f0_framing(fs, o);
  whole = 1;
  while floor(whole * hop) ~= whole * hop
    whole = whole + 1;
  end
  chunk = max(4 * r1, floor(2^22 / hop));
  for k1 = 1:chunk:nf
    k2 = min(nf, k1 + chunk - 1);
    if ~any(band(k1:k2))
      continue;
    end
    a = max(1, k1 - r1 - 1);
    a = a - mod(a - 1, whole);
    b = min(nf, k2 + r1);
    piece = x(floor((a - 1) * hop) + 1:min(numel(x), ceil((b - 1) * hop) + span));
    [~, f2, v2, d2] = track(emphasis(piece, fs, hop, opts.bandboost), fs, o);
    at = k1 - 1 + find(band(k1:k2));
    from = at - a + 1;
    f0(at) = f2(from);
    voiced(at) = v2(from);
    for name = fieldnames(detail)'
      detail.(name{1})(at) = d2.(name{1})(from);
    end
  end
  strength = detail.strength;
end

function y = emphasis(x, fs, hop, corner)
  % X through a first-order low-pass of the corner (Hz), run on each hop
  % (from sample floor(k * HOP) + 1 on) from rest a whole hop before it,
  % zeros before the signal: each sample depends only on the samples from
  % a hop before its own hop's start, the same wherever the signal was cut
  % on a frame's start. A few thousand hops at a time.
  a = exp(-2 * pi * corner / fs);
  L = numel(x);
  H = ceil(hop);
  nb = ceil(L / hop);
  y = zeros(L, 1);
  for first = 0:4096:nb - 1
    k = first:min(nb, first + 4096) - 1;
    starts = floor(k * hop);
    lens = min(floor((k + 1) * hop), L) - starts;
    at = starts - H + (1:2 * H)';
    C = zeros(2 * H, numel(k));
    in = at >= 1 & at <= L;
    C(in) = x(at(in));
    C = filter(1 - a, [1, -a], C);
    C = C(H + 1:2 * H, :);
    y(starts(1) + 1:starts(end) + lens(end)) = C((1:H)' <= lens);
  end
end
