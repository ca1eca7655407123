function [t, f0, voiced, detail, strength] = f0_track(x, fs, opts)
%F0_TRACK  Fundamental frequency and voicing of every frame of a signal.
%   [T, F0, VOICED] = F0_TRACK(X, FS, OPTS) cuts the signal X (real
%   doubles, sampled at FS Hz) into frames (F0_FRAMING), finds each
%   frame's period with the lagprims modules, weighs each frame's
%   candidates against its neighbours' and returns column vectors with one
%   row per frame:
%
%     T       the frame's time in seconds from sample 1 (sample 1 is at
%             time 0): the centre of the samples the frame compares
%     F0      fundamental frequency in Hz, FS / period, within
%             [OPTS.fmin, OPTS.fmax]; 0 where unvoiced
%     VOICED  logical: the frame is voiced
%
%   OPTS (F0_OPTIONS) may be left out for the defaults. X is a vector, or
%   a matrix with one column per channel, of which OPTS.channel takes the
%   mean ('mix', with a warning where the channels cancel in it) or one.
%   A NaN or infinite sample is an error.
%
%   [T, F0, VOICED, DETAIL] = F0_TRACK(...) also returns a struct of
%   column vectors: period (the refined period in samples, voiced or not;
%   NaN where the frame has no dip), dip (the normalised difference
%   there), power (the window's mean square), loud (above the silence
%   level) and strength (below).
%
%   [T, F0, VOICED, DETAIL, STRENGTH] = F0_TRACK(...) also returns
%   DETAIL.strength on its own: how periodic each frame is, 0 .. 1, 1 minus
%   the normalised difference at its period (at the deepest dip where the
%   frame is unvoiced).
%
%   The steps, for all frames at once (a group of frames when the signal is
%   long: OPTS.budget, and no more than 2^20 doubles of differences, which
%   the cache holds better). Steps 1 to 5 work at the analysis rate, about
%   OPTS.rate (F0_FRAMING's COARSE: a power of two samples per hop), where
%   the signal is sampled at twice that or more; elsewhere at its own.
%
%   0. The reduced signal, hop by hop: hop m's reduced samples lie at the
%      positions m*HOP + i*step. Each hop's samples (and a few past it) go
%      into a column of their own, two SLIDETOTAL passes of width
%      floor(step) smooth it with a triangle against aliasing, and FRACPICK
%      reads it at those positions. Every reduced sample depends only on
%      the signal around it, not on where a group or the signal starts.
%   1. Squared differences in blocks. g = gcd(hop, win) samples (halved
%      where even) divide both the hop and the window, so every window is a
%      run of win/g whole blocks. One LAGSQUARES call fills R: one lag per
%      column, one block per row. The pair at lag L starts
%      floor(M/2) - floor(L/2) samples into the frame (M the largest lag),
%      so that the window and its copy L samples later are centred on the
%      frame's centre at every lag: the frame's time is the centre of what
%      it compares, whatever its period. A second call against a column of
%      zeros gives each block's energy, of the window at lag 0.
%   2. Window sums. Each frame's win/g blocks (rows of R) are added in
%      order from its first, from +0.0, and the sums turned to one frame
%      per column, lags down the rows (see "Reach" below); so are the
%      blocks of the window's centre, at least a hop and the longest
%      period long, and their energies, the frame's power (where the
%      centres are shifted, step 3, the loudest mean square of the three,
%      so that a low voice's level does not swing with how many pulses
%      fall in the centre); and the energies of the window's first and
%      last halves, and the window's largest sample. Where a lag's copy
%      holds more than OPTS.onsetgain times its window's energy (an onset),
%      the window's difference is taken net of the step in level,
%      D - (sqrt(Ep) - sqrt(Ew))^2, the energies summed from sums of g
%      squares at every offset (a column per hop, SLIDETOTAL). Where the
%      window holds more than OPTS.decaygain times its copy's (the loud end
%      of a vowel before a quieter voiced stretch), the same, but only
%      where the window's last half repeats in its copy's, differing by
%      less than OPTS.decayrepeat of their energies: a vowel dying away
%      keeps its difference.
%   3. The normalised difference: MEANSCALE divides each lag's difference
%      by the mean of those at the lags before it (lag 0 becomes 1), for
%      the window and for its centre. Where OPTS.fmin lies below
%      OPTS.shiftbelow (the setting for low voices, not the defaults), the
%      centre moved one block earlier and one later is scaled too (where
%      the centre fills the window, as at fmin 45, all three a block
%      shorter at each end, so that they stay within it), and at each lag
%      the least of the three is the centre's: with one or two pulses of
%      a low voice in the centre as they fall, one of the three holds a
%      single pulse, which repeats at its period even where the period
%      changes from pulse to pulse.
%   4. Candidates: the OPTS.candidates deepest local minima of each
%      column among the lags searched, and the bottom of the first dip
%      below OPTS.first that TROUGHPICK finds where it is a local minimum
%      too (F0_CANDIDATES). Where the centres are shifted (step 3), the
%      OPTS.lowcandidates deepest, the lags ranked by the mean of the
%      window's difference and the centre's, the depth step 7 weighs,
%      wherever the window's is at most 1.
%   5. The refinement: VERTEXFIT on each candidate and its two neighbours
%      gives the fractional period p + S and the dip's refined depth (and,
%      where the centres are shifted, the centre's: a period that falls
%      between two lags is then no shallower than a multiple on one); a
%      candidate outside FS/OPTS.fmax ... FS/OPTS.fmin is dropped.
%   6. The silence level: LOWSPOT on the negated powers, over windows of
%      2*C+1 frames (C the frames of OPTS.context), finds the loudest
%      frame around each; a frame whose power lies OPTS.silence dB or more
%      below that is silent. The level follows the recording, so the same
%      speech at -10 or -60 dB relative to full scale gives the same
%      voicing. A window of exact zeros is always silent.
%      The noise floor: LOWSPOT again, over the same windows, finds the
%      least of the powers, each first raised to the loudest of its frame
%      and the two beside it (so that one quiet frame is not taken for
%      the floor): the recording's own noise level around each frame.
%      A frame whose window lies within one sample step of zero
%      (OPTS.quantum) counts as 0 there, and lies at the floor itself:
%      what rounding left of a sound below the step is neither noise to
%      measure the other frames by nor a sound clear of the noise. The
%      mean of the quietest such window within the context is the
%      recording's offset (half a step where a writer truncated to 16
%      bits), and a frame's power and peak for the silence level and the
%      leans are taken about it: its own, against the loudest around as
%      they are. Only where the window's samples are all whole steps
%      (F0_QUANTISED): doubles at a small scale are not rounded.
%      And LOWSPOT once more finds the largest of the windows' peaks (each
%      window's largest sample, step 2) around each frame: a frame's
%      level, for the leans of step 7, lies between its power's and its
%      peak's (OPTS.peakshare).
%   7. The choice: F0_PATH weighs each frame's OPTS.weighed cheapest
%      candidates, and unvoiced, against those of the frames up to
%      OPTS.path seconds each side: the
%      cheapest path through them, where dips cost their depth and octave
%      jumps and voicing changes cost extra, and quiet frames, frames
%      little above the noise floor, frames far below the loudest where
%      the noise floor is far below them too (the dying end of a sound),
%      and frames whose window's halves differ much in energy lean to
%      unvoiced. This keeps octave errors and single-frame voicing flips
%      out without looking further than that. Where the centres are
%      shifted (step 3), a voicing change costs OPTS.lowswitchcost and
%      falls lean OPTS.lowtiltfall of the tilt's lean.
%   8. At a reduced rate, the chosen period refined at the signal's own:
%      LAGSQUARES gives the frame's window (one block of WIN samples, pairs
%      centred as in step 1) at the five lags around it, VERTEXFIT the
%      parabola through the lowest of the middle three and its neighbours.
%
%   9. A band-limited recording (F0_BAND, OPTS.bandboost): where the
%      loudest voiced frames around hold almost nothing of their energy at
%      their first harmonic (a telephone band, 300 Hz and up), the frames
%      there take the results of steps 0 to 8 run again on the signal
%      through a low-pass of corner OPTS.bandboost Hz: what is left of the
%      voice at the bottom of the band gets its weight back, so its quiet
%      frames and its fast changes of f0 keep their dips.
%
%   Reach: frame k's results depend only on the samples of frames
%   k-REACH ... k+REACH (F0_FRAMING's fifth output), to the bit: not on the
%   frames beyond them, where the signal was cut or how the frames are
%   grouped. Every statistic is taken within that reach (the silence level
%   over OPTS.context, the noise floor over it and one frame more, the
%   path over OPTS.path), none over the whole recording. This is also why
%   step 2 adds each frame's own blocks instead of sliding one sum down
%   the whole recording: a sum carried from row to row (SLIDETOTAL over a long column) would carry the rounding of every
%   block before it into each window, and after loud frames a window of
%   exact zeros would come out as a tiny negative or positive residue,
%   such as -1.07e-14, instead of 0 (see HELP SLIDETOTAL for that guard).
%
%   Results equal F0_TRACK_PLAIN's, the same steps in plain Octave, bit for
%   bit. F0_WRITE saves them as CSV or as a Praat PitchTier.
%
%   Example:
%     fs = 16000;
%     x = sin(2 * pi * 200 * (0:fs - 1)' / fs);   % one second at 200 Hz
%     [t, f0, voiced] = f0_track(x, fs);
%     % all frames voiced, f0 within 0.1 Hz of 200
%
%   See also F0_OPTIONS, F0_FRAMING, F0_TRACK_PLAIN, F0_WAV, F0_WRITE.

  if nargin < 3
    opts = f0_options();
  end
  x = f0_channel(x, opts, 'f0_track');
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

  % The frames at the analysis rate (F0_FRAMING's COARSE): hop, window and
  % lags in reduced samples.
  hr = cr.hop;
  g = gcd(hr, cr.win);          % block length: half a hop where it divides
  if mod(g, 2) == 0
    g = g / 2;
  end
  n = cr.win / g;               % blocks in a window
  h = hr / g;                   % blocks from one frame to the next
  nlags = cr.span - cr.win + 1; % lags 0 .. largest, one column each
  top = floor((nlags - 1) / 2);
  shift = top - floor((0:nlags - 1) / 2);   % where each lag's pair starts
  % The window's centre: its central blocks, at least a hop and the
  % longest period long, as many on each side.
  need = min(n, max(h, ceil(cr.longest / g)));
  need = need + mod(n - need, 2);
  mid = ((n - need) / 2 + 1:(n + need) / 2)';
  % A low voice's setting: the centre also weighed moved by a block (step 3).
  % The three stay within the window: where the centre fills it (fmin 45
  % with the default window, a 22-ms period in six 5-ms blocks) they are
  % a block shorter at each end. The frame's power is the loudest of MID's
  % and the two moved ones' mean squares.
  [shifted, sc] = low_centres(opts, mid, n);
  if shifted
    K = opts.lowcandidates + 1;
  end
  % Groups within the budget, and no larger than a core's share of the
  % cache holds well (2^20 doubles): larger ones only wait on memory.
  group = frames_per_group(min(opts.budget, 2^20), nlags, n, h);
  Lc = ceil(hop) + 2 * cr.box;  % signal samples read for one hop of reduced ones

  periods = zeros(K, nframes);
  dips = zeros(K, nframes);
  echoes = zeros(K, nframes);
  centres = zeros(K, nframes);
  power = zeros(nframes, 1);
  halves = zeros(nframes, 2);
  peak = zeros(nframes, 1);
  % For an offset (OPTS.quantum, step 6): each window's mean, its centre's
  % and its largest and least samples.
  sway = zeros(nframes, 4);
  % The zeros the energies are taken against, once for all groups.
  zero = zeros((min(group, nframes) - 1) * h * g + n * g, 1);
  % Where each frame's windows and their copies start (0-based from its
  % first sample at lag 0 ... those of the copies): 1-based positions in
  % the column of window energies (step 2).
  iw = shift' + 1 + hr * (0:min(group, nframes) - 1);
  ip = iw + (0:nlags - 1)';
  for first = 1:group:nframes
    c = min(group, nframes - first + 1);
    rows = (c - 1) * h + n;     % blocks the group's windows cover

    % 0. The group's reduced samples, hop by hop: hop m's hr samples lie
    %    at the signal's positions m*HOP + i*step, i = 0 .. hr-1. Each hop
    %    reads a column of its own (zeros beyond the signal's ends), two
    %    SLIDETOTAL passes of width box smooth it (a triangle, against
    %    aliasing; each column's sums start afresh) and FRACPICK reads it
    %    at those positions. A reduced sample so depends only on the
    %    signal around it, not on where the group or the signal starts.
    j0 = (first - 1) * hr + cr.offset;        % the group's first reduced sample
    m = floor(j0 / hr):floor((j0 + (c - 1) * hr + cr.span - 1) / hr);
    if hr < hop
      % Hop m's column starts at the whole sample at or before m*HOP (the
      % hop need not be whole, F0_FRAMING), and its positions are read
      % from that fraction on.
      nc = numel(m);
      a = floor(m * hop) - (cr.box - 1);
      frac = m * hop - floor(m * hop);
      C = stretch(x, a(1), a(end) - a(1) + Lc);
      if hop == round(hop)
        % A whole hop: the columns are the stretch's hops, and the
        % samples past each.
        C = [reshape(C(1:nc * hop), hop, nc); C(hop + (1:2 * cr.box)' + hop * (0:nc - 1))];
      else
        C = C((1:Lc)' + (a - a(1)));
      end
      slidetotal(C, cr.box);
      slidetotal(C, cr.box);
      y = ((0:hr - 1)' * cr.step + frac) + Lc * (0:numel(m) - 1);
      y = y(:);
      fracpick(C(:), y);
      C = [];                   % freed (CLEAR costs tens of microseconds a call)
    else
      y = stretch(x, m(1) * hop, numel(m) * hop);
    end
    s = j0 - m(1) * hr;         % 0-based first sample of the group in y

    % 1. Squared differences at every lag, in blocks of g samples.
    R = zeros(rows, nlags);
    lagsquares(y, y, R, [s + shift; s + shift + (0:nlags - 1)], g);
    E = zeros(rows, 1);
    lagsquares(y, zero, E, [s + top; 0], g);
    % Each block's largest and least samples, the same blocks as E's (and
    % their sum, for the offset of OPTS.quantum).
    Y = reshape(y(s + top + 1:s + top + rows * g), g, rows);
    Bx = max(Y, [], 1);
    Bn = min(Y, [], 1);
    if opts.quantum > 0
      Sy = sum(Y, 1)';
    end
    Y = [];

    % 2. Window sums, one frame per column and lags down the rows: each
    %    frame's n blocks added in order from its first, from +0.0 (see
    %    "Reach" below), and its central blocks alike. The rows are added
    %    in R's own layout, whole rows at a time, and only the sums turned.
    f = 1 + h * (0:c - 1);      % each frame's first block
    D = window_sums(R, h, c, 0:n - 1);
    Dc = window_sums(R, h, c, sc' - 1);
    pw = window_sums(E, h, c, mid' - 1);
    if shifted
      % A low voice's pulses fall one or two in a centre: the frame's power
      % is the loudest mean square of the three centres weighed (step 3),
      % so that a frame's level does not swing with where its pulses fall.
      for o = [-1 1]
        pw = max(pw, window_sums(E, h, c, sc' - 1 + o) * (numel(mid) / numel(sc)));
      end
    end
    % The window's peak: its largest sample in size, from its largest and
    % least (which the offset needs as well).
    px = Bx(f);
    pn = Bn(f);
    for j = 1:n - 1
      px = max(px, Bx(f + j));
      pn = min(pn, Bn(f + j));
    end
    pk = max(px, -pn);
    % The energies of the window's first and last halves: at the edge of a
    % voiced stretch one of them lies mostly outside it.
    hn = floor(n / 2);
    e1 = E(f)';
    e2 = E(f + n - hn)';
    for j = 1:hn - 1
      e1 = e1 + E(f + j)';
      e2 = e2 + E(f + n - hn + j)';
    end

    % An onset: where a lag's copy holds more than OPTS.onsetgain times
    % the energy of the window it is compared with (a quiet voice running
    % into a louder vowel), the difference is taken net of the step in
    % level, D - (sqrt(Ep) - sqrt(Ew))^2, so that a voice whose level rises
    % still repeats at its period (a window 80 dB or more below its copy
    % is taken as silence and left as it is). The energies of every window and copy
    % come from the sums of g squares at every offset, a column per hop
    % from the frames' own starts (each starting afresh), and those n
    % blocks apart added in order from the first.
    if opts.onsetgain < Inf || opts.decaygain < Inf
      nq = floor((nlags - 1 + (rows - 1) * g) / hr) + 1;
      if s + nq * hr <= numel(y)
        % the hops whole, and the g - 1 samples past each
        Q = y(s + 1:s + nq * hr);
        Q = [reshape(Q, hr, nq); reshape(y(min(s + hr + (1:g - 1)' + hr * (0:nq - 1), numel(y))), g - 1, nq)];
      else
        Q = reshape(y(min(s + (1:hr + g - 1)' + hr * (0:nq - 1), numel(y))), hr + g - 1, nq);
      end
      Q = Q .* Q;
      slidetotal(Q, g);
      Q = reshape(Q(1:hr, :), [], 1);
      bw = nq * hr - (n - 1) * g;
      W = Q(1:bw);
      for j = 1:n - 1
        W = W + Q(1 + j * g:bw + j * g);
      end
      if opts.decaygain < Inf
        % and those of the windows' last halves, for the decays below
        Wl = Q(1 + (n - hn) * g:bw + (n - hn) * g);
        for j = n - hn + 1:n - 1
          Wl = Wl + Q(1 + j * g:bw + j * g);
        end
      end
      Q = [];
      % Only frames whose loudest copy may pass the gain over their
      % quietest window are looked at: the least and the most of every
      % hop's energies bound those of the starts each frame's windows and
      % copies span (the result is that of looking at all).
      nw = c + ceil(nlags / hr);
      M = zeros(nw * hr, 1);
      M(1:min(bw, nw * hr)) = W(1:min(bw, nw * hr));
      M = reshape(M, hr, nw);
      lo = min(M, [], 1);
      hi = max(M, [], 1);
      M = [];
      low = lo(1:c);
      for j = 1:floor(top / hr)
        low = min(low, lo(1 + j:c + j));
      end
      j0 = floor(top / hr);
      high = hi(1 + j0:c + j0);
      for j = j0 + 1:floor((nlags - 1) / hr)
        high = max(high, hi(1 + j:c + j));
      end
      sel = find(high > opts.onsetgain * low);
      if ~isempty(sel)
        ew = W(iw(:, sel));
        ep = W(ip(:, sel));
        k = find(ep > opts.onsetgain * ew & ep < 1e8 * ew);
        if ~isempty(k)
          Ds = D(:, sel);
          Ds(k) = Ds(k) - (sqrt(ep(k)) - sqrt(ew(k))) .^ 2;
          D(:, sel) = Ds;
          Ds = [];
        end
        ew = [];
        ep = [];
      end
      if opts.decaygain < Inf
        [at, by] = net_of_decay(R, W, Wl, iw, ip, lo, hi, top, nlags, hr, h, n, hn, c, opts);
        D(at) = D(at) - by;
        Wl = [];
      end
    end
    % 3. The normalised difference: MEANSCALE divides each lag's difference
    %    by the mean of those at the lags before it (lag 0 becomes 1).
    meanscale(D);
    meanscale(Dc);
    % A low voice: with a period long against the window, the centre holds
    % one pulse of the voice or two, as they fall, and where the period
    % changes from one pulse to the next no lag repeats two of them. The
    % centre moved one block either way is weighed too, at every lag (fair
    % between a period and its multiples), and the deepest of the three
    % counts (OPTS.shiftbelow).
    if shifted
      for o = [-1 1]
        Do = window_sums(R, h, c, sc' - 1 + o);
        meanscale(Do);
        Dc = min(Dc, Do);
      end
    end
    R = [];
    y = [];

    % 4., 5. The deepest dips, refined by the parabola; periods in the
    %    signal's samples.
    onset = troughpick(D, [cr.lags(1), cr.lags(2) + 1], opts.first);
    [P, have, Z, echo] = f0_candidates(D, cr.lags, K - 1, onset, ranking(D, Dc, shifted));
    [V, S] = vertexfit(Z);
    p = reshape(P(:)' + S(2, :), K, c) * cr.step;
    v = reshape(V(2, :), K, c);
    have = have & p >= fs / opts.fmax & p <= fs / opts.fmin;
    p(~have) = NaN;
    v(~have) = NaN;
    periods(:, first:first + c - 1) = p;
    dips(:, first:first + c - 1) = v;
    echoes(:, first:first + c - 1) = echo;
    if shifted
      % The centre's depth refined by the parabola as the window's is, so
      % that a period between two lags is not shallower than a multiple
      % of it that falls on one.
      at = P(:)' + 1 + nlags * kron(0:c - 1, ones(1, K));
      Vc = vertexfit(Dc(at + (-1:1)'));
      centres(:, first:first + c - 1) = reshape(Vc(2, :), K, c);
    else
      centres(:, first:first + c - 1) = Dc(P + 1 + nlags * (0:c - 1));
    end
    power(first:first + c - 1) = pw / (numel(mid) * g);
    halves(first:first + c - 1, :) = [e1; e2]';
    peak(first:first + c - 1) = pk;
    if opts.quantum > 0
      sway(first:first + c - 1, :) = [window_sums(Sy, h, c, 0:n - 1)' / (n * g), ...
                                      window_sums(Sy, h, c, mid' - 1)' / (numel(mid) * g), px', pn'];
    end
  end
  clear zero;

  % 6. The silence level: the loudest frame within the context; and the
  %    peak relative to the loudest peak there.
  step = opts.quantum * (cr.box ^ 2 * (hr < hop) + (hr >= hop));
  sub = within_step(x, peak, step, hop, span, opts.quantum);
  [pnet, knet] = net_of_offset(power, peak, sway, sub, sides(2));
  rel = to_loudest(power, sides(2), pnet);
  loud = rel > 10 ^ (opts.silence / 10);
  prel = to_loudest(peak, sides(2), knet);
  % The noise floor: the quietest within the context, of the frames each
  % raised to the loudest of itself and its neighbours.
  % (Frames within a sample step of zero count as 0: OPTS.quantum.)
  fp = power;
  fp(sub) = 0;
  if nframes > 1
    top3 = around(fp, 1)';     % a row, for LOWSPOT
    noise = top3(lowspot(top3, (2 * sides(2) + 1) * ones(1, nframes)))';
  else
    noise = fp;
  end
  above = pnet ./ noise;
  above(fp < power) = 1;

  % 7. The choice along the path.
  % A low voice (the setting of step 3) switches at its own cost, and its
  % falls lean to unvoiced at their own share of the tilt's lean: each of
  % its frames is decided on a pulse or two, and the ordinary settings
  % bridge the short breaks between its syllables and run on past their
  % ends.
  if shifted
    opts.switchcost = opts.lowswitchcost;
    opts.tiltfall = opts.lowtiltfall;
  end
  [voiced, f0, strength, period, dip] = f0_path(dips, periods, echoes, centres, rel, halves, fs, opts, sides(1), above, prel);

  % 8. At a reduced rate, the period refined at the signal's own: the
  %    difference of the frame's window at the five lags around it
  %    (LAGSQUARES, one window-long block per lag, pairs centred as in
  %    step 1) and the parabola (VERTEXFIT) through the lowest of the
  %    middle three and its neighbours. An outer lag is only needed where
  %    the lowest of the three is next to it: the middle three first, then
  %    those outer ones.
  if hr < hop && any(~isnan(period))
    M = span - win;             % the largest lag
    tp = floor(M / 2);
    k = find(~isnan(period));
    lag = min(M, max(1, round(period(k))' + (-2:2)'));
    d = zeros(5, numel(k));
    for a = 1:group:numel(k)
      % A MEX call gets a copy of its arguments: the frames' own stretch
      % of the signal, not all of it.
      b = min(numel(k), a + group - 1);
      s = floor((k(a) - 1) * hop);
      part = x(s + 1:floor((k(b) - 1) * hop) + span);
      la = lag(:, a:b);
      xl = floor((k(a:b)' - 1) * hop) - s + tp - floor(la / 2);
      x3 = reshape(xl(2:4, :), 1, []);
      da = zeros(1, numel(x3));
      lagsquares(part, part, da, [x3; x3 + reshape(la(2:4, :), 1, [])], win);
      d(2:4, a:b) = reshape(da, 3, b - a + 1);
      [~, i] = min(d(2:4, a:b), [], 1);
      e = find(i ~= 2);         % the lowest at an edge: row 1 or row 5 too
      if ~isempty(e)
        at = 2 * i(e) - 1 + 5 * (e - 1);
        de = zeros(1, numel(e));
        lagsquares(part, part, de, [xl(at); xl(at) + la(at)], win);
        d(at + 5 * (a - 1)) = de;
      end
    end
    [~, i] = min(d(2:4, :), [], 1);
    at = i + (0:2)' + 5 * (0:numel(k) - 1);
    [~, S] = vertexfit(d(at));
    fine = lag(at(2, :)) + S(2, :);
    ok = fine >= fs / opts.fmax & fine <= fs / opts.fmin;
    period(k(ok)) = fine(ok);
    f0(voiced) = fs ./ period(voiced);
  end
  detail = struct('period', period, 'dip', dip, 'power', power, 'loud', loud, 'strength', strength);
end

function [at, by] = net_of_decay(R, W, Wl, iw, ip, lo, hi, top, nlags, hr, h, n, hn, c, opts)
  % A decay: where a lag's window holds more than OPTS.decaygain times the
  % energy of its copy (the loud end of a vowel in the window, a quieter
  % stretch after it), the difference is taken net of the step in level
  % as at an onset, but only where the quieter stretch repeats on its own:
  % where the window's last half differs from its copy's by less than
  % OPTS.decayrepeat of their energies. A vowel dying away is still dying
  % in that half, which its copy then does not match, and it keeps its
  % difference: the net one would voice the run-on end of every vowel.
  % W and WL hold the energies of the windows and of their last halves at
  % every start, LO and HI the least and the most of W over each hop (as
  % for the onsets). Only frames whose loudest window may pass the gain
  % over their quietest copy are looked at (the result is that of looking
  % at all). Returns the elements AT of the group's differences (lags down
  % the rows, one frame per column) and the step BY which each is to be
  % lowered (changing D here would copy all of it). F0_TRACK_PLAIN alike.
  j0 = floor(top / hr);
  high = hi(1:c);
  for j = 1:j0
    high = max(high, hi(1 + j:c + j));
  end
  low = lo(1 + j0:c + j0);
  for j = j0 + 1:floor((nlags - 1) / hr)
    low = min(low, lo(1 + j:c + j));
  end
  at = [];
  by = [];
  sel = find(high > opts.decaygain * low);
  if isempty(sel)
    return;
  end
  ew = W(iw(:, sel));
  ep = W(ip(:, sel));
  k = find(ew > opts.decaygain * ep & ew < 1e8 * ep);
  if isempty(k)
    return;
  end
  % The last halves' differences at those lags alone, their blocks added
  % in order from the first, as the window's are.
  lag = mod(k - 1, nlags) + 1;
  at = sel(floor((k - 1) / nlags) + 1);
  at = at(:);
  b = 1 + h * (at - 1) + size(R, 1) * (lag - 1);
  Dl = R(b + (n - hn));
  for j = n - hn + 1:n - 1
    Dl = Dl + R(b + j);
  end
  at = lag + nlags * (at - 1);
  keep = Dl ./ (Wl(iw(at)) + Wl(ip(at))) < opts.decayrepeat;
  at = at(keep);
  k = k(keep);
  by = (sqrt(ep(k)) - sqrt(ew(k))) .^ 2;
end

function rank = ranking(D, Dc, shifted)
  % What the candidates are ranked by: D, but where the centres are also
  % weighed shifted, the depth the path weighs, the mean of the window's
  % and the centre's, wherever the window repeats at all (D at most 1, the
  % mean of the lags before): a low voice's period is still a candidate
  % where its window holds two pulses that do not repeat. F0_TRACK_PLAIN
  % ranks alike.
  rank = D;
  if shifted
    blend = (D + Dc) * 0.5;
    rank(D <= 1) = blend(D <= 1);
  end
end

function r = to_loudest(v, side, num)
  % Each of V (a column) relative to the largest within SIDE each way of
  % it (LOWSPOT on the negated values); 0 where that is 0. With NUM, NUM
  % relative to that largest of V.
  near = around(v, side);
  if nargin > 2
    v = num;
  end
  r = v ./ near;
  r(near == 0) = 0;
end

function sub = within_step(x, peak, step, hop, span, quantum)
  % The frames whose window lies within one sample STEP of zero (PEAK, on
  % the signal analysed) and whose samples are all whole steps (QUANTUM,
  % on X): what rounding left of a sound below the step, neither noise to
  % measure other frames by nor a sound clear of the noise. Doubles at a
  % small scale lie within a step too, but are not rounded: their level
  % must not change their voicing. F0_TRACK_PLAIN alike.
  sub = false(size(peak));
  if step > 0
    % (a window of zeros holds no power to count or offset to show:
    % digital silence needs no look at its samples)
    sub = peak <= step * (1 + 1e-9) & peak > 0;
    sub(sub) = f0_quantised(x, find(sub), hop, span, quantum);
  end
end

function [p, k] = net_of_offset(power, peak, sway, sub, side)
  % A recording's offset, measured where it shows alone: the mean of the
  % quietest window within SIDE frames that lies within one sample step of
  % zero (SUB; 0 where none does), and each frame's power and peak about it
  % (SWAY: each window's mean, its centre's, its largest and least
  % samples). A writer that truncates to 16 bits leaves half a step, which
  % at -60 dBFS lifts the dying end of a sound by a dB in peak. Only the
  % frame's own values move, the loudest around each stays its own, so
  % that nothing reaches further than the context. F0_TRACK_PLAIN alike.
  p = power;
  k = peak;
  n = numel(power);
  sub = sub & power > 0;
  if n < 2 || ~any(sub)
    return;
  end
  key = Inf(1, n);
  key(sub) = power(sub);
  at = lowspot(key, (2 * side + 1) * ones(1, n))';
  o = sway(at, 1);
  o(~sub(at)) = 0;
  p = (power - 2 * o .* sway(:, 2)) + o .^ 2;
  p(~(p > 0) | power == 0) = 0;
  k = max(sway(:, 3) - o, o - sway(:, 4));
  k(peak == 0) = 0;
end

function [shifted, sc] = low_centres(opts, mid, n)
  % Whether the centres are shifted (OPTS.shiftbelow), and the blocks SC of
  % the middle one of the three: MID, or MID a block shorter at each end
  % where MID fills the window, so that moved a block either way it stays
  % within the frame's own blocks (the reach). F0_TRACK_PLAIN alike.
  sc = mid;
  if opts.fmin < opts.shiftbelow && mid(1) == 1 && n >= 3
    sc = mid(2:end - 1);
  end
  shifted = opts.fmin < opts.shiftbelow && sc(1) > 1 && sc(end) < n;
end

function S = window_sums(R, h, c, js)
  % Each of the C frames' blocks JS (0-based from its first block, H blocks
  % from one frame's first to the next's) added in that order, from the
  % first: row by row in R's own layout, where the frames' blocks are rows
  % H apart, and then turned to one frame per column, lags down the rows.
  last = h * (c - 1) + 1;
  S = R(js(1) + 1:h:js(1) + last, :);
  for j = js(2:end)
    S = S + R(j + 1:h:j + last, :);
  end
  S = S.';
end

function y = stretch(x, a, len)
  % Samples a .. a+len-1 (0-based) of x, zeros where they lie beyond its ends.
  if a >= 0 && a + len <= numel(x)
    y = x(a + 1:a + len);       % a part of x itself, not a copy
    return;
  end
  y = zeros(len, 1);
  from = max(a, 0);
  to = min(a + len, numel(x)) - 1;
  if to >= from
    y(from - a + 1:to - a + 1) = x(from + 1:to + 1);
  end
end

function c = frames_per_group(budget, nlags, n, h)
  % As many frames as keep the difference matrix and the gathered blocks
  % within the budget of doubles; at least one.
  c = max(1, min(floor((budget / nlags - n) / h) + 1, floor(budget / (nlags * n))));
end

function near = around(v, side)
  % Each of V (a column)'s largest within SIDE each way of it (LOWSPOT on
  % the negated values).
  n = numel(v);
  near = v;
  if n > 1
    near = v(lowspot(-v', (2 * side + 1) * ones(1, n))');
  end
end
