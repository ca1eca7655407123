## The pitch tracker examples/pitch/: framing, the steps on signals whose
## answer is known, the bounded reach, and the module version against the
## plain one, bit for bit. The comparison with Praat on spoken sentences,
## and Praat reading the PitchTier back, are pitch_praat.tst.

%!shared fs, tone, same, glide
%! addpath(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'examples', 'pitch'));
%! fs = 16000;
%! tone = @(f, seconds) sin(2 * pi * f * (0:round(seconds * fs) - 1)' / fs) ...
%!                      + 0.3 * sin(4 * pi * f * (0:round(seconds * fs) - 1)' / fs + 1);
%! same = @(a, b) isequal(size(a), size(b)) && isequal(typecast(a(:), 'uint64'), typecast(b(:), 'uint64'));
%! % A voice whose f0 follows f(t) (Hz, t in seconds from sample 1), with
%! % three harmonics.
%! glide = @(f, seconds) sum(sin(2 * pi * (1:3) .* cumsum(f((0:round(seconds * fs) - 1)' / fs)) / fs) ./ (1:3), 2);

%!test  # defaults and overrides
%! o = f0_options();
%! assert([o.window, o.hop, o.fmin, o.fmax, o.threshold, o.silence, o.context, o.path], ...
%!        [0.03, 0.01, 60, 600, 0.72, -30, 0.5, 0.1]);
%! assert(o.channel, 'mix');
%! o = f0_options('fmax', 800, 'hop', 0.005, 'channel', 2);
%! assert([o.fmax, o.hop, o.window, o.channel], [800, 0.005, 0.03, 2]);
%!error <no option named wndow> f0_options('wndow', 0.02)
%!error <in pairs> f0_options('hop')

%!test  # framing in samples, the reach, and the number of frames
%! cases = {  % fs, window, hop, fmin, fmax -> hop, span, win, lags
%!   16000, 0.03, 0.01, 75, 500, 160, 480 + 214 + 1, 480, [32 214]
%!   22050, 0.03, 0.01, 75, 500, 220.5, 661 + 294 + 1, 661, [44 294]
%!   11025, 0.015, 0.005, 75, 500, 55.125, 165 + 147 + 1, 165, [22 147]
%!   44100, 0.025, 0.01, 100, 400, 441, 1103 + 441 + 1, 1103, [110 441]
%!    8000, 0.04, 0.015, 60, 300, 120, 320 + 134 + 1, 320, [26 134]};
%! for i = 1:rows(cases)
%!   [f, w, hp, lo, hi] = cases{i, 1:5};
%!   [hop, span, win, lags] = f0_framing(f, f0_options('window', w, 'hop', hp, 'fmin', lo, 'fmax', hi));
%!   assert({hop, span, win, lags}, cases(i, 6:9));
%! end
%! [~, ~, ~, ~, reach, sides] = f0_framing(fs, f0_options());
%! assert([reach, sides], [136, 10, 50]);   % the band's decision: 25 + 50 frames more
%! [~, ~, ~, ~, reach] = f0_framing(fs, f0_options('bandboost', 0));
%! assert(reach, 61);
%! [~, ~, ~, ~, reach] = f0_framing(8000, f0_options('hop', 0.005, 'path', 0.02, 'context', 0));
%! assert(reach, 5);
%! o = f0_options();
%! [hop, span] = f0_framing(fs, o);
%! for L = [0, span - 1, span, span + hop - 1, span + hop, 5 * span]
%!   t = f0_track(zeros(L, 1), fs, o);
%!   assert(numel(t), max(0, floor((L - span) / hop) + 1));
%! end
%! t = f0_track(zeros(span + 2 * hop, 1), fs, o);
%! assert(t, ((0:2)' * hop + (span - 1) / 2) / fs);

%!test  # tones: every frame voiced, at the tone's f0, strongly periodic, module and plain alike
%! for f = [65 80 123.4 200 310 480 590]
%!   x = tone(f, 0.5);
%!   [t, f0, voiced, d, s] = f0_track(x, fs);
%!   [t2, f02, voiced2, d2, s2] = f0_track_plain(x, fs);
%!   assert(all(voiced), sprintf('%g Hz', f));
%!   assert(abs(f0 - f) < 0.002 * f, sprintf('%g Hz', f));
%!   assert(all(s > 0.95), sprintf('%g Hz', f));
%!   assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2) && same(s, s2), sprintf('%g Hz', f));
%!   assert(same(d.period, d2.period) && same(d.dip, d2.dip) && same(d.power, d2.power));
%!   assert(same(d.strength, s));   % the 4-output form keeps DETAIL 4th, strength in it
%! end

%!test  # a frame's time is the centre of what it compares: no lag behind a glide, at any fmin
%! f = @(t) 110 + 120 * t;                    % 110 to 350 Hz in 2 s
%! x = glide(f, 2);
%! for fmin = [45 60 90]
%!   [t, f0, voiced] = f0_track(x, fs, f0_options('fmin', fmin));
%!   v = voiced & t > 0.1 & t < 1.9;
%!   assert(mean(v(t > 0.1 & t < 1.9)) > 0.98);
%!   late = -mean(f0(v) - f(t(v))) / 120;     % seconds by which f0 lags the glide
%!   assert(abs(late) < 0.5e-3, sprintf('fmin %g: %.2f ms', fmin, 1e3 * late));
%! end

%!test  # f0 stays within fmin .. fmax, whatever the signal
%! x = glide(@(t) 40 * 2 .^ (t * 2.2), 2);    % 40 to 770 Hz
%! for r = [45 500; 60 600; 100 300]'
%!   [~, f0, voiced] = f0_track(x, fs, f0_options('fmin', r(1), 'fmax', r(2)));
%!   assert(all(f0(voiced) >= r(1) & f0(voiced) <= r(2)));
%!   assert(all(f0(! voiced) == 0) && sum(voiced) > 20);
%! end

%!test  # frames of exact zeros after loud frames are silent: no residue, no dip, f0 0
%! x = [10 * tone(150, 0.4); zeros(0.3 * fs, 1); 0.5 * tone(220, 0.3)];
%! [t, f0, voiced, d, s] = f0_track(x, fs);
%! [hop, span] = f0_framing(fs, f0_options());
%! quiet = (0:numel(t) - 1)' * hop >= 0.4 * fs & (0:numel(t) - 1)' * hop + span <= 0.7 * fs;
%! assert(sum(quiet) > 10);
%! assert(all(d.power(quiet) == 0) && all(isnan(d.dip(quiet))) && all(s(quiet) == 0));
%! assert(! any(voiced(quiet)) && all(f0(quiet) == 0));
%! assert(all(voiced(t < 0.38)) && all(voiced(t > 0.72 & t < 0.98)));
%! [~, f02, voiced2] = f0_track_plain(x, fs);
%! assert(same(f0, f02) && isequal(voiced, voiced2));
%! % Why each frame's sum is fresh: the same windows summed by one
%! % slidetotal down the whole column carry a residue of the loud frames
%! % into the silent ones.
%! [~, ~, win] = f0_framing(fs, f0_options());
%! g = gcd(hop, win);
%! E = zeros(floor(numel(x) / g), 1);
%! lagsquares(x, zeros(numel(E) * g, 1), E, [0; 0], g);
%! slidetotal(E, win / g);
%! carried = E((find(quiet) - 1) * hop / g + 1);
%! assert(all(carried ~= 0) && all(abs(carried) < 1e-10));

%!test  # the voicing follows the recording, not full scale: -10 to -60 dB alike; noise stays unvoiced
%! randn('state', 7);
%! parts = {};
%! for f = [95 140 210 330]
%!   parts(end + 1 : end + 2) = {glide(@(t) f * (1 + 0.1 * t), 0.35) .* hanning(0.35 * fs), 0.003 * randn(0.15 * fs, 1)};
%! end
%! x = cat(1, parts{:});
%! x = x / sqrt(mean(x .^ 2));
%! count = [];
%! for level = -10:-10:-60
%!   y = round(x * 10 ^ (level / 20) * 32768) / 32768;   % as a 16-bit file holds it
%!   [~, ~, voiced] = f0_track(y, fs);
%!   count(end + 1) = sum(voiced);
%! end
%! assert(max(count) - min(count) <= 0.01 * max(count), mat2str(count));
%! assert(min(count) > 0.8 * 4 * 35);
%! x = 0.1 * randn(fs, 1);
%! [~, f0, voiced, d] = f0_track(x, fs);
%! s = d.strength;
%! [~, f02, voiced2] = f0_track_plain(x, fs);
%! assert(mean(voiced) < 0.02 && isequal(voiced, voiced2) && same(f0, f02));
%! assert(median(s) < 0.5);

%!test  # f0_quantised: a frame holds whole steps only, as a literal look at each frame says, at whole and fractional hops and across its pieces
%! rand('state', 1);
%! randn('state', 1);
%! for hop = [10 12.5 7.25 33]
%!   x = round(randn(3000, 1) * 3) / 8;
%!   bad = rand(3000, 1) < 0.002;
%!   x(bad) = x(bad) + 0.01;
%!   span = 50;
%!   frames = find(rand(1, floor((3000 - span) / hop) + 1) < 0.6);
%!   q = f0_quantised(x, frames, hop, span, 1 / 8);
%!   for i = 1:numel(frames)
%!     v = x(floor((frames(i) - 1) * hop) + (1:span)) * 8;
%!     assert(q(i), all(v == round(v)));
%!   end
%! end
%! x = zeros(3e6, 1);
%! x(2e6) = 0.3;              % off the steps: only the frames holding it
%! q = f0_quantised(x, 1:299991, 10, 100, 2^-15);
%! assert(find(~q), 199991:200000);
%! assert(~any(f0_quantised(x, 1:10, 10, 100, 0)));

%!test  # a 16-bit recording's last steps are no noise floor: a sound dying away into them is unvoiced at -60 dB as at -10 dB
%! randn('state', 5);
%! e = [ones(0.5 * fs, 1); 10 .^ (-(0:fs - 1)' / fs * 3)];   % 60 dB/s for a second, the recording's end
%! y = [zeros(0.1 * fs, 1); (tone(150, 1.5) + 0.6 * randn(1.5 * fs, 1)) .* e];
%! y = y / sqrt(mean(y(0.1 * fs + 1:0.6 * fs) .^ 2));
%! count = [];
%! for level = [-10 -50 -60]
%!   z = floor(y * 10 ^ (level / 20) * 32768) / 32768;   % a writer that truncates to 16 bits: runs of -1 and 0 steps
%!   [~, f0, voiced] = f0_track(z, fs);
%!   [~, ~, voiced0] = f0_track(z, fs, f0_options('quantum', 0));
%!   count(end + 1, :) = [sum(voiced), sum(voiced0)];
%! end
%! ## Within two frames (at -60 dB its last frames hold 1-2 steps): without it, 13 or more run on.
%! assert(all(abs(count(2:3, 1) - count(1, 1)) <= 2) && all(count(2:3, 2) >= count(1, 1) + 5), mat2str(count));
%! [~, f02, voiced2] = f0_track_plain(z, fs);
%! assert(same(f0, f02) && isequal(voiced, voiced2));
%! ## Doubles are not rounded: at any scale, even one within a step of zero, the same voicing.
%! [~, ~, v1] = f0_track(y, fs);
%! for scale = [1e-3 1e-5 1e-7]
%!   [~, ~, vs] = f0_track(y * scale, fs);
%!   [~, ~, vp] = f0_track_plain(y * scale, fs);
%!   assert(isequal(vs, v1) && isequal(vp, v1), sprintf('scale %g', scale));
%! end
%! ## The offset those steps show is measured within the reach, as all else.
%! [hop, span, ~, ~, reach] = f0_framing(fs, f0_options());
%! for cut = [1 90; 89 numel(f0)]
%!   a = max(1, cut(1) - reach);
%!   b = min(numel(f0), cut(2) + reach);
%!   [~, f0k, voicedk] = f0_track(z((a - 1) * hop + 1:(b - 1) * hop + span), fs);
%!   keep = cut(1) - a + 1:cut(2) - a + 1;
%!   assert(same(f0k(keep), f0(cut(1):cut(2))) && isequal(voicedk(keep), voiced(cut(1):cut(2))));
%! end

%!test  # a noise floor of its own, and a sound dying away in a clean recording, lean to unvoiced
%! randn('state', 3);
%! ## A hum in noise throughout, two loud voices over it: the gaps lie at
%! ## the recording's noise floor, periodic as the hum is.
%! x = 0.05 * tone(100, 2) + 0.05 * randn(2 * fs, 1);
%! x(0.3 * fs + 1:0.8 * fs) += tone(180, 0.5);
%! x(1.2 * fs + 1:1.7 * fs) += tone(230, 0.5);
%! [t, f0, voiced] = f0_track(x, fs);
%! [~, ~, voiced0] = f0_track(x, fs, f0_options('noisecost', 0));
%! gap = t < 0.2 | abs(t - 1) < 0.05 | t > 1.8;
%! assert(! any(voiced(gap)) && mean(voiced0(gap)) > 0.8);
%! assert(all(voiced(abs(t - 0.55) < 0.2 | abs(t - 1.45) < 0.2)));
%! [~, f02, voiced2] = f0_track_plain(x, fs);
%! assert(same(f0, f02) && isequal(voiced, voiced2));
%! ## A noisy tone dying away at 60 dB/s into digital silence: its last
%! ## frames, some 24 dB and more below the tone, go unvoiced; not where a
%! ## noise floor lies within 20 dB of them.
%! randn('state', 5);
%! e = [ones(0.5 * fs, 1); 10 .^ (-(0:0.6 * fs - 1)' / fs * 3)];
%! y = [zeros(0.1 * fs, 1); (tone(150, 1.1) + 0.6 * randn(1.1 * fs, 1)) .* e; zeros(0.3 * fs, 1)];
%! [t, ~, voiced] = f0_track(y, fs);
%! [~, ~, voiced0] = f0_track(y, fs, f0_options('floorcost', 0));
%! assert(sum(voiced) < sum(voiced0) - 3 && max(t(voiced)) > 0.6 + 26 / 60);
%! y += 0.01 * randn(size(y));
%! [~, ~, voiced] = f0_track(y, fs);
%! [~, ~, voiced0] = f0_track(y, fs, f0_options('floorcost', 0));
%! assert(isequal(voiced, voiced0));

%!test  # the leans weigh the peak too: a weak voice of sharp pulses 21 dB down is voiced, a smooth one is not
%! f = 8000;
%! n = (0:round(0.6 * f) - 1)';
%! loud = sin(2 * pi * 150 * n / f) + 0.3 * sin(4 * pi * 150 * n / f + 1);
%! randn('state', 3);
%! noise = 10 ^ (-7 / 20) * randn(numel(n), 1);
%! r = exp(-pi * 300 / f);
%! pulses = filter(1, [1, -2 * r * cos(2 * pi * 1500 / f), r ^ 2], double(mod(n, 73) == 0));
%! for c = {pulses, true; sin(2 * pi * 110 * n / f), false}'
%!   q = c{1} / sqrt(mean(c{1} .^ 2)) + noise;   % the same power and noise, a crest of 15 or 9 dB
%!   x = [loud; q * sqrt(mean(loud .^ 2) / mean(q .^ 2)) * 10 ^ (-21 / 20); loud];
%!   [t, f0, voiced] = f0_track(x, f);
%!   [~, ~, voiced0] = f0_track(x, f, f0_options('peakshare', 0));
%!   quiet = t > 0.65 & t < 1.15;
%!   assert(mean(voiced(quiet)) > 0.9 == c{2} && mean(voiced(quiet)) < 0.1 != c{2});
%!   assert(! any(voiced0(quiet)));
%!   [~, f02, voiced2] = f0_track_plain(x, f);
%!   assert(same(f0, f02) && isequal(voiced, voiced2));
%! end
%! ## The level the leans weigh, on frames alike: a dip of 0.5 at -20 dB, a
%! ## dip of 0.1 at -27 dB (the floor lean's range), peaks at PK dB.
%! nf = 5;
%! for c = {0.5, -20, -8, 0.5, true       % sharp pulses: voiced
%!          0.5, -20, -8, 0, false        % by the power alone: not
%!          0.5, -20, -20, 0.5, false     % smooth: not
%!          0.1, -27, -28, 0.5, false     % a smooth dying end: not
%!          0.1, -27, -16, 0.5, true}'    % a deep dip that still peaks: voiced
%!   [d, rel, pk, share, want] = c{:};
%!   args = {d * ones(1, nf), 100 * ones(1, nf), d * ones(1, nf), d * ones(1, nf), 10 ^ (rel / 10) * ones(nf, 1), ...
%!           ones(nf, 2), fs, f0_options('peakshare', share), 10, Inf(nf, 1)};
%!   assert(f0_path(args{:}, 10 ^ (pk / 20) * ones(nf, 1)), repmat(want, nf, 1));
%!   assert(! any(f0_path(args{:})) || want);   % without PEAK, the power alone
%! end

%!test  # an onset: a voice that steps up 20 dB keeps its period across the step; plain alike
%! f = 16000;
%! n = (0:f - 1)';
%! x = zeros(f, 1);
%! for k = 1:20
%!   x += sin(2 * pi * k * 110 * n / f) / k;
%! end
%! for at = [0.4 0.45]
%!   y = x .* (0.1 + 0.9 * (n / f >= at));
%!   [t, f0, voiced] = f0_track(y, f);
%!   near = abs(t - at) < 0.03;
%!   assert(all(voiced(near)) && all(abs(f0(near) / 110 - 1) < 0.02));
%!   % Charged for the step at every long lag, two of these frames lose it.
%!   [~, ~, voiced0] = f0_track(y, f, f0_options('onsetgain', Inf));
%!   assert(sum(voiced0(near)) <= sum(near) - 2);
%!   [~, f02, voiced2] = f0_track_plain(y, f);
%!   assert(same(f0, f02) && isequal(voiced, voiced2));
%! end

%!test  # a decay: a voice that steps down 20 dB keeps its period after the step; a vowel dying away is left as it was; plain alike
%! f = 16000;
%! n = (0:f - 1)';
%! x = zeros(f, 1);
%! for k = 1:20
%!   x += sin(2 * pi * k * 110 * n / f) / k;
%! end
%! randn('state', 1);
%! noise = randn(f, 1) * sqrt(mean(x .^ 2)) * 10 ^ (-35 / 20);
%! for at = [0.42 0.45 0.47]
%!   if at > 0.42
%!     % The loud end of the vowel in a window whose copy lies after it: at
%!     % every long lag the step is charged, and one of these frames loses
%!     % its period without the decay's net difference.
%!     y = x .* (1 - 0.9 * (n / f >= at)) + noise;
%!     [t, f0, voiced] = f0_track(y, f);
%!     near = t > at - 0.03 & t < at + 0.1;
%!     assert(all(voiced(near)) && all(abs(f0(near) / 110 - 1) < 0.02));
%!     [~, ~, voiced0] = f0_track(y, f, f0_options('decaygain', Inf));
%!     assert(sum(voiced0(near)) < sum(near));
%!   end
%!   % Dying away (10 ms a neper), its last half does not repeat in its
%!   % copy's: as many frames voiced as without the decay step, where the
%!   % net difference at every decay voices one more.
%!   y = x .* min(1, exp(-(n / f - at) / 0.01)) + 0.1 * noise;
%!   [t, f0, voiced] = f0_track(y, f);
%!   [~, ~, voiced0] = f0_track(y, f, f0_options('decaygain', Inf));
%!   [~, ~, voiced1] = f0_track(y, f, f0_options('decayrepeat', Inf));
%!   assert(sum(voiced(t > at)), sum(voiced0(t > at)));
%!   assert(sum(voiced1(t > at)) > sum(voiced(t > at)));
%!   [~, f02, voiced2] = f0_track_plain(y, f);
%!   assert(same(f0, f02) && isequal(voiced, voiced2));
%! end

%!test  # a low voice's break: its own switch cost leaves it unvoiced where the ordinary one bridges it; the defaults' path has no part in it
%! n = (0:round(1.2 * fs) - 1)';
%! x = zeros(size(n));
%! for k = 1:30
%!   x += sin(2 * pi * k * 65 * n / fs) / k;
%! end
%! randn('state', 3);
%! noise = randn(size(n)) * sqrt(mean(x .^ 2));
%! for c = [0.6, 0.03, -6; 0.63, 0.05, -3]'   % start (s), length (s), voice against noise (dB)
%!   gap = n / fs >= c(1) & n / fs < c(1) + c(2);
%!   y = x .* (1 - 0.7 * gap) + noise .* gap * 0.3 * 10 ^ (-c(3) / 20);
%!   [t, ~, voiced] = f0_track(y, fs, f0_options('fmin', 50));
%!   [~, ~, voiced3] = f0_track(y, fs, f0_options('fmin', 50, 'lowswitchcost', 0.3));
%!   in = t > c(1) & t < c(1) + c(2);
%!   out = ~in & t > 0.1 & t < 1.1;
%!   assert(sum(voiced(in)) <= 1 && all(voiced3(in)) && all(voiced(out)) && all(voiced3(out)));
%!   [~, f0, voiced] = f0_track(y, fs);
%!   [~, f03, voiced3] = f0_track(y, fs, f0_options('lowswitchcost', 0.3));
%!   assert(same(f0, f03) && isequal(voiced, voiced3));
%! end

%!test  # reach: stretches cut on frame starts that overlap by the reach give the whole's bits
%! randn('state', 5);
%! x = [tone(140, 0.9) .* linspace(0.2, 1, 0.9 * fs)'; 0.01 * randn(0.3 * fs, 1); 0.3 * tone(260, 0.6); ...
%!      glide(@(t) 300 - 150 * t, 1)] + 0.01 * randn(2.8 * fs, 1);
%! o = f0_options();
%! [hop, span, ~, ~, reach] = f0_framing(fs, o);
%! [t, f0, voiced, d, s] = f0_track(x, fs, o);
%! K = numel(t);
%! for cut = [1 17 40 133 K - reach - 5; 130 K 200 K K]   % first and last frame kept
%!   a = max(1, cut(1) - reach);
%!   b = min(K, cut(2) + reach);
%!   [~, f0k, voicedk, dk, sk] = f0_track(x((a - 1) * hop + 1:(b - 1) * hop + span), fs, o);
%!   keep = cut(1) - a + 1:cut(2) - a + 1;
%!   assert(same(f0k(keep), f0(cut(1):cut(2))) && isequal(voicedk(keep), voiced(cut(1):cut(2))));
%!   assert(same(sk(keep), s(cut(1):cut(2))) && same(dk.dip(keep), d.dip(cut(1):cut(2))));
%! end
%! for budget = [1, 3000, 20000]
%!   [~, f0b, ~, db] = f0_track(x, fs, f0_options('budget', budget));
%!   [~, f0p, ~, dp] = f0_track_plain(x, fs, f0_options('budget', budget));
%!   assert(same(f0b, f0) && same(db.period, d.period) && same(f0p, f0) && same(dp.power, d.power));
%! end

%!test  # a hop of a fraction of a sample (0.01 s at 22050 Hz): frames on the times asked for, cuts where a frame starts on a whole sample
%! f = 22050;
%! n = (0:round(1.6 * f) - 1)' / f;
%! x = sin(2 * pi * cumsum(150 + 60 * n) / f) .* (n < 0.7 | n > 0.9) + 0.003 * sin(2 * pi * 3100 * n);
%! o = f0_options();
%! [hop, span, ~, ~, reach] = f0_framing(f, o);
%! [t, f0, voiced, d, s] = f0_track(x, f, o);
%! K = numel(t);
%! assert(K, floor((numel(x) - span) / hop) + 1);
%! assert(max(abs(t - ((0:K - 1)' * 0.01 + (span - 1) / 2 / f))) < 1e-12);
%! v = voiced & t > 0.1 & t < 1.5 & abs(t - 0.8) > 0.15;
%! assert(mean(voiced(t > 0.1 & t < 0.6)) == 1 && ! any(voiced(abs(t - 0.8) < 0.05)));
%! assert(abs(f0(v) ./ (150 + 60 * t(v)) - 1) < 0.005);
%! [t2, f02, voiced2, d2] = f0_track_plain(x, f, o);
%! assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2) && same(d.power, d2.power));
%! for cut = [1 41 K - reach - 4; 100 K K]
%!   a = max(1, cut(1) - reach);
%!   a = a - mod(a - 1, 2);         % a frame whose (a-1)*220.5 is whole
%!   b = min(K, cut(2) + reach);
%!   [~, f0k, voicedk, ~, sk] = f0_track(x(floor((a - 1) * hop) + 1:ceil((b - 1) * hop) + span), f, o);
%!   keep = cut(1) - a + 1:cut(2) - a + 1;
%!   assert(same(f0k(keep), f0(cut(1):cut(2))) && isequal(voicedk(keep), voiced(cut(1):cut(2))) && same(sk(keep), s(cut(1):cut(2))));
%! end

%!test  # a voice that lost its first harmonic (a telephone band) is analysed again through the emphasis, a full-band one is not
%! % bandfloor 0 takes every frame with a voiced frame around as band-limited:
%! % what the default does with the band-limited voice, and not with the other.
%! o = f0_options();
%! off = f0_options('bandboost', 0);
%! every = f0_options('bandfloor', 0);
%! randn('state', 3);
%! for f = [8000 22050]   % 22050: a hop of 220.5 samples, cut on frames that start on a whole sample
%!   n = (0:round(4 * f) - 1)' / f;
%!   ph = 2 * pi * cumsum(120 - 25 * mod(n, 1)) / f;   % f0 falling 120 -> 95 Hz each second
%!   full = zeros(size(n));
%!   band = full;
%!   for k = 1:28
%!     h = sin(k * ph + k) / k;
%!     full = full + h;
%!     if k * 95 > 300     % what a telephone band keeps
%!       band = band + h;
%!     end
%!   end
%!   full = full .* (mod(n, 1) < 0.7) + 0.002 * randn(size(n));
%!   band = band .* (mod(n, 1) < 0.7) + 0.002 * randn(size(n));
%!   [t, f0, voiced, d] = f0_track(full, f, o);
%!   [~, f0o, voicedo, dof] = f0_track(full, f, off);
%!   [~, f0e] = f0_track(full, f, every);
%!   assert(same(f0, f0o) && isequal(voiced, voicedo) && same(d.dip, dof.dip) && any(f0e ~= f0));
%!   [t, f0, voiced, d, s] = f0_track(band, f, o);
%!   [~, f0e, voicede] = f0_track(band, f, every);
%!   [~, f0o] = f0_track(band, f, off);
%!   v = (voiced | voicede) & mod(t, 1) > 0.1 & mod(t, 1) < 0.6;   % within the voice, not at its edges
%!   assert(sum(v) > 150 && same(f0(v), f0e(v)) && isequal(voiced(v), voicede(v)) && any(f0 ~= f0o));
%!   [~, f02, voiced2, d2] = f0_track_plain(band, f, o);
%!   assert(same(f0, f02) && isequal(voiced, voiced2) && same(d.dip, d2.dip));
%!   [hop, span, ~, ~, reach] = f0_framing(f, o);
%!   K = numel(t);
%!   for cut = [1 40 150 K - reach - 5; 120 K 260 K]
%!     a = max(1, cut(1) - reach);
%!     a = a - mod(a - 1, 2);
%!     b = min(K, cut(2) + reach);
%!     [~, f0k, voicedk, dk, sk] = f0_track(band(floor((a - 1) * hop) + 1:ceil((b - 1) * hop) + span), f, o);
%!     keep = cut(1) - a + 1:cut(2) - a + 1;
%!     assert(same(f0k(keep), f0(cut(1):cut(2))) && isequal(voicedk(keep), voiced(cut(1):cut(2))));
%!     assert(same(sk(keep), s(cut(1):cut(2))) && same(dk.dip(keep), d.dip(cut(1):cut(2))));
%!   end
%! end

%!test  # the path weighs each frame's cheapest candidates only, and its choice is the candidate's own
%! % Frames 1 and 3 hold a period of 100 samples (deepest, cheapest); in
%! % frame 2 the cheapest is 200, two octaves off, the next 100, and the
%! % first row has no candidate.
%! dips = [0.1 NaN 0.1; 0.5 0.08 0.5; 0.6 0.12 0.6];
%! periods = [100 NaN 100; 50 200 50; 300 100 300];
%! for c = {1, [100 200 100], 0.08; 2, [100 100 100], 0.12; 3, [100 100 100], 0.12}'
%!   o = f0_options('weighed', c{1});
%!   [voiced, f0, strength, period, dip] = f0_path(dips, periods, dips, dips, ones(3, 1), ones(3, 2), fs, o, 10, Inf(3, 1));
%!   assert(all(voiced));
%!   assert(period', c{2});
%!   assert(f0', fs ./ c{2});
%!   assert([dip(2), strength(2)], [c{3}, 1 - c{3}]);
%! end

%!error <need weighed> f0_track(zeros(2000, 1), 16000, f0_options('weighed', 0))

%!test  # octave errors: a voice whose second harmonic dominates keeps its own f0
%! n = (0:fs - 1)' / fs;
%! f = 120 + 30 * sin(2 * pi * n);
%! ph = 2 * pi * cumsum(f) / fs;
%! x = 0.3 * sin(ph) + sin(2 * ph) + 0.5 * sin(3 * ph);
%! [t, f0, voiced] = f0_track(x, fs);
%! truth = 120 + 30 * sin(2 * pi * t);
%! assert(mean(voiced) > 0.9);
%! assert(all(abs(f0(voiced) ./ truth(voiced) - 1) < 0.05));

%!test  # fmin 50 and 45: the shifted centres keep a low voice off its formant's period and a 150 Hz voice off a multiple on a whole lag; plain alike
%! n = (0:2 * fs - 1)';
%! % f0 (Hz), vibrato (semitones at 5 Hz), two formants (Hz, bandwidth), fmin
%! cases = {65, 2, [470 50; 1100 80], 50     % without: mostly the first formant's period
%!          65, 2, [470 50; 1100 80], 45     % a 22-ms period: the centre fills the window
%!          150, 0, [700 80; 1100 90], 50};  % without: 50 Hz, three periods on lag 128 at 6.4 kHz
%! for i = 1:rows(cases)
%!   [f, vib, formants, fmin] = cases{i, :};
%!   f = f * 2 .^ (vib / 12 * sin(2 * pi * 5 * n / fs));
%!   x = double(diff([0; floor(cumsum(f) / fs)]) > 0);   % one pulse a period
%!   for fr = formants'
%!     r = exp(-pi * fr(2) / fs);
%!     x = filter(1, [1, -2 * r * cos(2 * pi * fr(1) / fs), r ^ 2], x);
%!   end
%!   gross = [];
%!   for below = [55 0]
%!     o = f0_options('fmin', fmin, 'shiftbelow', below);
%!     [t, f0, voiced] = f0_track(x, fs, o);
%!     [~, f02, voiced2] = f0_track_plain(x, fs, o);
%!     assert(same(f0, f02) && isequal(voiced, voiced2));
%!     % Without the setting fewer frames are voiced too: a steady voice is
%!     % its own noise floor, and the formant's shallower dips lose to it.
%!     assert(mean(voiced) > 0.95 || below == 0);
%!     gross(end + 1) = sum(voiced & abs(f0 ./ interp1(n / fs, f, t) - 1) > 0.2);
%!   end
%!   assert(gross(1) == 0 && gross(2) > 10, sprintf('case %d: %s', i, mat2str(gross)));
%! end
%! % The shifted centres lie within the frame: the reach holds, and groups
%! % change nothing (the band's own reach, larger than this second allows,
%! % has its test).
%! for fmin = [50 45]
%!   o = f0_options('fmin', fmin, 'bandboost', 0);
%!   [hop, span, ~, ~, reach] = f0_framing(fs, o);
%!   [~, f0, voiced] = f0_track(x, fs, o);
%!   a = 70 - reach;
%!   [~, f0k, voicedk] = f0_track(x((a - 1) * hop + 1:(120 + reach - 1) * hop + span), fs, o);
%!   keep = reach + 1:reach + 51;
%!   assert(same(f0k(keep), f0(70:120)) && isequal(voicedk(keep), voiced(70:120)));
%!   o.budget = 5000;
%!   [~, f0b] = f0_track(x, fs, o);
%!   [~, f0p] = f0_track_plain(x, fs, o);
%!   assert(same(f0b, f0) && same(f0p, f0));
%! end

%!test  # a voice just below fmin is not given fmin: the first dip must be a dip, not the slope at the range's end
%! n = (0:fs - 1)';
%! for f = [47 48 49]
%!   ph = cumsum(2 * pi * f * (1 + 0.01 * sin(2 * pi * 3 * n / fs)) / fs);
%!   x = filter(1, [1 -1.6 0.8], sin(ph * (1:30)) * (1 ./ (1:30))');
%!   o = f0_options('fmin', 50);
%!   [~, f0, voiced] = f0_track(x, fs, o);
%!   [~, f02, voiced2] = f0_track_plain(x, fs, o);
%!   assert(same(f0, f02) && isequal(voiced, voiced2));
%!   % Before, the lowest row of the first dip's range, still falling to
%!   % the voice's period beyond it, was taken in 83 to 95 of 98 frames.
%!   assert(sum(voiced & f0 < 50.5), 0);
%! end

%!test  # a window and hop without a large common divisor, and a row vector
%! x = tone(170, 0.4)';
%! o = f0_options('window', 0.025, 'hop', 123 / fs);
%! [hop, ~, win] = f0_framing(fs, o);
%! assert(gcd(hop, win), 1);
%! [t, f0, voiced] = f0_track(x, fs, o);
%! [t2, f02, voiced2] = f0_track_plain(x, fs, o);
%! assert(all(voiced) && all(abs(f0 - 170) < 0.5));
%! assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2));

%!test  # non-finite samples are refused, by both
%! x = tone(150, 0.2);
%! for bad = [NaN, Inf, -Inf]
%!   y = x;
%!   y(1234) = bad;
%!   for f = {@f0_track, @f0_track_plain}
%!     msg = '';
%!     try
%!       f{1}(y, fs);
%!     catch err
%!       msg = err.message;
%!     end_try_catch
%!     assert(! isempty(strfind(msg, sprintf('X should be finite, but sample 1234 is %g', bad))), msg);
%!   end
%! end

%!test  # channels: the mix, one channel, and a warning where the mix cancels
%! randn('state', 9);
%! x = 0.5 * tone(190, 0.6);
%! noise = 0.5 * randn(size(x));
%! [~, f0, voiced] = f0_track([x, noise], fs, f0_options('channel', 1));
%! [~, f01, voiced1] = f0_track(x, fs);
%! assert(isequal(voiced, voiced1) && same(f0, f01));
%! [~, ~, voiced] = f0_track([noise, x], fs, f0_options('channel', 2));
%! assert(all(voiced));
%! lastwarn('');
%! [~, ~, voiced] = f0_track([x, -x], fs);
%! [msg, id] = lastwarn();
%! assert(id, 'f0_track:cancel');
%! assert(! any(voiced));
%! lastwarn('');
%! f0_track([x, 0.5 * x], fs);
%! assert(lastwarn(), '');
%!error <channel should be 'mix' or a channel number from 1 to 2> f0_track(zeros(2000, 2), 16000, f0_options('channel', 3))

%!test  # a WAV file: its mix or a channel, read as f0_track reads it
%! file = [tempname() '.wav'];
%! unwind_protect
%!   x = 0.5 * tone(190, 0.4);
%!   audiowrite(file, [x, 0.5 * x], fs);
%!   [y, rate] = audioread(file);
%!   [t, f0, voiced, d, s] = f0_wav(file);
%!   [t2, f02, voiced2] = f0_track(mean(y, 2), rate);
%!   assert([d.fs, d.duration], [fs, 0.4]);
%!   assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2));
%!   assert(all(voiced) && all(abs(f0 - 190) < 0.4));
%!   [~, f0, voiced] = f0_wav(file, f0_options('channel', 2));
%!   [~, f02, voiced2] = f0_track(y(:, 2), rate);
%!   assert(same(f0, f02) && isequal(voiced, voiced2));
%!   % Longer than the piece f0_wav reads at a time, by one sample.
%!   x = 0.3 * glide(@(t) 150 + 20 * sin(t), 2 ^ 20 / fs) + 1e-3 * randn(2 ^ 20, 1);
%!   audiowrite(file, [[x; 0.1], [0.5 * x; -0.2]], fs);
%!   [y, rate] = audioread(file);
%!   [~, f0, voiced, d, s] = f0_wav(file);
%!   [~, f02, voiced2, ~, s2] = f0_track(mean(y, 2), rate);
%!   assert(same(f0, f02) && isequal(voiced, voiced2) && same(s, s2) && d.duration == rows(y) / fs);
%!   % Every kind of sample f0_wav reads itself, and one it leaves to
%!   % audioread, as audioread gives them.
%!   x = x(1:fs);
%!   for bits = [8 16 24 32]
%!     audiowrite(file, [x, 0.5 * x], fs, 'BitsPerSample', bits);
%!     [y, rate] = audioread(file);
%!     [~, f0, voiced, ~, s] = f0_wav(file, f0_options('channel', 2));
%!     [~, f02, voiced2, ~, s2] = f0_track(y(:, 2), rate);
%!     assert(same(f0, f02) && isequal(voiced, voiced2) && same(s, s2), sprintf('%d bits', bits));
%!   end
%!   audiowrite(file, [x, -x], fs);
%!   lastwarn('');
%!   t = f0_wav(file);
%!   [~, id] = lastwarn();
%!   assert(id, 'f0_track:cancel');
%! unwind_protect_cleanup
%!   if exist(file, 'file')
%!     delete(file);
%!   end
%! end_unwind_protect

%!test  # CSV: every frame, read back to the same doubles
%! file = [tempname() '.csv'];
%! unwind_protect
%!   [t, f0, voiced, d] = f0_track([zeros(1000, 1); tone(123.4, 0.5)], fs);
%!   s = d.strength;
%!   f0_write(file, t, f0, voiced, s);
%!   fid = fopen(file);
%!   head = fgetl(fid);
%!   back = fscanf(fid, '%f,%f,%f,%f', [4, Inf])';
%!   fclose(fid);
%!   assert(head, 'time,f0,voiced,strength');
%!   assert(same(back(:, 1), t) && same(back(:, 2), f0) && same(back(:, 4), s));
%!   assert(isequal(back(:, 3), double(voiced)));
%! unwind_protect_cleanup
%!   if exist(file, 'file')
%!     delete(file);
%!   end
%! end_unwind_protect
%!error <should end in .csv or .PitchTier> f0_write('x.txt', 1, 100, true)
%!error <one element per frame> f0_write('x.csv', [1 2], 100, true)
