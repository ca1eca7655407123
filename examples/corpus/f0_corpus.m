function [res, lost, bad] = f0_corpus(sources, opts, varargin)
% F0_CORPUS  The f0 track of every recording of a corpus, serially, on
% this machine's cores or across the machines of a cluster, written file
% by file as it comes, resumable, with bad files reported and skipped.
%
%   RES = F0_CORPUS(SOURCES, OPTS) tracks f0 in every WAV file of SOURCES
%   with the options OPTS of F0_OPTIONS (empty: the defaults) and returns one
%   element of the struct array RES per file, in the order of SOURCES:
%
%     RES(i).file      the file's full name
%     RES(i).fs        its sampling rate
%     RES(i).t         frame centre times in seconds from the file's first
%                      sample (column)
%     RES(i).f0        f0 in Hz, 0 where unvoiced (column)
%     RES(i).voiced    voicing flags (logical column)
%     RES(i).start     each frame's first sample, 1-based (column)
%     RES(i).stretch   which stretch of the file each frame came from
%     RES(i).stretches one row [first last] of samples per stretch (the
%                      samples of its own frames)
%     RES(i).status    'ok'; 'truncated' (the file holds fewer samples
%                      than its header says: those it holds are
%                      analysed); or why it has no frames: 'unreadable',
%                      'not a WAV', 'empty', 'too short for one frame',
%                      'failed' (its analysis failed)
%     RES(i).reason    more about the status ('' when ok)
%
%   [RES, LOST, BAD] = F0_CORPUS(...) also returns the cluster nodes lost
%   on the way (a struct array of NAME and HELD, the files the node held;
%   empty for the local engines) and the files not analysed (a struct
%   array of FILE, STATUS, REASON). A bad file never stops the others: the
%   run ends with a warning listing each with its reason.
%
%   SOURCES is a folder (every *.wav in it, by name), a file, or a cell
%   array of folders and files. WAV files of 16-, 24- or 32-bit PCM or 32-
%   or 64-bit floats are read at the offset of each stretch, so a long
%   recording costs no more than its length; other formats are read
%   through AUDIOREAD.
%
%   F0_CORPUS(..., NAME, VALUE) with:
%     'output'   a folder for the results (made if missing): one .mat per
%                recording (the fields above, with hash, options and
%                tracker), written as soon as the recording is done, and
%                manifest.tsv, one line per recording: file, size, time
%                stamp, content hash, sampling rate, options, tracker
%                version, frames, voiced frames, seconds taken, status,
%                reason, result file. A run with the same folder skips
%                every recording done there before with the same size,
%                time stamp, options and tracker, and analyses only what
%                is missing or changed: a run that was killed goes on
%                where it stopped. RES holds every recording all the same
%                (those done before read back), when asked for.
%     'engine'   'serial' (default), 'parcellfun' (Octave processes of
%                their own on this machine; the name kept from the
%                parallel package's function it once used) or 'cluster'
%                (Octave servers, see below).
%     'workers'  processes on this machine for 'parcellfun' (default: the
%                cores, nproc), or per node for 'cluster' (default 1).
%     'hosts'    cell array of the node names for 'cluster'.
%     'stretch'  seconds of audio per stretch (default 30): a longer
%                recording is split into stretches that start on frame
%                starts; each reads the samples its frames need and the
%                tracker's reach beyond them (F0_FRAMING's 5th output), so
%                the stretches give exactly the frames of the whole.
%     'chunk'    seconds of audio per call to a worker (default: chunks
%                that shrink as the work left does, from a third of the
%                audio left per worker, at most 300 s, down to a stretch).
%     'path'     folders the workers must add to their path, a cell array
%                (default: the folders that hold the tracker and
%                lagsquares here; on a cluster they must exist at the same
%                place on every node).
%     'timeout'  seconds a worker may hold one call before it counts as
%                lost: 'auto' (default) 30 s plus 4 times what the call's
%                audio should take at the slowest speed measured on that
%                node (before any, 5 s of audio per second); a number; Inf
%                for no limit.
%     'retries'  how many times a chunk lost with its worker or node runs
%                again elsewhere (default 2); after that its files are
%                reported failed and the run goes on.
%     'connect'  for 'cluster': seconds a connection to a node may take
%                before the node is left out (default 10).
%     'strict'   true: any bad or truncated file is an error before
%                anything runs, and a failed one at the end (default false).
%     'progress' seconds between progress lines (files and hours of audio
%                done, rate, time to go), 0 or false for none (default 30).
%     'tracker'  the function tracking one signal, called as
%                [~, F0, VOICED] = TRACKER(X, FS, OPTS) (default @f0_track).
%     'reach'    the tracker's reach in frames (default: F0_FRAMING's).
%     'share'    [TASK, TASKS]: only this task's share of the files of a job
%                array of TASKS tasks, files TASK, TASK+TASKS, ... (in name
%                order); each task writes a manifest of its own into the
%                shared 'output' folder, and a run without 'share' over
%                that folder afterwards finds every file done.
%     'verbose'  true to report the plan (default false).
%
%   Every engine, number of workers, stretch and chunk gives the same bits:
%   those of F0_WAV on each whole file.
%
%   The 'cluster' engine needs Octave's parallel package on the client and
%   an Octave server on each node, started without authentication (Debian's
%   package is built without TLS, so such a cluster belongs on a private
%   network):
%     /usr/libexec/octave-pserver --octave-binary=/usr/bin/octave-cli --no-auth
%   The servers must see the WAV files, the output folder, this folder, the
%   f0 example and the module files under the same paths as the client (a
%   shared file system): a server works in the client's current folder at
%   connecting, and F0_CORPUS connects from this folder. Whatever the
%   timeouts, a link that breaks halfway through a result can hold the
%   client; bound a long run from outside as well (the shell's timeout):
%   with 'output' nothing done is lost, and the next run goes on.
%
%   Example:
%     res = f0_corpus('speech/', f0_options(), 'engine', 'parcellfun');
%     plot(res(1).t, res(1).f0)
%     f0_corpus('/data/corpus', [], 'engine', 'parcellfun', 'output', '/data/f0');
%
%   See also F0_OPTIONS, F0_TRACK, F0_WAV, PCONNECT.

  if nargin < 2 || isempty(opts)
    opts = f0_options();
  end
  o = parse_options(varargin);
  started = time();
  nworkers = o.workers;
  switch o.engine
    case 'serial'
      nworkers = 1;
    case 'parcellfun'
      if isempty(nworkers)
        nworkers = nproc();
      end
    case 'cluster'
      if isempty(o.hosts)
        error('f0_corpus: the cluster engine needs ''hosts''');
      end
      if isempty(nworkers)
        nworkers = 1;
      end
  end
  nslots = nworkers * max(1, numel(o.hosts));
  % The workers start up (and connect) while the run is planned; they are
  % ended unused if it comes to one chunk or none.
  pool = [];
  lost = struct('name', {}, 'held', {});
  if strcmp(o.engine, 'cluster')
    load_parallel();
    [pool, lost] = corpus_cluster(o.hosts, nworkers, o);
  elseif nworkers > 1
    load_parallel();
    pool = corpus_pool('start', repmat({''}, 1, nworkers), o);
  end
  handed = false;
  unwind_protect
    [files, info, pieces] = corpus_plan(sources, opts, o.stretch, o.reach, o.share);
    if o.strict
      for i = 1:numel(info)
        if ! strcmp(info(i).status, 'ok')
          error('f0_corpus: %s: %s (%s)', files{i}, info(i).status, info(i).reason);
        end
      end
    end
    run = struct('opts', opts, 'options', options_text(opts), 'tracker', tracker_version(o.tracker), ...
                 'output', o.output, 'done', struct('i', {}, 'entry', {}), 'previous', [], ...
                 'keep', nargout > 0, ...
                 'progress', o.progress, 'manifest', 'manifest.tsv');
    if ! isempty(o.share)
      run.manifest = sprintf('manifest_task%dof%d.tsv', o.share(1), o.share(2));
    end
    if ! isempty(o.output)
      if ! exist(o.output, 'dir') && ! mkdir(o.output)
        error('f0_corpus: the output folder %s cannot be made', o.output);
      end
      run.output = make_absolute_filename(o.output);
      [run.done, pieces, run.previous] = done_before(run, files, info, pieces);
    end
    % Content hashes only for the manifest (each costs a read of its file).
    job = struct('opts', opts, 'tracker', o.tracker, 'paths', {o.path}, 'hash', ! isempty(o.output));
    chunks = {};
    if ! isempty(pieces)
      chunks = corpus_chunks(info, pieces, o.chunk, nslots, job);
    end
    if o.verbose
      printf('f0_corpus: %d files (%d done before), %d stretches, %d chunks, engine %s\n', ...
             numel(files), numel(run.done), rows(pieces), numel(chunks), o.engine);
    end
    sink = corpus_collect('open', files, info, pieces, chunks, run);
    if isempty(chunks)
      % Nothing left to analyse.
    elseif isempty(pool) || (! strcmp(o.engine, 'cluster') && numel(chunks) == 1)
      for j = 1:numel(chunks)
        sink = corpus_collect('chunk', sink, j, corpus_chunk(chunks{j}));
      end
    else
      % From here the run ends the workers, whatever way it ends.
      handed = true;
      [sink, more] = corpus_pool('run', pool, chunks, sink, o);
      if ! isempty(more)
        lost = [lost, more];   % (two empty struct arrays joined lose their fields)
      end
    end
  unwind_protect_cleanup
    if ! isempty(pool) && ! handed
      corpus_pool('end', pool);
    end
  end_unwind_protect
  [res, bad, work] = corpus_collect('close', sink);
  if o.verbose
    printf('f0_corpus: %.1f s of analysis on the workers, %.1f s in all\n', work, time() - started);
  end
  if ! isempty(bad)
    list = arrayfun(@(b) sprintf('\n  %s: %s (%s)', b.file, b.status, b.reason), bad, ...
                    'UniformOutput', false);
    if o.strict && any(strcmp({bad.status}, 'failed'))
      error('f0_corpus: %d of %d files not analysed:%s', numel(bad), numel(files), [list{:}]);
    end
    warning('f0_corpus:bad', 'f0_corpus: %d of %d files not analysed:%s', numel(bad), ...
            numel(files), [list{:}]);
  end
end

function [done, pieces, e] = done_before(run, files, info, pieces)
  % Files the output folder holds already, with what made them unchanged;
  % E, every file's last entry there.
  done = struct('i', {}, 'entry', {});
  e = corpus_manifest('read', run.output);
  if isempty(e)
    return;
  end
  [known, at] = ismember(files, {e.file});
  for i = find(known)
    m = e(at(i));
    if any(strcmp(m.status, {'ok', 'truncated'})) && m.bytes == info(i).bytes ...
       && m.modified == info(i).modified && strcmp(m.options, run.options) ...
       && strcmp(m.tracker, run.tracker) && exist(fullfile(run.output, m.result), 'file')
      done(end + 1) = struct('i', i, 'entry', m);
    end
  end
  pieces = pieces(! ismember(pieces(:, 1), [done.i]), :);
end

function t = options_text(opts)
  names = fieldnames(opts);
  parts = cell(1, numel(names));
  for i = 1:numel(names)
    v = opts.(names{i});
    if isnumeric(v) || islogical(v)
      v = strjoin(arrayfun(@(x) sprintf('%.17g', x), double(v(:)'), 'UniformOutput', false), ',');
    end
    parts{i} = sprintf('%s=%s', names{i}, v);
  end
  t = strjoin(parts, ' ');
end

function v = tracker_version(tracker)
  % The tracker's name and the MD5 of its code and of F0_FRAMING's: a
  % changed tracker analyses again what it analysed before.
  name = func2str(tracker);
  text = name;
  for f = {name, 'f0_framing'}
    w = which(f{1});
    if ! isempty(w) && exist(w, 'file')
      text = [text, fileread(w)];
    end
  end
  h = hash('md5', text);
  v = sprintf('%s md5:%s', name, h(1:12));
end

function o = parse_options(args)
  o = struct('engine', 'serial', 'workers', [], 'hosts', {{}}, 'stretch', 30, ...
             'chunk', [], 'path', {{}}, 'retries', 2, 'timeout', 'auto', 'connect', 10, ...
             'output', '', 'strict', false, 'progress', 30, 'tracker', @f0_track, 'reach', [], ...
             'share', [], 'verbose', false);
  if mod(numel(args), 2) ~= 0
    error('f0_corpus: options come in name, value pairs');
  end
  for i = 1:2:numel(args)
    name = lower(args{i});
    if ! ischar(name) || ! isfield(o, name)
      error('f0_corpus: unknown option ''%s''', num2str(args{i}));
    end
    o.(name) = args{i + 1};
  end
  if ! any(strcmp(o.engine, {'serial', 'parcellfun', 'cluster'}))
    error('f0_corpus: engine should be ''serial'', ''parcellfun'' or ''cluster''');
  end
  if ischar(o.hosts)
    o.hosts = {o.hosts};
  end
  if ! (isscalar(o.stretch) && o.stretch > 0)
    error('f0_corpus: ''stretch'' should be a positive number of seconds');
  end
  if ! isempty(o.workers) && ! (isscalar(o.workers) && o.workers >= 1 && o.workers == fix(o.workers))
    error('f0_corpus: ''workers'' should be a whole number of at least 1');
  end
  if ! (strcmp(o.timeout, 'auto') || isscalar(o.timeout) && isnumeric(o.timeout) && o.timeout > 0)
    error('f0_corpus: ''timeout'' should be ''auto'' or a positive number of seconds');
  end
  if ! is_function_handle(o.tracker)
    error('f0_corpus: ''tracker'' should be a function handle');
  end
  if ! isempty(o.share) && ! (numel(o.share) == 2 && all(o.share == fix(o.share)) ...
                              && o.share(1) >= 1 && o.share(1) <= o.share(2))
    error('f0_corpus: ''share'' should be [task, tasks], 1 <= task <= tasks');
  end
  if islogical(o.progress)
    o.progress = 30 * o.progress;
  end
  if isempty(o.path)
    o.path = unique({fileparts(which(func2str(o.tracker))), fileparts(which('f0_framing')), ...
                     fileparts(which('lagsquares'))});
    o.path = o.path(! cellfun(@isempty, o.path));
  elseif ischar(o.path)
    o.path = {o.path};
  end
end

function load_parallel()
  % The system's install of the package (Debian's octave-parallel); a
  % user's own install of it is taken the same way.
  if isempty(which('pconnect'))
    pkg('load', 'parallel');
  end
end
