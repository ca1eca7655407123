function s = corpus_limit(timeout, audio, speed)
% CORPUS_LIMIT  Seconds a call of AUDIO seconds of audio may take before its
% worker counts as lost. TIMEOUT 'auto' (the default): 30 s plus 4 times
% what the call should take at the slowest speed (seconds of audio per
% second) measured so far in SPEED, or at 5 s of audio per second before
% there is any; a number: that many seconds (Inf: no limit).
  if ischar(timeout)
    slowest = 5;
    if ! isempty(speed)
      slowest = min(speed);
    end
    s = 30 + 4 * audio / slowest;
  else
    s = timeout;
  end
end
