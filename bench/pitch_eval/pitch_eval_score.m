function s = pitch_eval_score(ref, cand, s)
%PITCH_EVAL_SCORE  Frame counts of a pitch track against a reference.
%   S = PITCH_EVAL_SCORE(REF, CAND) compares two f0 vectors on the same
%   frames (Hz, 0 where unvoiced) and counts, over all frames:
%
%     frames   all frames
%     refv     frames the reference calls voiced
%     candv    frames the candidate calls voiced
%     both     frames both call voiced
%     gross    of those, frames whose f0 is more than 20 % off the
%              reference's (|cand / ref - 1| > 0.2)
%     miss     reference-voiced frames the candidate calls unvoiced
%     false    reference-unvoiced frames the candidate calls voiced
%     cents    |1200 log2(cand / ref)| of the frames both voiced without a
%              gross error (a column)
%
%   A frame whose reference is NaN is left out of every count.
%
%   S = PITCH_EVAL_SCORE(REF, CAND, S) adds the counts to those of S, for
%   a material of several files.  PITCH_EVAL_RATES turns counts into rates.
  if nargin < 3 || isempty(s)
    s = struct('frames', 0, 'refv', 0, 'candv', 0, 'both', 0, 'gross', 0, 'miss', 0, ...
               'false', 0, 'cents', zeros(0, 1));
  end
  keep = ~isnan(ref(:));
  ref = ref(keep);
  cand = cand(keep);
  rv = ref > 0;
  cv = cand > 0;
  both = rv & cv;
  ratio = cand(both) ./ ref(both);
  gross = abs(ratio - 1) > 0.2;
  s.frames += numel(ref);
  s.refv += sum(rv);
  s.candv += sum(cv);
  s.both += sum(both);
  s.gross += sum(gross);
  s.miss += sum(rv & ~cv);
  s.false += sum(~rv & cv);
  s.cents = [s.cents; abs(1200 * log2(ratio(~gross)))];
end
