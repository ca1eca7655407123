function varargout = corpus_manifest(what, varargin)
% CORPUS_MANIFEST  The record of a run's output folder, manifest.tsv: one
% line per file analysed (or found bad), tab-separated, appended as each
% file is done, so a run that was killed keeps every line written before:
%   file bytes modified hash fs options tracker frames voiced seconds status reason result
% (modified: the file's time stamp in seconds; hash: CORPUS_HASH; result:
% the .mat beside the manifest that holds the file's frames). A file's last
% line is the one that counts; a line cut short by a kill is ignored.
%   E = CORPUS_MANIFEST('read', FOLDER): the last entry of each file, a
%   struct array with the fields above (empty without a manifest), from
%   manifest.tsv and the manifests of a job array's tasks beside it.
%   CORPUS_MANIFEST('add', FOLDER, E, NAME): appends the entry E to the
%   manifest NAME (manifest.tsv; a task of a job array has one of its own,
%   so that no two processes append to one file).
%   NAMES = CORPUS_MANIFEST('names', FOLDER) and
%   [NAME, NAMES] = CORPUS_MANIFEST('name', NAMES, FILE): the result file
%   of FILE, its base name and .mat, or where another file of that name
%   has it already, the name and the start of the MD5 of FILE's full name.
  switch what
    case 'read'
      varargout{1} = read(varargin{:});
    case 'add'
      add(varargin{:});
    case 'names'
      e = read(varargin{1});
      e = e(! cellfun(@isempty, {e.result}));
      names = containers.Map();
      for k = 1:numel(e)
        names(e(k).result) = e(k).file;
      end
      varargout{1} = names;
    case 'name'
      [varargout{1:2}] = name_for(varargin{:});
  end
end

function c = columns()
  c = {'file', 'bytes', 'modified', 'hash', 'fs', 'options', 'tracker', 'frames', 'voiced', ...
       'seconds', 'status', 'reason', 'result'};
end

function e = read(folder)
  c = columns();
  e = cell2struct(cell(numel(c), 0), c, 1);
  d = dir(fullfile(folder, 'manifest*.tsv'));
  lines = {};
  for k = 1:numel(d)
    more = strsplit(fileread(fullfile(folder, d(k).name)), "\n");
    % Its header line dropped, and what follows the last newline: nothing,
    % or a line cut short by a kill.
    lines = [lines, more(2:end - 1)];
  end
  lines = [{''}, lines];
  last = false(1, numel(lines));
  keys = cell(1, numel(lines));
  vals = cell(1, numel(lines));
  for k = 2:numel(lines)
    v = strsplit(lines{k}, "\t", "CollapseDelimiters", false);
    if numel(v) ~= numel(c)
      continue;
    end
    for n = [2 3 5 8 9 10]
      v{n} = str2double(v{n});
    end
    vals{k} = cell2struct(v(:), c, 1);
    keys{k} = v{1};
    last(k) = true;
  end
  % The last line of each file.
  idx = find(last);
  [~, keep] = unique(keys(idx), 'last');
  e = [vals{idx(sort(keep))}];
  if isempty(e)
    e = cell2struct(cell(numel(c), 0), c, 1);
  end
end

function add(folder, e, name)
  m = fullfile(folder, name);
  new = ! exist(m, 'file');
  [fid, msg] = fopen(m, 'a');
  if fid < 0
    error('f0_corpus: %s cannot be written: %s', m, msg);
  end
  if new
    fprintf(fid, '%s\n', strjoin(columns(), "\t"));
  end
  text = @(x) regexprep(x, '[\t\n\r]', ' ');
  fprintf(fid, '%s\t%d\t%d\t%s\t%.17g\t%s\t%s\t%d\t%d\t%.3f\t%s\t%s\t%s\n', text(e.file), e.bytes, ...
          e.modified, e.hash, e.fs, text(e.options), text(e.tracker), e.frames, e.voiced, ...
          e.seconds, e.status, text(e.reason), e.result);
  fclose(fid);
end

function [name, names] = name_for(names, file)
  [~, base] = fileparts(file);
  name = [base '.mat'];
  if isKey(names, name) && ! strcmp(names(name), file)
    h = hash('md5', file);
    name = sprintf('%s_%s.mat', base, h(1:8));
  end
  names(name) = file;
end
