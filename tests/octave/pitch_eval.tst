## The pitch example (examples/pitch) against Praat's To Pitch (ac) and
## (cc), run headless in the same test, on all frames of a small set of
## real recordings from Debian packages and of espeak-ng speech degraded
## with sox (bench/pitch_eval: the quick set of pitch_eval_materials), of
## speech with a known f0 and of glides.  The goals come from one table,
## pitch_eval_goals: an enforced goal fails the test when missed, except
## the shortfalls listed there, which fail it only when they grow; every
## goal is printed, met or missed, with the whole table.
## First the measures themselves on small cases whose answer is known.

%!shared here
%! here = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'bench', 'pitch_eval');
%! addpath(here);

%!test
%! % Eight frames: a hit, a miss, a gross error each way (30 % sharp, an
%! % octave down), a false voicing and a fine error of 201 against 200 Hz.
%! ref  = [0 100 100 100 100   0 0 200];
%! cand = [0 100   0 130  50 100 0 201];
%! s = pitch_eval_score(ref, cand);
%! assert([s.frames s.refv s.candv s.both s.gross s.miss s.false], [8 5 5 4 2 1 1]);
%! r = pitch_eval_rates(s);
%! assert([r.miss r.false r.vde r.gpe r.ffe], [1/5 1/3 2/8 2/4 4/8], 1e-15);
%! assert(r.fine, 600 * log2(201 / 200), 1e-12);
%! % Counts add up over the files of a material; nothing to divide by is NaN.
%! s2 = pitch_eval_score(ref, cand, s);
%! assert([s2.frames s2.gross numel(s2.cents)], [16 4 4]);
%! r0 = pitch_eval_rates(pitch_eval_score([0 0], [0 0]));
%! assert(all(isnan([r0.miss r0.gpe r0.fine])) && all([r0.vde r0.ffe] == 0));

%!test
%! % A track read off at other times: the nearest frame's voicing, the f0
%! % between two voiced frames on a log scale, nothing beyond half a step.
%! t = (0:0.01:0.1)';
%! f0 = 100 * ones(11, 1);
%! f0(6) = 0;
%! f0(11) = 400;
%! g = [0.004; 0.046; 0.056; 0.095; 0.104; 0.1049; 0.106; -0.006];
%! got = pitch_eval_ongrid(t, f0, g);
%! assert(got(1:3)', [100 0 100], 1e-12);
%! assert(got(4), 200, 1e-9);
%! assert(got(5:6)', [400 400]);
%! assert(got(7:8)', [0 0]);

%!test
%! % The glide's offset: a track of the known f0 read 2 ms late and 5 cents
%! % sharp gives 2 ms back, the sharpness cancelling between up and down.
%! [~, glide] = pitch_eval_glide();
%! t = (0.005:0.01:4.995)';
%! f0 = zeros(size(t));
%! for s = glide.seg'
%!   in = t >= s(1) & t <= s(2);
%!   f0(in) = s(3) * 2 .^ (s(4) * (t(in) - 0.002 - s(1)) + 5 / 1200);
%! end
%! [d, cents, used] = pitch_eval_offset(t, f0, glide);
%! assert(d, 0.002, 1e-9);
%! assert(cents, 5, 1e-6);
%! assert(used > 300);

%!test
%! % Praat's frames moved onto other frame times: within a quarter of a
%! % sample of them, whatever the phase asked for, and on the file's clock
%! % (the f0 of the glide where it was).
%! cache = tempname();
%! mkdir(cache);
%! unwind_protect
%!   [file, glide] = pitch_eval_glide(cache, 16000);
%!   own = pitch_eval_praat({file}, 'ac', 0.01, 75, 500, cache){1};
%!   for first = own(1, 1) + [0, 0.0013, 0.005, 0.0097]
%!     moved = pitch_eval_praat_at({file}, first, 'ac', 0.01, 75, 500, cache){1};
%!     miss = mod(moved(1, 1) - first, 0.01);
%!     assert(min(miss, 0.01 - miss) <= 0.25 / 16000 + 1e-9);
%!     assert(abs(pitch_eval_offset(moved(:, 1), moved(:, 2), glide)) < 0.25e-3);
%!   end
%!   % At 22050 Hz a step is 220.5 samples, and no pad of whole samples at
%!   % both ends adds exactly one: sounds whose length, with the zeros that
%!   % move the frames, falls on a boundary of Praat's frame count (window
%!   % 0.06 s at floor 50, 1323 samples) and a sample either side.
%!   fs = 22050;
%!   x = audioread(pitch_eval_glide(cache, fs));
%!   tail = 26;
%!   at = rows(x) - mod(rows(x) + tail - 1323, 441);
%!   files = arrayfun(@(d) fullfile(cache, sprintf('cut%d.wav', d)), -1:1, 'UniformOutput', false);
%!   for i = 1:3
%!     audiowrite(files{i}, x(1:at + i - 2), fs, 'BitsPerSample', 16);
%!   end
%!   first = cellfun(@(f) f(1, 1), pitch_eval_praat(files, 'ac', 0.01, 50, 500, cache)) + tail / 2 / fs;
%!   moved = pitch_eval_praat_at(files, first, 'ac', 0.01, 50, 500, cache);
%!   for i = 1:3
%!     miss = mod(moved{i}(1, 1) - first(i), 0.01);
%!     assert(min(miss, 0.01 - miss) <= 0.25 / fs + 1e-9, files{i});
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(cache, 's');
%! end_unwind_protect

%!test
%! cache = tempname();
%! mkdir(cache);
%! unwind_protect
%!   pitchdir = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'examples', 'pitch');
%!   r = pitch_eval_run(pitchdir, getenv('LAGPRIMS_TOOLBOX'), 'quick', cache);
%!   pitch_eval_print(r, 'examples/pitch');
%!   assert(r.failures, 0, 'the tracker failed on some files');
%!   % The measurement itself: every material has frames; Praat ac is the
%!   % reference on clean speech; on the known f0 one of Praat's methods
%!   % has no gross errors and one is within a few cents, and on the glides
%!   % Praat ac's frame times are centred (the clocks of the tracks and of
%!   % the known f0 agree).
%!   for m = r.materials
%!     assert(m.tracker.frames > 100 && m.tracker.refv > 50, m.name);
%!     if strcmp(m.kind, 'clean')
%!       assert(m.ac.ffe, 0, m.name);
%!     end
%!     if strcmp(m.kind, 'truth')
%!       assert(min(m.ac.gpe, m.cc.gpe) <= 0.01 && min(m.ac.fine, m.cc.fine) < 5, m.name);
%!     end
%!   end
%!   ac = r.offsets(strcmp({r.offsets.who}, 'praat ac'));
%!   assert(numel(ac) >= 2 && all(abs([ac.offset]) < 0.25e-3));
%!   goals = pitch_eval_goals(r);
%!   missed = goals(~([goals.value] <= [goals.allowed]) & [goals.enforced]);
%!   for g = missed
%!     printf('enforced goal missed: %s on %s: %g > %g (allowed %g)\n', g.goal, g.material, ...
%!            g.value, g.bound, g.allowed);
%!   end
%!   assert(isempty(missed), '%d enforced goals missed', numel(missed));
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(cache, 's');
%! end_unwind_protect
