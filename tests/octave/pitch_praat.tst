## The worked example examples/pitch/ on spoken sentences made at test time
## by espeak-ng, at several voices and pitches, frame by frame against
## Praat's pitch (its autocorrelation method, run headless with
## support/praat_pitch.praat at the tracker's hop and Praat's pitch range).
## The tracker calls more than 85 % of Praat's voiced frames voiced; on the
## frames both call voiced, at most 2 % may be more than 20 % off Praat's
## f0; the module version equals the plain one bit for bit. It prints one
## line per sentence, and draws the first sentence's f0 against Praat's
## into pitch.png in the build folder.

%!shared sentences, run
%! addpath(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'examples', 'pitch'));
%! sentences = {  % espeak-ng voice, pitch (0 .. 99), words
%!   'en',    50, 'The quick brown fox jumps over the lazy dog, while seven wizards quietly hum.'
%!   'en',    15, 'A low voice reads the numbers one, two, three, four and five.'
%!   'en',    85, 'Is this the right way to the station, or should we turn left here?'
%!   'en+f3', 50, 'She sells sea shells by the sea shore on a bright summer morning.'
%!   'en+f4', 75, 'Every morning the birds sing loudly in the old oak tree.'
%!   'en-us', 40, 'We will meet again tomorrow evening at the usual place.'
%!   'en+m3', 60, 'Nobody knew where the missing letters had gone.'
%!   'de',    50, 'Guten Morgen, wie geht es dir heute? Das Wetter ist schoen.'};
%! % Each tool runs in the C locale, with its own file names in a folder
%! % of its own.
%! run = @(cmd) system(['LC_ALL=C LANG=C ' cmd]);

%!function s = ifelse_text (c, a, b)
%!  if c
%!    s = a;
%!  else
%!    s = b;
%!  end
%!endfunction

%!function draw_against_praat (t, f0, voiced, theirs, what)
%!  png = fullfile(getenv('LAGPRIMS_BINARY_DIR'), 'pitch.png');
%!  % As the demo draws: gnuplot writes the PNG without a display.
%!  warning('off', 'Octave:gnuplot-graphics');
%!  warning('off', 'print:nogs');
%!  graphics_toolkit('gnuplot');
%!  fig = figure('visible', 'off', 'defaultaxesfontsize', 5);
%!  unwind_protect
%!    p = theirs;
%!    p(p == 0) = NaN;
%!    plot(t, p, '-', 'color', [0.6 0.6 0.6], 'linewidth', 4);
%!    hold on;
%!    plot(t(voiced), f0(voiced), 'b.', 'markersize', 9);
%!    hold off;
%!    set(gca, 'xlim', [0, max(t) + 0.05], 'ylim', [50, 1.25 * max([f0; theirs])]);
%!    xlabel('time (s)');
%!    ylabel('f0 (Hz)');
%!    title(what);
%!    legend('Praat: To Pitch (autocorrelation)', 'examples/pitch: the lagprims modules', 'location', 'northeast');
%!    print(fig, png, '-dpngcairo', '-S1000,500');
%!  unwind_protect_cleanup
%!    close(fig);
%!  end_unwind_protect
%!  printf('Figure written to %s\n', png);
%!endfunction

%!test
%! % Praat's own pitch range, 75 to 500 Hz, and a floor of 60 for the low
%! % voice: with a floor of 60 Praat halves the f0 at the end of sentence
%! % 3, where its own frames after that jump back up to the tracker's.
%! % The tracker takes the setting its help gives for a low voice, fmin
%! % 50: at 60 it leaves some 14 % of this voice's frames unvoiced, and
%! % how many moves with espeak-ng's version.
%! floors = [75 60 75 75 75 75 75 75];
%! ours = [75 50 75 75 75 75 75 75];
%! work = tempname();
%! mkdir(work);
%! script = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'octave', 'support', 'praat_pitch.praat');
%! unwind_protect
%!   printf('\n%-6s %5s %7s %7s %7s %7s %7s %9s  %s\n', 'voice', 'pitch', 'frames', 'ours', ...
%!          'Praat', 'both', 'gross', 'cents', 'module vs plain');
%!   for i = 1:rows(sentences)
%!     [voice, pitch, words] = sentences{i, :};
%!     opts = f0_options('fmin', ours(i), 'fmax', 500);
%!     wav = fullfile(work, sprintf('s%d.wav', i));
%!     status = run(sprintf('espeak-ng -v %s -p %d -w "%s" "%s"', voice, pitch, wav, words));
%!     assert(status, 0, 'espeak-ng failed');
%!     [t, f0, voiced, d] = f0_wav(wav, opts);
%!     fs = d.fs;
%!     [hop, span] = f0_framing(fs, opts);
%!     step = hop / fs;
%!     % Praat's lines come on standard output, its messages on standard error.
%!     [status, out] = run(sprintf('praat --run "%s" "%s" %.17g %.17g %.17g', ...
%!                                 script, wav, step, floors(i), opts.fmax));
%!     assert(status, 0, 'praat failed');
%!     praat = sscanf(out, '%f %f', [2, Inf])';
%!     assert(rows(praat) > 10 && columns(praat) == 2, ['no pitch from praat: ' out]);
%!     % Praat's frame nearest each of ours: both step by the same hop.
%!     k = round((t - praat(1, 1)) / step) + 1;
%!     inside = k >= 1 & k <= rows(praat);
%!     assert(all(abs(t(inside) - praat(k(inside), 1)) <= step / 2 + 1e-9));
%!     theirs = zeros(size(t));
%!     theirs(inside) = praat(k(inside), 2);
%!     both = voiced & theirs > 0;
%!     ratio = f0(both) ./ theirs(both);
%!     gross = mean(abs(ratio - 1) > 0.2);
%!     cents = median(abs(1200 * log2(ratio)));
%!     % The same steps in plain Octave, on the same samples.
%!     [x, rate] = audioread(wav);
%!     [t2, f02, voiced2, d2] = f0_track_plain(x, rate, opts);
%!     differ = sum(f0 ~= f02);
%!     bits = isequal(typecast([t; f0; d.period; d.dip], 'uint64'), typecast([t2; f02; d2.period; d2.dip], 'uint64'));
%!     printf('%-6s %5d %7d %7d %7d %7d %6.2f%% %9.2f  voicing %s, f0 %s\n', voice, pitch, ...
%!            numel(t), sum(voiced), sum(theirs > 0), sum(both), 100 * gross, cents, ...
%!            ifelse_text(isequal(voiced, voiced2), 'identical', 'DIFFERENT'), ...
%!            ifelse_text(bits, 'identical to the bit', sprintf('%d frames differ', differ)));
%!     assert(sum(both) > 0.85 * sum(theirs > 0), 'too few frames voiced by both');
%!     assert(gross <= 0.02, sprintf('sentence %d: %.2f %% gross errors', i, 100 * gross));
%!     assert(isequal(voiced, voiced2) && bits, sprintf('sentence %d: module and plain differ', i));
%!     if i == 1
%!       draw_against_praat(t, f0, voiced, theirs, sprintf('f0 of an espeak-ng sentence (voice %s, pitch %d), frame by frame', voice, pitch));
%!     end
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(work, 's');
%! end_unwind_protect

%!test  # Praat reads f0_write's PitchTier back: the voiced frames' times and f0, the time domain
%! work = tempname();
%! mkdir(work);
%! unwind_protect
%!   wav = fullfile(work, 'tier.wav');
%!   assert(run(sprintf('espeak-ng -v en -w "%s" "Praat reads the points back."', wav)), 0, 'espeak-ng failed');
%!   [t, f0, voiced, d, s] = f0_wav(wav);
%!   for name = {'tier.PitchTier', 'tier.pitchtier'}
%!     tier = fullfile(work, name{1});
%!     f0_write(tier, t, f0, voiced, s, d.duration);
%!     script = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'octave', 'support', 'praat_pitchtier.praat');
%!     [status, out] = run(sprintf('praat --run "%s" "%s"', script, tier));
%!     assert(status, 0, ['praat failed: ' out]);
%!     back = sscanf(out, '%f');
%!     n = back(1);
%!     assert(n, sum(voiced));
%!     points = reshape(back(2:2 * n + 1), 2, n)';
%!     assert(points(:, 1), t(voiced), 1e-9);
%!     assert(points(:, 2), f0(voiced), 1e-6);
%!     assert(back(end - 1:end)', [0, d.duration], 1e-9);
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(work, 's');
%! end_unwind_protect
