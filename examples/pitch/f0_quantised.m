function q = f0_quantised(x, frames, hop, span, step)
%F0_QUANTISED  Whether frames of a signal hold only whole sample steps.
%   Q = F0_QUANTISED(X, FRAMES, HOP, SPAN, STEP) is true for each of FRAMES
%   (frame numbers, from 1) whose SPAN samples of X, from sample
%   floor((frame - 1) * HOP) + 1 on, are all whole multiples of STEP: what
%   a recording of that sample step holds. A signal of doubles (scaled,
%   filtered or made) is not, whatever its level, so that its voicing does
%   not depend on its scale. False for all where STEP is 0.
%
%   Plain Octave; F0_TRACK and F0_TRACK_PLAIN share it.
%
%   See also F0_TRACK, F0_OPTIONS.

  q = false(size(frames));
  if ~(step > 0)
    return;
  end
  % A thousand frames at a time: a quiet recording can have them all.
  for k = 1:1000:numel(frames)
    j = frames(k:min(end, k + 999));
    v = x(floor((j(:)' - 1) * hop) + (1:span)') / step;
    q(k:k + numel(j) - 1) = all(v == round(v), 1);
  end
end
