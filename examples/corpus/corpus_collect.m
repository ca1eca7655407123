function varargout = corpus_collect(what, varargin)
% CORPUS_COLLECT  The results of a run, file by file, as the chunks arrive.
%   SINK = CORPUS_COLLECT('open', FILES, INFO, PIECES, CHUNKS, RUN) starts
%   collecting: RUN holds opts, options (their text), tracker (its version
%   text), output (the folder, '' for none), manifest (the manifest's
%   name there), done (the manifest entries of files already analysed, by
%   index, see CORPUS_MANIFEST), previous (every file's last entry there,
%   so a bad file is recorded once), keep (return the struct array),
%   progress (seconds between progress lines; 0 for none). A file that
%   cannot be analysed is recorded at once.
%   SINK = CORPUS_COLLECT('chunk', SINK, J, OUT) takes the result OUT of
%   chunk J (CORPUS_CHUNK); as soon as every stretch of a file is back, the
%   file's result is put together, written to OUTPUT/<name>.mat and a line
%   added to the manifest.
%   [RES, BAD, WORK] = CORPUS_COLLECT('close', SINK) gives the struct
%   array RES (every file, those of earlier runs read back; empty unless
%   keep), BAD, the files not analysed: a struct array of file, status,
%   reason, and WORK, the seconds the workers spent on the stretches.
  switch what
    case 'open'
      varargout{1} = open_sink(varargin{:});
    case 'chunk'
      varargout{1} = take(varargin{:});
    case 'close'
      [varargout{1:2}] = close_sink(varargin{1});
      varargout{3} = varargin{1}.work;
  end
end

function s = open_sink(files, info, pieces, chunks, run)
  s = run;
  s.files = files;
  s.info = info;
  s.pieces = pieces;
  s.chunks = chunks;
  nf = numel(files);
  s.left = accumarray(pieces(:, 1), 1, [nf, 1])';
  s.parts = cell(rows(pieces), 1);
  s.res = cell(1, nf);
  s.status = {info.status};
  s.reason = {info.reason};
  s.started = time();
  s.shown = s.started;
  s.audio = sum((pieces(:, 7) - pieces(:, 6) + 1) ./ [info(pieces(:, 1)).fs]');
  s.audio_done = 0;
  s.work = 0;
  s.files_todo = numel(unique(pieces(:, 1)));
  s.files_done = 0;
  if ! isempty(s.output)
    s.names = corpus_manifest('names', s.output);
  end
  s.done_files = [];
  if ! isempty(s.done)
    s.done_files = [s.done.i];
  end
  for f = 1:nf
    if s.left(f) == 0 && ! any(s.done_files == f)
      % Nothing to analyse: a bad file, recorded as such unless its last
      % entry says so already.
      s = finish_file(s, f, empty_result(s, f), 0, '', ! same_as_before(s, f));
    end
  end
end

function s = take(s, j, out)
  c = s.chunks{j};
  for i = 1:numel(c.pieces)
    p = c.pieces(i);
    s.parts{p} = struct('f0', out.f0{i}, 'voiced', out.voiced{i}, 'error', out.error{i}, ...
                        'hash', out.hash{i}, 'seconds', out.seconds(i));
    r = s.pieces(p, :);
    if isempty(out.error{i}) && (numel(out.f0{i}) ~= r(3) || numel(out.voiced{i}) ~= r(3))
      [hop, span] = f0_framing(s.info(r(1)).fs, s.opts);
      error('f0_corpus: %s, samples %d-%d: %d frames planned, %d came back', s.files{r(1)}, ...
            floor((r(2) - 1) * hop) + 1, ceil((r(2) + r(3) - 2) * hop) + span, r(3), numel(out.f0{i}));
    end
    s.work = s.work + out.seconds(i);
    s.left(r(1)) = s.left(r(1)) - 1;
    s.audio_done = s.audio_done + (r(7) - r(6) + 1) / s.info(r(1)).fs;
    if s.left(r(1)) == 0
      s = assemble(s, r(1));
    end
  end
  if s.progress > 0 && time() - s.shown >= s.progress
    s.shown = time();
    took = s.shown - s.started;
    rate = s.audio_done / took;
    printf('f0_corpus: %d of %d files, %.2f of %.2f h of audio, %.0f s of audio per s, about %s to go\n', ...
           s.files_done, s.files_todo, s.audio_done / 3600, s.audio / 3600, rate, ...
           span_text((s.audio - s.audio_done) / rate));
    fflush(stdout);
  end
end

function t = span_text(sec)
  if sec < 120
    t = sprintf('%.0f s', sec);
  elseif sec < 7200
    t = sprintf('%.0f min', sec / 60);
  else
    t = sprintf('%.1f h', sec / 3600);
  end
end

function s = assemble(s, f)
  sel = find(s.pieces(:, 1) == f);
  fs = s.info(f).fs;
  [hop, span] = f0_framing(fs, s.opts);
  r = empty_result(s, f);
  errors = cellfun(@(p) p.error, s.parts(sel), 'UniformOutput', false);
  seconds = sum(cellfun(@(p) p.seconds, s.parts(sel)));
  hash = s.parts{sel(1)}.hash;
  bad = find(! cellfun(@isempty, errors), 1);
  if ! isempty(bad)
    s.status{f} = 'failed';
    s.reason{f} = errors{bad};
  else
    t = cell(numel(sel), 1);
    [start, stretch] = deal(t);
    for k = 1:numel(sel)
      q = s.pieces(sel(k), :);
      fr = (q(2):q(2) + q(3) - 1)';
      start{k} = floor((fr - 1) * hop) + 1;
      t{k} = ((fr - 1) * hop + (span - 1) / 2) / fs;
      stretch{k} = k * ones(q(3), 1);
    end
    r.t = vertcat(t{:});
    r.f0 = vertcat(cellfun(@(p) p.f0, s.parts(sel), 'UniformOutput', false){:});
    r.voiced = vertcat(cellfun(@(p) p.voiced, s.parts(sel), 'UniformOutput', false){:});
    r.start = vertcat(start{:});
    r.stretch = vertcat(stretch{:});
    q = s.pieces(sel, :);
    r.stretches = [floor((q(:, 2) - 1) * hop) + 1, ceil((q(:, 2) + q(:, 3) - 2) * hop) + span];
  end
  s.parts(sel) = {[]};
  s.files_done = s.files_done + 1;
  s = finish_file(s, f, r, seconds, hash);
end

function r = empty_result(s, f)
  r = struct('file', s.files{f}, 'fs', s.info(f).fs, 't', zeros(0, 1), 'f0', zeros(0, 1), ...
             'voiced', false(0, 1), 'start', zeros(0, 1), 'stretch', zeros(0, 1), ...
             'stretches', zeros(0, 2), 'status', s.status{f}, 'reason', s.reason{f});
end

function same = same_as_before(s, f)
  same = false;
  if ! isempty(s.previous)
    k = find(strcmp({s.previous.file}, s.files{f}), 1);
    same = ! isempty(k) && strcmp(s.previous(k).status, s.status{f}) ...
           && s.previous(k).bytes == s.info(f).bytes && s.previous(k).modified == s.info(f).modified;
  end
end

function s = finish_file(s, f, r, seconds, hash, record)
  r.status = s.status{f};
  r.reason = s.reason{f};
  if ! isempty(s.output) && (nargin < 6 || record)
    e = struct('file', r.file, 'bytes', s.info(f).bytes, 'modified', s.info(f).modified, ...
               'hash', hash, 'fs', r.fs, 'options', s.options, 'tracker', s.tracker, ...
               'frames', numel(r.f0), 'voiced', sum(r.voiced), 'seconds', seconds, ...
               'status', r.status, 'reason', r.reason, 'result', '');
    if any(strcmp(r.status, {'ok', 'truncated'}))
      [e.result, s.names] = corpus_manifest('name', s.names, r.file);
      out = r;
      out.hash = hash;
      out.options = s.opts;
      out.tracker = s.tracker;
      tmp = fullfile(s.output, [e.result '.part']);
      % MATLAB's v6 format, uncompressed: 30 times faster to write than v7
      % (this process writes every file's result), about 12 MB per hour.
      save('-v6', tmp, '-struct', 'out');
      [ok, msg] = rename(tmp, fullfile(s.output, e.result));
      if ok ~= 0
        error('f0_corpus: %s cannot be written: %s', fullfile(s.output, e.result), msg);
      end
    end
    corpus_manifest('add', s.output, e, s.manifest);
  end
  if s.keep
    s.res{f} = r;
  end
end

function [res, bad] = close_sink(s)
  res = [];
  if s.keep
    for d = s.done(:)'
      r = empty_result(s, d.i);
      kept = load(fullfile(s.output, d.entry.result));
      for name = fieldnames(r)'
        r.(name{1}) = kept.(name{1});
      end
      r.file = s.files{d.i};
      s.res{d.i} = r;
    end
    res = [s.res{:}];
  end
  sel = find(! cellfun(@(st) any(strcmp(st, {'ok', 'truncated'})), s.status));
  sel = setdiff(sel, s.done_files);
  bad = struct('file', s.files(sel), 'status', s.status(sel), 'reason', s.reason(sel));
end
