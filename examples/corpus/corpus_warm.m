function corpus_warm(c)
% CORPUS_WARM  Loads, in this process, every function and module a chunk's
% analysis calls (one frame of silence through F0_TRACK, with the options
% and path of the chunk C), so that workers forked from it afterwards find
% them loaded instead of each loading them again. Its own result is
% dropped; a failure here is left for the real call to report.
  here = strsplit(path(), pathsep());
  for i = 1:numel(c.paths)
    if ! any(strcmp(c.paths{i}, here))
      addpath(c.paths{i});
    end
  end
  try
    fs = 16000;
    [~, span] = f0_framing(fs, c.opts);
    [~, ~, ~] = c.tracker(zeros(span, 1), fs, c.opts);
  catch
  end_try_catch
end
