## The worked example examples/pitch/: framing, the steps on signals whose
## answer is known, and the module version against the plain one, bit for
## bit. The comparison with Praat on spoken sentences is pitch_praat.tst.

%!shared fs, tone, same
%! addpath(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'examples', 'pitch'));
%! fs = 16000;
%! tone = @(f, seconds) sin(2 * pi * f * (0:round(seconds * fs) - 1)' / fs) ...
%!                      + 0.3 * sin(4 * pi * f * (0:round(seconds * fs) - 1)' / fs + 1);
%! same = @(a, b) isequal(size(a), size(b)) && isequal(typecast(a(:), 'uint64'), typecast(b(:), 'uint64'));

%!test  # defaults and overrides
%! o = f0_options();
%! assert([o.window, o.hop, o.fmin, o.fmax, o.threshold, o.silence], [0.03, 0.01, 75, 500, 0.2, -50]);
%! o = f0_options('fmax', 800, 'hop', 0.005);
%! assert([o.fmax, o.hop, o.window], [800, 0.005, 0.03]);
%!error <no option named wndow> f0_options('wndow', 0.02)
%!error <in pairs> f0_options('hop')

%!test  # framing in samples, and the number of frames
%! cases = {  % fs, window, hop, fmin, fmax -> hop, span, win, lags
%!   16000, 0.03, 0.01, 75, 500, 160, 480 + 214 + 1, 480, [32 214]
%!   22050, 0.03, 0.01, 75, 500, 221, 663 + 294 + 1, 663, [44 294]
%!   44100, 0.025, 0.01, 100, 400, 441, 1103 + 441 + 1, 1103, [110 441]
%!    8000, 0.04, 0.015, 60, 300, 120, 320 + 134 + 1, 320, [26 134]};
%! for i = 1:rows(cases)
%!   [f, w, hp, lo, hi] = cases{i, 1:5};
%!   [hop, span, win, lags] = f0_framing(f, f0_options('window', w, 'hop', hp, 'fmin', lo, 'fmax', hi));
%!   assert({hop, span, win, lags}, cases(i, 6:9));
%! end
%! o = f0_options();
%! [hop, span] = f0_framing(fs, o);
%! for L = [0, span - 1, span, span + hop - 1, span + hop, 5 * span]
%!   t = f0_track(zeros(L, 1), fs, o);
%!   assert(numel(t), max(0, floor((L - span) / hop) + 1));
%! end
%! t = f0_track(zeros(span + 2 * hop, 1), fs, o);
%! assert(t, ((0:2)' * hop + (span - 1) / 2) / fs);

%!test  # tones: every frame voiced, at the tone's f0, module and plain alike
%! for f = [80 123.4 200 310 480]
%!   x = tone(f, 0.5);
%!   [t, f0, voiced, d] = f0_track(x, fs);
%!   [t2, f02, voiced2, d2] = f0_track_plain(x, fs);
%!   assert(all(voiced), sprintf('%g Hz', f));
%!   assert(abs(f0 - f) < 0.002 * f, sprintf('%g Hz', f));
%!   assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2), sprintf('%g Hz', f));
%!   assert(same(d.period, d2.period) && same(d.dip, d2.dip) && same(d.power, d2.power));
%! end

%!test  # frames of exact zeros after loud frames are silent: no residue, no dip, f0 0
%! x = [10 * tone(150, 0.4); zeros(0.3 * fs, 1); 0.5 * tone(220, 0.3)];
%! [t, f0, voiced, d] = f0_track(x, fs);
%! [hop, span] = f0_framing(fs, f0_options());
%! quiet = (0:numel(t) - 1)' * hop >= 0.4 * fs & (0:numel(t) - 1)' * hop + span <= 0.7 * fs;
%! assert(sum(quiet) > 10);
%! assert(all(d.power(quiet) == 0) && all(d.dip(quiet) == 1));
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

%!test  # quiet and aperiodic frames are unvoiced: below the silence level, and noise without a dip
%! x = 10 ^ (-60 / 20) * tone(200, 0.3);
%! [~, f0, voiced, d] = f0_track(x, fs);
%! assert(! any(voiced) && all(f0 == 0) && all(d.dip < 0.2));
%! [~, ~, voiced] = f0_track(x, fs, f0_options('silence', -80));
%! assert(all(voiced));
%! randn('state', 3);
%! x = 0.1 * randn(fs, 1);
%! [~, f0, voiced, d] = f0_track(x, fs);
%! [~, f02, voiced2] = f0_track_plain(x, fs);
%! assert(mean(voiced) < 0.02 && isequal(voiced, voiced2) && same(f0, f02));
%! assert(all(d.dip(! voiced) >= 0.2 | d.power(! voiced) <= 1e-5));

%!test  # a frame's results do not depend on where it sits: cut signals, groups of frames
%! randn('state', 5);
%! x = [tone(140, 0.5) .* linspace(0.2, 1, 0.5 * fs)'; 0.3 * tone(260, 0.5)] + 0.01 * randn(fs, 1);
%! o = f0_options();
%! [hop, span] = f0_framing(fs, o);
%! [t, f0, voiced, d] = f0_track(x, fs, o);
%! for k = [2 17 40]
%!   [~, f0k, voicedk, dk] = f0_track(x((k - 1) * hop + 1:end), fs, o);
%!   assert(same(f0k, f0(k:end)) && isequal(voicedk, voiced(k:end)) && same(dk.dip, d.dip(k:end)));
%! end
%! for budget = [1, 3000, 20000]
%!   [~, f0b, ~, db] = f0_track(x, fs, f0_options('budget', budget));
%!   [~, f0p, ~, dp] = f0_track_plain(x, fs, f0_options('budget', budget));
%!   assert(same(f0b, f0) && same(db.period, d.period) && same(f0p, f0) && same(dp.power, d.power));
%! end

%!test  # a window and hop without a large common divisor, and a row vector
%! x = tone(170, 0.4)';
%! o = f0_options('window', 0.0251, 'hop', 0.0077);
%! [hop, ~, win] = f0_framing(fs, o);
%! assert(gcd(hop, win), 1);
%! [t, f0, voiced] = f0_track(x, fs, o);
%! [t2, f02, voiced2] = f0_track_plain(x, fs, o);
%! assert(all(voiced) && all(abs(f0 - 170) < 0.5));
%! assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2));

%!test  # a WAV file: its mono mix-down, read as f0_track reads it
%! file = [tempname() '.wav'];
%! unwind_protect
%!   x = 0.5 * tone(190, 0.4);
%!   audiowrite(file, [x, 0.5 * x], fs);
%!   [y, rate] = audioread(file);
%!   [t, f0, voiced, d] = f0_wav(file);
%!   [t2, f02, voiced2] = f0_track(mean(y, 2), rate);
%!   assert(d.fs, fs);
%!   assert(same(t, t2) && same(f0, f02) && isequal(voiced, voiced2));
%!   assert(all(voiced) && all(abs(f0 - 190) < 0.4));
%! unwind_protect_cleanup
%!   if exist(file, 'file')
%!     delete(file);
%!   end
%! end_unwind_protect
