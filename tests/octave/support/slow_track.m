function [t, f0, voiced] = slow_track(x, fs, opts)
% SLOW_TRACK  F0_TRACK made slow by a pause of CORPUS_TEST_PAUSE seconds
% (default 0.2) per call, so that a test can kill a run or a worker while
% it works.
  p = str2double(getenv('CORPUS_TEST_PAUSE'));
  if isnan(p)
    p = 0.2;
  end
  pause(p);
  [t, f0, voiced] = f0_track(x, fs, opts);
end
