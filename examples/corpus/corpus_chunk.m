function out = corpus_chunk(c)
% CORPUS_CHUNK  A worker's share of a corpus: the f0 track of each stretch
% of the chunk C (see CORPUS_CHUNKS), in order. OUT.t, OUT.f0 and
% OUT.voiced hold one cell per stretch, as F0_TRACK returns them for the
% stretch's own samples (times from the stretch's first sample). A
% stretch that is a whole file goes through F0_WAV, as a user's own call
% on that file would; a stretch of a longer one is read by AUDIOREAD's
% sample range and mixed down as F0_WAV does.
%   It runs on workers and servers as well: it puts the chunk's folders on
%   the path where they are not yet.
  here = strsplit(path(), pathsep());
  for i = 1:numel(c.paths)
    if ! any(strcmp(c.paths{i}, here))
      addpath(c.paths{i});
    end
  end
  n = numel(c.files);
  out = struct('t', {cell(n, 1)}, 'f0', {cell(n, 1)}, 'voiced', {cell(n, 1)});
  for i = 1:n
    if c.whole(i)
      [t, f0, voiced] = f0_wav(c.files{i}, c.opts);
    else
      [x, fs] = audioread(c.files{i}, c.ranges(i, :));
      [t, f0, voiced] = f0_track(wav_channel(x), fs, c.opts);
    end
    out.t{i} = t;
    out.f0{i} = f0;
    out.voiced{i} = voiced;
  end
end

function x = wav_channel(x)
  % The samples f0_wav analyses of what audioread returns: a recording of
  % several channels mixed down to their mean.
  if size(x, 2) > 1
    x = mean(x, 2);
  end
end
