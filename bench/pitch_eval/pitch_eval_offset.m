function [d, cents, used] = pitch_eval_offset(t, f0, glide)
%PITCH_EVAL_OFFSET  How late a pitch track's frame times are, on a glide.
%   [D, CENTS, USED] = PITCH_EVAL_OFFSET(T, F0, GLIDE) finds the shift D
%   (seconds; positive when the track's times are late) that brings the
%   track (times T on Praat's clock, f0 F0, 0 where unvoiced) closest to the
%   glides of PITCH_EVAL_GLIDE: the least mean square of the error in cents
%   between F0 at T and the known f0 at T - D, over the voiced frames at
%   least 60 ms inside a glide and within 20 % of the known f0 (at D = 0).
%   A glide up and one down make a constant error in f0 cancel instead of
%   passing for a shift. CENTS is the rms error at D; USED the frames used.
%   The shift is searched from -20 to 20 ms in steps of 0.01 ms.
  t = t(:);
  f0 = f0(:);
  truth = @(tt) known(tt, glide.seg);
  [ft, inside] = truth(t);
  use = inside & f0 > 0;
  use(use) = abs(f0(use) ./ ft(use) - 1) <= 0.2;
  used = sum(use);
  if used < 10
    d = NaN;
    cents = NaN;
    return;
  end
  shifts = (-20:0.01:20) * 1e-3;
  cost = zeros(size(shifts));
  for k = 1:numel(shifts)
    e = 1200 * log2(f0(use) ./ truth(t(use) - shifts(k)));
    cost(k) = mean(e .^ 2);
  end
  [c, k] = min(cost);
  d = shifts(k);
  cents = sqrt(c);
end

function [f, inside] = known(t, seg)
  f = NaN(size(t));
  inside = false(size(t));
  for k = 1:rows(seg)
    s = seg(k, :);
    % Past the ends the glide goes on: only the search reaches there.
    near = t >= s(1) - 0.03 & t <= s(2) + 0.03;
    f(near) = s(3) * 2 .^ (s(4) * (t(near) - s(1)));
    inside |= t >= s(1) + 0.06 & t <= s(2) - 0.06;
  end
end
