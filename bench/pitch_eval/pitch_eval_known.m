function f = pitch_eval_known(truth, t, what)
%PITCH_EVAL_KNOWN  The known f0 of a PITCH_EVAL_SYNTH utterance at times T.
%   F = PITCH_EVAL_KNOWN(TRUTH, T) is the reference at the frame times T
%   (Praat's clock): the contour's f0 inside a voiced segment, 0 inside an
%   unvoiced one, NaN (left out of every count) within TRUTH.margin of a
%   segment's edge and outside the utterance.
%   F = PITCH_EVAL_KNOWN(TRUTH, T, 'contour') is the contour alone, as the
%   synthesis follows it: around TRUTH.centre by up to 3 semitones, two
%   sines of its own in each segment.
  f = NaN(size(t));
  seg = truth.seg;
  contour = nargin > 2 && strcmp(what, 'contour');
  for k = 1:rows(seg)
    if contour
      in = t >= seg(k, 1) & t < seg(k, 2);
    else
      in = t >= seg(k, 1) + truth.margin & t <= seg(k, 2) - truth.margin;
    end
    u = t(in) - seg(k, 1);
    if seg(k, 3) || contour
      f(in) = truth.centre * 2 .^ ((3 / 12) * (0.6 * sin(2 * pi * u / truth.periods(k) + truth.phases(k, 1)) + ...
                                               0.4 * sin(2 * pi * u / 0.21 + truth.phases(k, 2))));
    else
      f(in) = 0;
    end
  end
end
