function r = pitch_eval_rates(s)
%PITCH_EVAL_RATES  The standard measures from PITCH_EVAL_SCORE's counts.
%   R = PITCH_EVAL_RATES(S) gives fractions (0 .. 1, NaN where the count
%   they divide by is 0):
%
%     miss   missed voiced frames, of the reference-voiced frames
%     false  false voicing, of the reference-unvoiced frames
%     vde    voicing decision error: frames voiced by one and not the
%            other, of all frames
%     gpe    gross pitch error: frames more than 20 % off, of the frames
%            both call voiced
%     ffe    f0 frame error: frames wrong in voicing or by more than 20 %,
%            of all frames
%
%   and the fine pitch error of the frames both voiced without a gross
%   error, in cents: fine (median) and finemean (mean).
  r.miss = share(s.miss, s.refv);
  r.false = share(s.false, s.frames - s.refv);
  r.vde = share(s.miss + s.false, s.frames);
  r.gpe = share(s.gross, s.both);
  r.ffe = share(s.miss + s.false + s.gross, s.frames);
  if isempty(s.cents)
    r.fine = NaN;
    r.finemean = NaN;
  else
    r.fine = median(s.cents);
    r.finemean = mean(s.cents);
  end
end

function v = share(a, b)
  if b > 0
    v = a / b;
  else
    v = NaN;
  end
end
