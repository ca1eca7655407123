function [t, f0, voiced] = reach_track(x, fs, opts)
% REACH_TRACK  A stand-in tracker whose cross-frame step reaches 3 frames
% further than F0_TRACK's own, for the corpus tests: F0_TRACK's frames,
% then each frame's f0 the sum of the f0 of the frames within 3 of it
% (clipped at the signal's ends) and its voicing whether any of them is
% voiced. A stretch read without those 3 frames on each side beyond the
% tracker's own reach gives other values near its ends.
  [t, f0, voiced] = f0_track(x, fs, opts);
  n = numel(f0);
  r = 3;
  s = zeros(n, 1);
  v = false(n, 1);
  for k = 1:n
    near = max(1, k - r):min(n, k + r);
    s(k) = sum(f0(near) .* (1:numel(near))');
    v(k) = any(voiced(near));
  end
  f0 = s;
  voiced = v;
end
