function [res, lost] = f0_corpus(sources, opts, varargin)
% F0_CORPUS  The f0 track of every recording of a corpus, serially, on
% this machine's cores or across the machines of a cluster.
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
%     RES(i).stretches one row [first last] of samples per stretch
%
%   [RES, LOST] = F0_CORPUS(...) returns as well the cluster nodes lost on
%   the way (see below), a struct array of NAME and HELD (the files and
%   stretches the node held, as text); empty for the local engines.
%
%   SOURCES is a folder (every *.wav in it, by name), a file, or a cell
%   array of folders and files.
%
%   F0_CORPUS(..., NAME, VALUE) with:
%     'engine'   'serial' (default), 'parcellfun' (this machine's cores,
%                through Octave's parallel package) or 'cluster' (Octave
%                servers on other machines, see below).
%     'workers'  processes on this machine for 'parcellfun' (default: the
%                cores, nproc), or per node for 'cluster' (default 1).
%     'hosts'    cell array of the node names for 'cluster'.
%     'stretch'  seconds of audio per stretch (default 30): a longer
%                recording is split into stretches that start on frame
%                starts and overlap by the samples a frame needs beyond
%                its hop, so the stretches hold exactly the frames of the
%                whole recording, none lost and none doubled.
%     'chunk'    seconds of audio sent in one call to a worker (default:
%                the corpus shared into about 4 chunks per worker, of 60 s
%                to 300 s each, 300 s to 1200 s on a cluster, where a call
%                costs more); whole stretches and files go in consecutive
%                order into chunks.
%     'path'     folders the workers must add to their path, a cell array
%                (default: the folders that hold f0_track and lagsquares
%                here; they must exist at the same place on every node).
%     'retries'  for 'cluster': how many times a run that lost a node is
%                started again on the nodes left (default: the number of
%                hosts less one; 0 makes a lost node an error).
%     'timeout'  for 'cluster': seconds a node may take over one call (a
%                few chunks) before it counts as lost (default Inf).
%     'verbose'  true to report the plan and lost nodes (default false).
%
%   Each stretch is one F0_TRACK call. F0_TRACK's frames depend only on
%   their own samples, bit for bit, so a file cut into stretches gives the
%   bits of F0_WAV on the whole file, and every engine, number of workers,
%   stretch and chunk size gives the same bits.
%
%   The 'cluster' engine needs Octave's parallel package on the client and
%   an Octave server on each node, started without authentication (Debian's
%   package is built without TLS, so such a cluster belongs on a private
%   network):
%     /usr/libexec/octave-pserver --octave-binary=/usr/bin/octave-cli --no-auth
%   The servers must see the WAV files, this folder, the f0 example and the
%   module files under the same paths as the client (a shared file system):
%   a server works in the client's current folder, and F0_CORPUS makes this
%   folder the current one for the run. Each node gets its next few chunks
%   in one call of the package's RFEVAL, as NETCELLFUN does, but F0_CORPUS
%   keeps track of which node holds which chunks. A node that dies mid-run closes the whole network and loses
%   every result still out: F0_CORPUS warns with the node's name and the
%   files and stretches it held, connects to the nodes left and runs every
%   chunk not yet back there; with no node left (or no retries left) it
%   fails with an error naming the lost node, what it held and every file
%   and stretch not analysed. It never returns a result with frames
%   missing. A link that hangs rather than breaks is noticed only through
%   'timeout'; bound the whole client's time from outside as well (for
%   example with the shell's timeout), as the package itself may wait.
%
%   Example:
%     res = f0_corpus('speech/', f0_options(), 'engine', 'parcellfun');
%     plot(res(1).t, res(1).f0)
%
%   See also F0_OPTIONS, F0_TRACK, F0_WAV, PARCELLFUN, PCONNECT, RFEVAL.

  if nargin < 2 || isempty(opts)
    opts = f0_options();
  end
  o = parse_options(varargin);
  [files, fs, pieces] = corpus_plan(sources, opts, o.stretch);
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
  bounds = [60 300];
  if strcmp(o.engine, 'cluster')
    bounds = [300 1200];
  end
  chunks = corpus_chunks(files, fs, pieces, opts, o.chunk, nslots, o.path, bounds);
  if o.verbose
    printf('f0_corpus: %d files, %d stretches, %d chunks, engine %s\n', ...
           numel(files), rows(pieces), numel(chunks), o.engine);
  end

  lost = struct('name', {}, 'held', {});
  switch o.engine
    case 'serial'
      out = cellfun(@corpus_chunk, chunks, 'UniformOutput', false);
    case 'parcellfun'
      load_parallel();
      if nworkers == 1 || numel(chunks) == 1
        out = cellfun(@corpus_chunk, chunks, 'UniformOutput', false);
      else
        corpus_warm(chunks{1});
        out = parcellfun(nworkers, @corpus_chunk, chunks, 'UniformOutput', false, ...
                         'VerboseLevel', 0);
      end
    case 'cluster'
      load_parallel();
      [out, lost] = corpus_cluster(chunks, files, pieces, o.hosts, nworkers, o.retries, o.timeout, o.verbose);
  end
  res = corpus_assemble(files, fs, pieces, chunks, out);
end

function o = parse_options(args)
  o = struct('engine', 'serial', 'workers', [], 'hosts', {{}}, 'stretch', 30, ...
             'chunk', [], 'path', {{}}, 'retries', [], 'timeout', Inf, 'verbose', false);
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
  if isempty(o.retries)
    o.retries = max(0, numel(o.hosts) - 1);
  end
  if isempty(o.path)
    o.path = unique({fileparts(which('f0_track')), fileparts(which('lagsquares'))});
  elseif ischar(o.path)
    o.path = {o.path};
  end
end

function load_parallel()
  % The system's install of the package (Debian's octave-parallel); a
  % user's own install of it is taken the same way.
  if exist('parcellfun') ~= 2 %#ok<EXIST>
    pkg('load', 'parallel');
  end
end
