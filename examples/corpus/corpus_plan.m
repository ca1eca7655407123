function [files, fs, pieces] = corpus_plan(sources, opts, stretch)
% CORPUS_PLAN  The files of a corpus and their stretches.
%   [FILES, FS, PIECES] = CORPUS_PLAN(SOURCES, OPTS, STRETCH) lists the WAV
%   files of SOURCES (a folder, a file, or a cell array of both; a folder's
%   *.wav files by name) by their full names, their sampling rates FS, and PIECES, one row per
%   stretch: [file, first sample, last sample, first frame, frames, whole],
%   whole 1 where the stretch is the file's only one.
%   A file whose frames fit in STRETCH seconds is one stretch of all its
%   samples. A longer one is cut on frame starts into the fewest stretches
%   of at most STRETCH seconds of hops: stretch j holds frames (j-1)*n+1 ...
%   j*n of the file (n as even as the count allows) and the samples they
%   read, so consecutive stretches overlap
%   by span - hop samples and together hold every frame of the file once.
%   The plan depends on nothing but the files, OPTS and STRETCH.
  if ischar(sources)
    sources = {sources};
  end
  files = {};
  for i = 1:numel(sources)
    s = sources{i};
    if exist(s, 'dir')
      d = dir(fullfile(s, '*.wav'));
      names = sort({d(! [d.isdir]).name});
      files = [files, cellfun(@(n) fullfile(s, n), names, 'UniformOutput', false)];
    elseif exist(s, 'file')
      files{end + 1} = s;
    else
      error('f0_corpus: no such file or folder: %s', s);
    end
  end
  if isempty(files)
    error('f0_corpus: no WAV files in the sources');
  end
  % Full names: the workers of a cluster work in other folders.
  files = cellfun(@make_absolute_filename, files, 'UniformOutput', false);
  fs = zeros(1, numel(files));
  pieces = zeros(0, 6);
  for i = 1:numel(files)
    info = audioinfo(files{i});
    fs(i) = info.SampleRate;
    L = info.TotalSamples;
    [hop, span] = f0_framing(fs(i), opts);
    K = max(0, floor((L - span) / hop) + 1);
    n = max(1, floor(stretch * fs(i) / hop));
    if K <= n
      pieces(end + 1, :) = [i, 1, L, 1, K, 1];
      continue;
    end
    % As many stretches as that needs, of frame counts as even as can be.
    n = ceil(K / ceil(K / n));
    for first = 1:n:K
      k = min(n, K - first + 1);
      a = (first - 1) * hop + 1;
      b = (first + k - 2) * hop + span;
      pieces(end + 1, :) = [i, a, b, first, k, 0];
    end
  end
end
