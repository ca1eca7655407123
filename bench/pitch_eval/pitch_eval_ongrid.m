function f = pitch_eval_ongrid(t, f0, g)
%PITCH_EVAL_ONGRID  A pitch track read off at other frame times.
%   F = PITCH_EVAL_ONGRID(T, F0, G) gives, at each time of G, the track
%   (frame times T ascending, f0 F0, 0 where unvoiced) as seen there: the
%   voicing of the nearest frame, and where it is voiced the f0
%   interpolated on a log scale between the two frames around G when both
%   are voiced, else the nearest frame's.  A time more than half a frame
%   step outside the track's frames is unvoiced: the tracker gave no frame
%   there.  All times on one clock.
  f = zeros(size(g));
  n = numel(t);
  if n < 2
    return;
  end
  t = t(:);
  f0 = f0(:);
  pos = interp1(t, (1:n)', g, 'linear', 'extrap');
  near = round(pos);
  ok = near >= 1 & near <= n;
  f(ok) = f0(near(ok));
  k = floor(pos);
  w = pos - k;
  in = ok & k >= 1 & k < n;
  in(in) = f0(k(in)) > 0 & f0(k(in) + 1) > 0;
  f(in) = 2 .^ ((1 - w(in)) .* log2(f0(k(in))) + w(in) .* log2(f0(k(in) + 1)));
end
