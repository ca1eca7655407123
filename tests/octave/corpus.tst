## The corpus analysis of examples/corpus on espeak-ng speech made here:
## every engine and plan gives the serial bits, a recording cut into
## stretches gives exactly the frames of the whole (none lost or doubled at
## a seam), and a result short of frames never comes back. The cluster
## engine on real servers: corpus_cluster.sh.

%!function fails_with(f, message)
%!  msg = '';
%!  try
%!    f();
%!  catch err
%!    msg = err.message;
%!  end_try_catch
%!  assert(msg, message);
%!endfunction

%!shared dir, speech, opts
%! src = getenv('LAGPRIMS_SOURCE_DIR');
%! addpath(fullfile(src, 'examples', 'pitch'), fullfile(src, 'examples', 'corpus'));
%! pkg('load', 'parallel');
%! dir = tempname();
%! speech = fullfile(dir, 'speech');
%! [status, out] = system(sprintf('bash %s %s 1 2>&1', ...
%!                        fullfile(src, 'tests', 'octave', 'support', 'make_corpus.sh'), speech));
%! assert(status, 0, out);
%! opts = f0_options();

%!test  # parcellfun on 2 and 4 workers, chunks of a few stretches: the serial bits
%! plan = {'stretch', 1, 'chunk', 2};
%! ref = f0_corpus(speech, opts, plan{:});
%! assert({ref.file}, strcat([speech filesep()], {'long.wav', 's1.wav', 's2.wav', 's3.wav', 's4.wav', 's5.wav'}));
%! for workers = [2 4]
%!   res = f0_corpus(speech, opts, plan{:}, 'engine', 'parcellfun', 'workers', workers);
%!   assert_same_corpus(res, ref);
%! end
%! ## One chunk per stretch, and one chunk for everything, change nothing.
%! assert_same_corpus(f0_corpus(speech, opts, plan{:}, 'engine', 'parcellfun', 'workers', 3, 'chunk', 1e-9), ref);
%! assert_same_corpus(f0_corpus(speech, opts, plan{:}, 'engine', 'parcellfun', 'workers', 3, 'chunk', 1e9), ref);
%! printf('%d files, %d frames, %d voiced: parcellfun gives the serial bits\n', numel(ref), ...
%!        sum(arrayfun(@(r) numel(r.t), ref)), sum(arrayfun(@(r) sum(r.voiced), ref)));

%!test  # stretches of the long recording: exactly the frames of the whole, seams included
%! long = fullfile(speech, 'long.wav');
%! [t, f0, voiced] = f0_wav(long, opts);
%! info = audioinfo(long);
%! [hop, span] = f0_framing(info.SampleRate, opts);
%! for stretch = [0.05 0.5 1.3 7 1e6]
%!   r = f0_corpus(long, opts, 'stretch', stretch, 'engine', 'parcellfun', 'workers', 2);
%!   assert_bits(r.t, t);
%!   assert_bits(r.f0, f0);
%!   assert(r.voiced, voiced);
%!   assert(r.start, (0:numel(t) - 1)' * hop + 1);
%!   ## Stretches start on frame starts, each after the last one's first
%!   ## frames, and overlap by the span - hop samples a frame needs.
%!   S = r.stretches;
%!   assert(S(1, 1), 1);
%!   assert(S(2:end, 1) - 1, S(1:end - 1, 2) - (span - hop));
%!   assert(mod(S(:, 1) - 1, hop), zeros(rows(S), 1));
%!   assert(S(end, 2) <= info.TotalSamples);
%!   assert(diff([0; find(diff(r.stretch)); numel(r.stretch)])' <= max(1, floor(stretch * info.SampleRate / hop)));
%!   assert(r.stretch, sort(r.stretch));
%! end

%!test  # short, even and stereo files: the table of plans
%! fs = 16000;
%! [hop, span] = f0_framing(fs, opts);
%! x = 0.5 * sin(2 * pi * 150 * (0:4 * fs - 1)' / fs) .* (1 + 0.3 * sin(2 * pi * 3 * (0:4 * fs - 1)' / fs));
%! d = fullfile(dir, 'cases');
%! mkdir(d);
%! ## name, samples, channels, stretch (s), stretches expected
%! cases = {'a_none.wav',   span - 1,          1, 1,              1
%!          'b_one.wav',    span,              1, 1,              1
%!          'c_fits.wav',   span + 9 * hop,    1, 10 * hop / fs,  1
%!          'd_seam.wav',   span + 10 * hop,   1, 10 * hop / fs,  2
%!          'e_stereo.wav', 3 * fs + 17,       2, 0.25,           12};
%! for i = 1:rows(cases)
%!   y = x(1:cases{i, 2});
%!   if cases{i, 3} == 2
%!     y = [y, -0.7 * y(end:-1:1)];
%!   end
%!   audiowrite(fullfile(d, cases{i, 1}), y, fs);
%! end
%! for i = 1:rows(cases)
%!   f = fullfile(d, cases{i, 1});
%!   r = f0_corpus(f, opts, 'stretch', cases{i, 4});
%!   [t, f0, voiced] = f0_wav(f, opts);
%!   assert(rows(r.stretches), cases{i, 5}, cases{i, 1});
%!   assert(numel(r.t), max(0, floor((cases{i, 2} - span) / hop) + 1), cases{i, 1});
%!   assert_bits(r.t, t);
%!   assert_bits(r.f0, f0);
%!   assert(r.voiced, voiced);
%! end
%! ## The whole folder, in name order, on workers: the same as file by file.
%! all = f0_corpus(d, opts, 'stretch', 0.25, 'engine', 'parcellfun', 'workers', 2, 'chunk', 0.5);
%! assert({all.file}, strcat([d filesep()], cases(:, 1)'));
%! for i = 1:rows(cases)
%!   assert_same_corpus(all(i), f0_corpus(fullfile(d, cases{i, 1}), opts, 'stretch', 0.25));
%! end

%!test  # a stretch that comes back short of frames is an error naming it
%! [files, fs, pieces] = corpus_plan(speech, opts, 1);
%! chunks = corpus_chunks(files, fs, pieces, opts, 3, 1, {});
%! out = cellfun(@corpus_chunk, chunks, 'UniformOutput', false);
%! res = corpus_assemble(files, fs, pieces, chunks, out);
%! assert_same_corpus(res, f0_corpus(speech, opts, 'stretch', 1));
%! bad = out;
%! bad{2}.t{1}(end) = [];
%! bad{2}.f0{1}(end) = [];
%! bad{2}.voiced{1}(end) = [];
%! p = chunks{2}.pieces(1);
%! msg = sprintf('f0_corpus: %s, samples %d-%d: %d frames planned, %d came back', ...
%!               files{pieces(p, 1)}, pieces(p, 2), pieces(p, 3), pieces(p, 5), pieces(p, 5) - 1);
%! fails_with(@() corpus_assemble(files, fs, pieces, chunks, bad), msg);
%! fails_with(@() corpus_assemble(files, fs, pieces, chunks, out(1:end - 1)), ...
%!                sprintf('f0_corpus: %d chunks sent, %d results came back', numel(chunks), numel(chunks) - 1));

%!test  # every stretch in exactly one chunk, in order, whatever the chunk size
%! [files, fs, pieces] = corpus_plan(speech, opts, 0.7);
%! for seconds = {[], 1e-9, 1, 5, 1e9}
%!   for nslots = [1 8]
%!     chunks = corpus_chunks(files, fs, pieces, opts, seconds{1}, nslots, {});
%!     assert(vertcat(cellfun(@(c) c.pieces, chunks, 'UniformOutput', false){:}), (1:rows(pieces))');
%!   end
%! end

%!error <f0_corpus: engine should be 'serial', 'parcellfun' or 'cluster'>
%! f0_corpus(speech, [], 'engine', 'threads');
%!error <f0_corpus: the cluster engine needs 'hosts'>
%! f0_corpus(speech, [], 'engine', 'cluster');
%!error <f0_corpus: unknown option 'workres'>
%! f0_corpus(speech, [], 'workres', 2);
%!error <f0_corpus: no such file or folder: >
%! f0_corpus(fullfile(dir, 'absent'), []);
%!error <f0_corpus: no WAV files in the sources>
%! mkdir(fullfile(dir, 'empty'));
%! f0_corpus(fullfile(dir, 'empty'), []);

%!test  # (last) the speech made for these tests goes
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(dir, 's');
