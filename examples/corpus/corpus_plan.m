function [files, info, pieces] = corpus_plan(sources, opts, stretch, reach, share)
% CORPUS_PLAN  The files of a corpus, what each holds, and their stretches.
%   [FILES, INFO, PIECES] = CORPUS_PLAN(SOURCES, OPTS, STRETCH, REACH)
%   lists the WAV files of SOURCES (a folder, a file, or a cell array of
%   both; a folder's *.wav files by name) by their full names, what each
%   holds (INFO, CORPUS_WAVINFO's struct per file, with the status 'too
%   short for one frame' where the samples fill no frame), and PIECES, one
%   row per stretch of the files that can be analysed:
%     [file, first, frames, read_first, read_frames, first_sample, last_sample]
%   (CORPUS_STRETCHES; the tracker's reach in frames, F0_FRAMING's 5th
%   output or REACH where not empty, are read on each inner side of a
%   stretch for the tracker's cross-frame step and dropped). SHARE, where
%   given and not empty, [TASK, TASKS]: files TASK, TASK+TASKS, ... only. A file whose
%   frames fit in STRETCH seconds of hops is one stretch; a longer one is
%   cut on frame starts into the fewest stretches of at most STRETCH
%   seconds of hops, which hold every frame of the file once. The plan
%   depends on nothing but the files, OPTS, STRETCH and REACH; a bad file
%   never stops it (its INFO says why).
  if ischar(sources)
    sources = {sources};
  end
  files = {};
  for i = 1:numel(sources)
    s = sources{i};
    if exist(s, 'dir')
      d = dir(fullfile(s, '*.wav'));
      names = sort({d(! [d.isdir]).name});
      % FULLFILE once: called per file it cost more than reading the headers.
      files = [files, strcat({fullfile(s, ' ')(1:end - 1)}, names)];
    elseif exist(s, 'file')
      files{end + 1} = s;
    else
      error('f0_corpus: no such file or folder: %s', s);
    end
  end
  if isempty(files)
    error('f0_corpus: no WAV files in the sources');
  end
  if nargin > 4 && ! isempty(share)
    files = files(share(1):share(2):end);   % a task's share of a job array
    if isempty(files)
      error('f0_corpus: task %d of %d has no files', share(1), share(2));
    end
  end
  % Full names: the workers of a cluster work in other folders.
  files = cellfun(@make_absolute_filename, files, 'UniformOutput', false);
  for i = numel(files):-1:1
    info(i) = corpus_wavinfo(files{i});
  end
  % The framing of each sampling rate, worked out once.
  rates = [];
  framing = {};
  pieces = cell(numel(files), 1);
  for i = 1:numel(files)
    if ! any(strcmp(info(i).status, {'ok', 'truncated'}))
      continue;
    end
    at = find(rates == info(i).fs, 1);
    if isempty(at)
      [hop, span, ~, ~, r] = f0_framing(info(i).fs, opts);
      rates(end + 1) = info(i).fs;
      framing{end + 1} = [hop, span, r];
      at = numel(rates);
    end
    hop = framing{at}(1);
    span = framing{at}(2);
    r = framing{at}(3);
    if ! isempty(reach)
      r = reach;
    end
    L = info(i).samples;
    K = max(0, floor((L - span) / hop) + 1);
    if K == 0
      info(i).status = 'too short for one frame';
      info(i).reason = sprintf('%d samples, a frame takes %d', L, span);
      continue;
    end
    n = max(1, floor(stretch * info(i).fs / hop));
    s = corpus_stretches(K, n, hop, span, r);
    pieces{i} = [i * ones(rows(s), 1), s];
  end
  pieces = vertcat(zeros(0, 7), pieces{:});
end
