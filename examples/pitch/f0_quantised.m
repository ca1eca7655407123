function q = f0_quantised(x, frames, hop, span, step)
%F0_QUANTISED  Whether frames of a signal hold only whole sample steps.
%   Q = F0_QUANTISED(X, FRAMES, HOP, SPAN, STEP) is true for each of FRAMES
%   (frame numbers from 1, ascending) whose SPAN samples of X, from sample
%   floor((frame - 1) * HOP) + 1 on, are all whole multiples of STEP: what
%   a recording of that sample step holds. A signal of doubles (scaled,
%   filtered or made) is not, whatever its level, so that its voicing does
%   not depend on its scale. False for all where STEP is 0.
%
%   Plain Octave; F0_TRACK and F0_TRACK_PLAIN share it.
%
%   See also F0_TRACK, F0_OPTIONS.

  q = false(size(frames));
  if ~(step > 0) || isempty(frames)
    return;
  end
  % Runs of consecutive frames, each looked at once per sample (frames
  % overlap several times), in pieces of about 2^20 samples: a quiet
  % recording can have them all.
  frames = frames(:)';
  most = max(1, floor(2^20 / hop));
  n = numel(frames);
  cut = [true, diff(frames) ~= 1];
  first = find(cut);
  pos = (1:n) - first(cumsum(cut));           % 0-based place in its run
  cut = cut | mod(pos, most) == 0;
  starts = [find(cut), n + 1];
  for k = 1:numel(starts) - 1
    f = frames(starts(k):starts(k + 1) - 1);
    from = floor((f - 1) * hop);               % 0-based first sample of each
    v = x(from(1) + 1:from(end) + span) / step;
    off = [0; cumsum(v ~= round(v))];          % samples off the steps, so far
    at = from - from(1);
    q(starts(k):starts(k + 1) - 1) = off(at + span + 1) == off(at + 1);
  end
end
