## The corpus analysis of examples/corpus on espeak-ng speech made here:
## every engine and plan gives the serial bits, a recording cut into
## stretches gives exactly the frames of the whole (none lost or doubled at
## a seam, for a tracker with a cross-frame reach too), a result short of
## frames never comes back; bad files among good ones, a worker killed
## mid-run, a client killed mid-run and rerun, a job array's tasks. The
## cluster engine on real servers: corpus_cluster.sh.

%!function varargout = quiet(f)
%!  ## F's outputs, its warnings about bad files kept from the log.
%!  state = warning('off', 'f0_corpus:bad');
%!  unwind_protect
%!    [varargout{1:nargout}] = f();
%!  unwind_protect_cleanup
%!    warning(state);
%!  end_unwind_protect
%!endfunction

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
%!   assert(r.start, floor((0:numel(t) - 1)' * hop) + 1);
%!   ## Stretches start on frame starts on whole samples (the hop at
%!   ## 22050 Hz is 220.5 samples), each after the last one's first
%!   ## frames, and overlap by the samples a frame needs past a hop.
%!   S = r.stretches;
%!   assert(S(1, 1), 1);
%!   assert(S(2:end, 1) - 1, S(1:end - 1, 2) - (span - floor(hop)));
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
%! ## name, samples, channels, stretch (s), stretches expected, bits, status
%! cases = {'a_none.wav',   span - 1,          1, 1,              0,  16, 'too short for one frame'
%!          'b_one.wav',    span,              1, 1,              1,  16, 'ok'
%!          'c_fits.wav',   span + 9 * hop,    1, 10 * hop / fs,  1,  16, 'ok'
%!          'd_seam.wav',   span + 10 * hop,   1, 10 * hop / fs,  2,  16, 'ok'
%!          'e_stereo.wav', 3 * fs + 17,       2, 0.25,           12, 16, 'ok'
%!          'f_24bit.wav',  fs + 5,            2, 0.3,            4,  24, 'ok'
%!          'g_float.wav',  fs + 5,            1, 0.3,            4,  32, 'ok'
%!          'h_double.wav', fs + 5,            2, 0.3,            4,  64, 'ok'};
%! for i = 1:rows(cases)
%!   y = x(1:cases{i, 2});
%!   if cases{i, 3} == 2
%!     y = [y, -0.7 * y(end:-1:1)];
%!   end
%!   audiowrite(fullfile(d, cases{i, 1}), y, fs, 'BitsPerSample', cases{i, 6});
%! end
%! ## 8-bit PCM, unsigned.
%! audiowrite(fullfile(d, 'i_8bit.wav'), x(1:fs), fs, 'BitsPerSample', 8);
%! cases(end + 1, :) = {'i_8bit.wav', fs, 1, 0.3, 4, 8, 'ok'};
%! for i = 1:rows(cases)
%!   f = fullfile(d, cases{i, 1});
%!   r = quiet(@() f0_corpus(f, opts, 'stretch', cases{i, 4}));
%!   [t, f0, voiced] = f0_wav(f, opts);
%!   assert(r.status, cases{i, 7}, cases{i, 1});
%!   assert(rows(r.stretches), cases{i, 5}, cases{i, 1});
%!   assert(numel(r.t), max(0, floor((cases{i, 2} - span) / hop) + 1), cases{i, 1});
%!   assert_bits(r.t, t);
%!   assert_bits(r.f0, f0);
%!   assert(r.voiced, voiced);
%! end
%! ## The whole folder, in name order, on workers: the same as file by file.
%! all = quiet(@() f0_corpus(d, opts, 'stretch', 0.25, 'engine', 'parcellfun', 'workers', 2, 'chunk', 0.5));
%! assert({all.file}, strcat([d filesep()], cases(:, 1)'));
%! for i = 1:rows(cases)
%!   assert_same_corpus(all(i), quiet(@() f0_corpus(fullfile(d, cases{i, 1}), opts, 'stretch', 0.25)));
%! end

%!test  # a stretch that comes back short of frames is an error naming it
%! [files, info, pieces] = corpus_plan(speech, opts, 1, []);
%! job = struct('opts', opts, 'tracker', @f0_track, 'paths', {{}}, 'hash', false);
%! chunks = corpus_chunks(info, pieces, 3, 1, job);
%! out = cellfun(@corpus_chunk, chunks, 'UniformOutput', false);
%! run = struct('opts', opts, 'options', '', 'tracker', '', 'output', '', ...
%!              'done', struct('i', {}, 'entry', {}), 'previous', [], 'keep', true, 'progress', 0, ...
%!              'manifest', '');
%! sink = corpus_collect('open', files, info, pieces, chunks, run);
%! for j = 1:numel(chunks)
%!   sink = corpus_collect('chunk', sink, j, out{j});
%! end
%! assert_same_corpus(corpus_collect('close', sink), f0_corpus(speech, opts, 'stretch', 1));
%! bad = out{2};
%! bad.f0{1}(end) = [];
%! bad.voiced{1}(end) = [];
%! p = chunks{2}.rows(1, :);
%! [hop, span] = f0_framing(info(p(1)).fs, opts);
%! msg = sprintf('f0_corpus: %s, samples %d-%d: %d frames planned, %d came back', files{p(1)}, ...
%!               floor((p(2) - 1) * hop) + 1, ceil((p(2) + p(3) - 2) * hop) + span, p(3), p(3) - 1);
%! sink = corpus_collect('open', files, info, pieces, chunks, run);
%! fails_with(@() corpus_collect('chunk', sink, 2, bad), msg);

%!test  # every stretch in exactly one chunk, in order, whatever the chunk size
%! [files, info, pieces] = corpus_plan(speech, opts, 0.7, []);
%! job = struct('opts', opts, 'tracker', @f0_track, 'paths', {{}}, 'hash', false);
%! for seconds = {[], 1e-9, 1, 5, 1e9}
%!   for nslots = [1 8]
%!     chunks = corpus_chunks(info, pieces, seconds{1}, nslots, job);
%!     assert(vertcat(cellfun(@(c) c.pieces, chunks, 'UniformOutput', false){:}), (1:rows(pieces))');
%!   end
%! end
%! ## Left to itself, the chunks shrink as the work left does.
%! chunks = corpus_chunks(info, pieces, [], 2, job);
%! sec = cellfun(@(c) c.seconds, chunks);
%! assert(sec(1) > 2 * sec(end));

%!test  # stretches read their reach: the planning arithmetic, and a tracker whose frames see 3 neighbours
%! ## 100 frames in stretches of at most 30, reach 3: own frames, frames read, samples read.
%! hop = 10;
%! span = 35;
%! s = corpus_stretches(100, 30, hop, span, 3);
%! assert(s(:, 1:4), [1 25 1 28; 26 25 23 31; 51 25 48 31; 76 25 73 28]);
%! assert(s(:, 5:6), [(s(:, 3) - 1) * hop + 1, (s(:, 3) + s(:, 4) - 2) * hop + span]);
%! assert(corpus_stretches(20, 30, hop, span, 3), [1 20 1 20 1 (19 * hop + span)]);
%! ## A hop of 2.5 samples: stretches and reads start on the odd frames,
%! ## whose (k-1)*hop is whole, the last sample read rounded up.
%! s = corpus_stretches(100, 30, 2.5, span, 3);
%! assert(s(:, 1:4), [1 26 1 29; 27 26 23 33; 53 26 49 33; 79 22 75 26]);
%! assert(s(:, 5:6), [(s(:, 3) - 1) * 2.5 + 1, ceil((s(:, 3) + s(:, 4) - 2) * 2.5) + span]);
%! ## The stand-in tracker over stretches gives its bits on the whole file;
%! ## with its reach not read, the seams show.
%! long = fullfile(speech, 'long.wav');
%! [x, fs] = audioread(long);
%! [~, f0, voiced] = reach_track(x, fs, opts);
%! ## The stand-in's 3 frames come on top of the tracker's own reach.
%! [~, ~, ~, ~, own] = f0_framing(fs, opts);
%! for stretch = [0.05 0.7]
%!   r = f0_corpus(long, opts, 'stretch', stretch, 'tracker', @reach_track, 'reach', own + 3, ...
%!                 'engine', 'parcellfun', 'workers', 2);
%!   assert_bits(r.f0, f0);
%!   assert(r.voiced, voiced);
%! end
%! r = f0_corpus(long, opts, 'stretch', 0.7, 'tracker', @reach_track, 'reach', 0);
%! assert(! isequal(r.f0, f0));

%!test  # bad files among good ones: each reported with its reason, the good ones complete; strict makes them errors
%! d = fullfile(dir, 'bad');
%! out = fullfile(dir, 'bad_out');
%! mkdir(d);
%! copyfile(fullfile(speech, 's1.wav'), d);
%! copyfile(fullfile(speech, 's2.wav'), d);
%! bytes = fileread(fullfile(speech, 's3.wav'));
%! write = @(name, b) fwrite(fopen(fullfile(d, name), 'w'), b) + fclose('all');
%! write('hdr.wav', bytes(1:40));                                   % the header cut short
%! write('text.wav', 'not audio at all, but named .wav');
%! write('random.wav', char(randi(255, 1, 5000)));
%! write('empty.wav', '');
%! write('cut.wav', bytes(1:44 + 2 * round(0.6 * (numel(bytes) - 44) / 2)));   % 60 % of the samples
%! audiowrite(fullfile(d, 'short.wav'), zeros(100, 1), 22050);
%! [res, ~, bad] = quiet(@() f0_corpus(d, opts, 'engine', 'parcellfun', 'workers', 2, 'stretch', 1, 'output', out));
%! [~, names] = cellfun(@fileparts, {res.file}, 'UniformOutput', false);
%! expect = {'cut', 'truncated'; 'empty', 'empty'; 'hdr', 'not a WAV'; 'random', 'not a WAV'
%!           's1', 'ok'; 's2', 'ok'; 'short', 'too short for one frame'; 'text', 'not a WAV'};
%! assert(names, expect(:, 1)');
%! assert({res.status}, expect(:, 2)');
%! assert(regexp(res(1).reason, '^the header says \d+ samples, the file holds \d+$'), 1);
%! assert(sort({bad.file}), sort({res(! strncmp({res.status}, 'ok', 2) & ! strcmp({res.status}, 'truncated')).file}));
%! for i = [1 5 6]
%!   [t, f0, voiced] = f0_wav(res(i).file, opts);
%!   assert(numel(t) > 0);
%!   assert_bits(res(i).f0, f0);
%!   assert(res(i).voiced, voiced);
%! end
%! ## Every file in the manifest with its status; a .mat for those analysed.
%! e = corpus_manifest('read', out);
%! assert(sort({e.file}), sort({res.file}));
%! [~, at] = ismember({res.file}, {e.file});
%! assert({e(at).status}, {res.status});
%! assert([e(at).frames], arrayfun(@(r) numel(r.f0), res));
%! m = load(fullfile(out, 's1.mat'));
%! assert_bits(m.f0, res(5).f0);
%! assert(strncmp(m.hash, 'md5:', 4) && strcmp(m.hash, e(at(5)).hash));
%! fails_with(@() f0_corpus(d, opts, 'strict', true), ...
%!            sprintf('f0_corpus: %s: truncated (%s)', res(1).file, res(1).reason));

%!test  # a local worker killed mid-run: only its chunk runs again, no process left behind
%! setenv('CORPUS_TEST_PAUSE', '0.15');
%! me = getpid();
%! ## One of this process's forked workers killed after 1 s.
%! system(sprintf('sh %s %d 1 > /dev/null 2>&1 &', ...
%!                fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'octave', 'support', 'kill_worker.sh'), me));
%! lastwarn('');
%! tic;
%! res = f0_corpus(speech, opts, 'stretch', 0.5, 'chunk', 0.5, 'engine', 'parcellfun', ...
%!                 'workers', 3, 'tracker', @slow_track);
%! took = toc;
%! [msg, id] = lastwarn();
%! assert(id, 'f0_corpus:lostworker');
%! printf('worker killed: "%s"; done in %.1f s\n', msg, took);
%! ref = f0_corpus(speech, opts, 'stretch', 0.5);
%! for i = 1:numel(ref)
%!   assert_bits(res(i).f0, ref(i).f0);
%!   assert(res(i).voiced, ref(i).voiced);
%! end
%! [~, left] = system(sprintf('ps --ppid %d -o pid=,comm= | grep -v -w -e ps -e sh', me));
%! assert(strtrim(left), '');

%!test  # the client held up while each worker finishes two small results: none waits for its limit
%! ## Five stretches of one file, one chunk each, on two workers: each gets
%! ## two at once; the client is stopped while they work, so both results
%! ## are ready when it reads. Small results fit in its stream's buffer
%! ## together, where a worker writing both would hide the second from
%! ## select until the worker's time limit.
%! setenv('CORPUS_TEST_PAUSE', '0.4');
%! me = getpid();
%! system(sprintf(['(for t in $(seq 200); do [ $(ps --ppid %d -o comm= | grep -c octave) -ge 2 ] && break; ' ...
%!                 'sleep 0.05; done; sleep 0.3; kill -STOP %d; sleep 3; kill -CONT %d) > /dev/null 2>&1 &'], ...
%!                me, me, me));
%! one = fullfile(speech, 's1.wav');
%! plan = {'stretch', audioinfo(one).Duration / 5, 'chunk', 1e-9};
%! lastwarn('');
%! tic;
%! res = f0_corpus(one, opts, plan{:}, 'engine', 'parcellfun', 'workers', 2, 'tracker', @slow_track, ...
%!                 'timeout', 20);
%! took = toc;
%! [msg, id] = lastwarn();
%! assert(! strncmp(id, 'f0_corpus:lost', 14), msg);
%! printf('client held up 3 s: every result taken in %.1f s\n', took);
%! assert_same_corpus(res, f0_corpus(one, opts, plan{:}));

%!test  # a client killed mid-run, then run again: only what was missing is analysed
%! out = fullfile(dir, 'resume_out');
%! src = getenv('LAGPRIMS_SOURCE_DIR');
%! code = sprintf(['addpath(''%s'', ''%s'', ''%s'', ''%s''); setenv(''CORPUS_TEST_PAUSE'', ''0.3''); ' ...
%!                 'f0_corpus(''%s'', [], ''stretch'', 1, ''output'', ''%s'', ''tracker'', @slow_track);'], ...
%!                getenv('LAGPRIMS_TOOLBOX'), fullfile(src, 'examples', 'pitch'), ...
%!                fullfile(src, 'examples', 'corpus'), fullfile(src, 'tests', 'octave', 'support'), speech, out);
%! [~, pid] = system(sprintf('exec octave-cli --norc --no-history --quiet --eval "%s" > /dev/null 2>&1 & echo $!', code));
%! pid = str2double(pid);
%! unwind_protect
%!   ## Killed once two files are done.
%!   for t = 1:600
%!     if numel(corpus_manifest('read', out)) >= 2
%!       break;
%!     end
%!     pause(0.05);
%!   end
%! unwind_protect_cleanup
%!   kill(pid, 9);
%!   waitpid(pid);
%! end_unwind_protect
%! before = corpus_manifest('read', out);
%! assert(numel(before) >= 2 && numel(before) < 6, sprintf('%d files done before the kill', numel(before)));
%! report = evalc('res = f0_corpus(speech, [], ''stretch'', 1, ''output'', out, ''verbose'', true, ''tracker'', @slow_track);');
%! assert(! isempty(strfind(report, sprintf('6 files (%d done before)', numel(before)))), report);
%! lines = strsplit(strtrim(fileread(fullfile(out, 'manifest.tsv'))), "\n");
%! assert(numel(lines), 1 + 6);            % each file analysed once
%! assert_same_corpus(res, f0_corpus(speech, [], 'stretch', 1));

%!test  # a job array's tasks, each its share into one folder; then the whole found done
%! out = fullfile(dir, 'array_out');
%! script = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'examples', 'corpus', 'slurm_array.sh');
%! for task = 1:4
%!   [status, msg] = system(sprintf(['SLURM_ARRAY_TASK_ID=%d SLURM_ARRAY_TASK_COUNT=4 SLURM_CPUS_PER_TASK=2 ' ...
%!                                   'LAGPRIMS_TOOLBOX=%s timeout 120 sh %s %s %s 2>&1'], ...
%!                                  task, getenv('LAGPRIMS_TOOLBOX'), script, speech, out));
%!   assert(status, 0, msg);
%! end
%! assert(numel(glob(fullfile(out, 'manifest_task*of4.tsv'))), 4);
%! report = evalc('res = f0_corpus(speech, [], ''output'', out, ''verbose'', true);');
%! assert(! isempty(strfind(report, '6 files (6 done before)')), report);
%! assert_same_corpus(res, f0_corpus(speech, []));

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
