function r = pitch_eval_run(pitchdir, moduledir, set, cache, select)
%PITCH_EVAL_RUN  A pitch tracker against Praat on the evaluation's speech.
%   R = PITCH_EVAL_RUN(PITCHDIR, MODULEDIR, SET, CACHE, SELECT) puts the
%   pitch example of the folder PITCHDIR (its F0_OPTIONS and F0_WAV) and the
%   module files of MODULEDIR on the path, makes or finds the speech of
%   SET ('quick' or 'full', PITCH_EVAL_MATERIALS) in CACHE, and measures,
%   on every material whose name matches the regular expression SELECT
%   (default: all), the tracker and Praat's To Pitch (ac) and (cc) with the
%   same time step (the tracker's hop), floor and ceiling.
%
%   The reference is Praat ac on the clean file (for a degraded file, on
%   the clean one it was made from); on speech with a known f0 it is the
%   known contour over the frames Praat ac finds voiced in the source, and
%   on the synthetic utterances the known voicing and f0 (PITCH_EVAL_KNOWN;
%   frames near a segment's edge left out).  All other frames count.  The tracker runs first; every Praat
%   run, the reference's too, is then moved onto the tracker's frame times
%   (PITCH_EVAL_PRAAT_AT), and every track is read off at the reference's
%   frames (PITCH_EVAL_ONGRID), on Praat's clock: the tracker's times, with
%   sample 1 at time 0, move by half a sample.
%
%   R.materials(k): name, kind, level, fmin, fmax, and tracker, ac, cc:
%   PITCH_EVAL_SCORE's counts with PITCH_EVAL_RATES' fields added, and
%   voiced (the frames each calls voiced of its own frames); filegross,
%   the tracker's gross error rate on each file; outside, the frames the
%   tracker calls voiced with an f0 outside [fmin, fmax].
%   R.offsets: one row per glide run (PITCH_EVAL_GLIDE): who ('tracker',
%   'praat ac', 'praat cc'), fs, fmin, offset (s) and rms cents.
%   R.seconds: the audio measured; R.tracker_seconds: the tracker's time
%   (F0_TRACK on the samples, reading excluded); R.failures: the files on
%   which the tracker failed (each counts as giving no frame, and is said).
  if nargin < 5 || isempty(select)
    select = '.';
  end
  addpath(make_absolute_filename(moduledir));
  addpath(make_absolute_filename(pitchdir));
  if ~exist(cache, 'dir')
    mkdir(cache);
  end
  materials = pitch_eval_materials(cache, set);
  keep = ~cellfun(@isempty, regexp({materials.name}, select, 'once'));
  materials = materials(keep);
  r.materials = struct([]);
  tracker_time([]);
  r.seconds = 0;
  r.tracker_seconds = 0;
  for m = materials
    opts = f0_options('fmin', m.fmin, 'fmax', m.fmax);
    step = opts.hop;
    files = {m.items.file};
    n = numel(files);
    % The tracker first: Praat's frames go where its frames are.
    track = cell(1, n);
    first = NaN(1, n);
    for i = 1:n
      [t, f0, fs] = run_tracker(files{i}, opts);
      track{i} = [t + 0.5 / fs, f0];
      if ~isempty(t)
        first(i) = track{i}(1, 1);
      end
      r.seconds += audioinfo(files{i}).Duration;
    end
    ac = pitch_eval_praat_at(files, first, 'ac', step, m.fmin, m.fmax, cache);
    cc = pitch_eval_praat_at(files, first, 'cc', step, m.fmin, m.fmax, cache);
    if strcmp(m.kind, 'truth')
      known = cellfun(@load, {m.items.truth}, 'UniformOutput', false);
      known = [known{:}];
      if isfield(known, 'seg')
        % Synthetic: the frames are the tracker's (Praat ac's moved there).
        ref = ac;
      else
        % One range for every source sentence of a material. The source
        % lies beside its truth file: its name is taken from the truth, its
        % folder from where the cache is now (a cache copied or moved to
        % another folder still holds its absolute path from before).
        sources = cell(1, n);
        for i = 1:n
          [~, base, ext] = fileparts(known(i).source);
          sources{i} = fullfile(fileparts(m.items(i).truth), [base ext]);
        end
        ref = pitch_eval_praat_at(sources, first, 'ac', step, known(1).sourcefmin, ...
                                  known(1).sourcefmax, cache);
      end
    else
      ref = pitch_eval_praat_at({m.items.ref}, first, 'ac', step, m.fmin, m.fmax, cache);
    end
    % Voiced counts are of each one's own frames.
    own.ac = pitch_eval_praat(files, 'ac', step, m.fmin, m.fmax, cache);
    own.cc = pitch_eval_praat(files, 'cc', step, m.fmin, m.fmax, cache);
    out = struct('name', m.name, 'kind', m.kind, 'level', m.level, 'fmin', m.fmin, 'fmax', m.fmax, ...
                 'voices', m.voices, 'filegross', NaN(1, n), 'outside', 0);
    score = struct('tracker', [], 'ac', [], 'cc', []);
    voiced = struct('tracker', 0, 'ac', 0, 'cc', 0);
    for i = 1:n
      g = ref{i}(:, 1);
      reff = ref{i}(:, 2);
      if strcmp(m.kind, 'truth')
        k = known(i);
        if isfield(k, 'seg')
          reff = pitch_eval_known(k, g);
        else
          reff = (reff > 0) .* interp1(k.tt, k.tf, g, 'linear', 'extrap');
        end
      end
      voiced.tracker += sum(track{i}(:, 2) > 0);
      out.outside += sum(track{i}(:, 2) > 0 & (track{i}(:, 2) < m.fmin | track{i}(:, 2) > m.fmax));
      voiced.ac += sum(own.ac{i}(:, 2) > 0);
      voiced.cc += sum(own.cc{i}(:, 2) > 0);
      seen = pitch_eval_ongrid(track{i}(:, 1), track{i}(:, 2), g);
      score.tracker = pitch_eval_score(reff, seen, score.tracker);
      % Each file's gross errors, for the goal on every voice.
      out.filegross(i) = pitch_eval_rates(pitch_eval_score(reff, seen)).gpe;
      score.ac = pitch_eval_score(reff, pitch_eval_ongrid(ac{i}(:, 1), ac{i}(:, 2), g), score.ac);
      score.cc = pitch_eval_score(reff, pitch_eval_ongrid(cc{i}(:, 1), cc{i}(:, 2), g), score.cc);
    end
    for who = {'tracker', 'ac', 'cc'}
      s = score.(who{1});
      rates = pitch_eval_rates(s);
      for f = fieldnames(rates)'
        s.(f{1}) = rates.(f{1});
      end
      s.voiced = voiced.(who{1});
      out.(who{1}) = s;
    end
    r.materials = [r.materials, out];
  end

  % The time offset on known glides, at the default floor and at 50 Hz.
  r.offsets = struct('who', {}, 'fs', {}, 'fmin', {}, 'offset', {}, 'cents', {});
  rates = 16000;
  if strcmp(set, 'full')
    rates = [8000 16000 44100];
  end
  for fs = rates
    [file, glide] = pitch_eval_glide(cache, fs);
    for fmin = [75 50]
      opts = f0_options('fmin', fmin);
      [t, f0] = run_tracker(file, opts);
      [d, c] = pitch_eval_offset(t + 0.5 / fs, f0, glide);
      r.offsets(end + 1) = struct('who', 'tracker', 'fs', fs, 'fmin', fmin, 'offset', d, 'cents', c);
      for method = {'ac', 'cc'}
        p = pitch_eval_praat({file}, method{1}, opts.hop, fmin, opts.fmax, cache){1};
        [d, c] = pitch_eval_offset(p(:, 1), p(:, 2), glide);
        r.offsets(end + 1) = struct('who', ['praat ' method{1}], 'fs', fs, 'fmin', fmin, ...
                                    'offset', d, 'cents', c);
      end
    end
  end
  [r.tracker_seconds, r.failures] = tracker_time();
end

function [t, f0, fs] = run_tracker(file, opts)
  % The tracker's f0 with 0 where it says unvoiced; a failure counts as no
  % frame at all and is said.
  [x, fs] = audioread(file);
  start = tic();
  try
    [t, f0, voiced] = f0_track(x, fs, opts);
    f0 = f0(:) .* logical(voiced(:));
    t = t(:);
  catch err
    printf('tracker failed on %s: %s\n', file, err.message);
    t = zeros(0, 1);
    f0 = zeros(0, 1);
    tracker_time(0, 1);
  end
  tracker_time(toc(start));
end

function [total, failures] = tracker_time(add, failed)
  % The tracker's time and failures, added up over the run.
  persistent sum_seconds sum_failures;
  if isempty(sum_seconds) || (nargin > 0 && isempty(add))
    sum_seconds = 0;
    sum_failures = 0;
  end
  if nargin > 0 && ~isempty(add)
    sum_seconds += add;
  end
  if nargin > 1
    sum_failures += failed;
  end
  total = sum_seconds;
  failures = sum_failures;
end
