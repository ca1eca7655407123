function [voiced, f0, strength, period, dip] = f0_path(dips, periods, echoes, centres, rel, halves, fs, opts, side, above, peak)
%F0_PATH  Each frame's choice among its candidates, weighed with its neighbours'.
%   [VOICED, F0, STRENGTH, PERIOD, DIP] = F0_PATH(DIPS, PERIODS, ECHOES,
%   CENTRES, REL, HALVES, FS, OPTS, SIDE, ABOVE, PEAK) takes each frame's
%   candidates, one column per frame: DIPS the normalised difference at each
%   candidate's refined period PERIODS (in samples; NaN where the frame
%   has no such candidate), ECHOES that at twice the period
%   (F0_CANDIDATES), CENTRES that of the window's central hop alone, and
%   REL the frame's power relative to the loudest frame around it; HALVES
%   (frames x 2) the energies of the first and the last half of each
%   frame's window; ABOVE the frame's power relative to the noise floor
%   around it (Inf where that is 0); PEAK (may be left out) the largest
%   sample of the frame's window relative to the largest around it; and
%   chooses for each frame one
%   candidate or unvoiced: of its candidates, only the OPTS.weighed
%   cheapest (below), the earlier of equally cheap ones.
%
%   Costs: a candidate costs its depth, the mean of its dip and its
%   central hop's, plus OPTS.echocost per unit by which its echo lies
%   above its dip and OPTS.octavecost per octave of its period above the
%   shortest searched (FS / OPTS.fmax). Unvoiced costs OPTS.threshold,
%   less OPTS.quietcost times how far the frame's level lies from the
%   loudest towards OPTS.silence (in dB; the level: REL, moved
%   OPTS.peakshare of the way to PEAK, both in dB; REL alone without
%   PEAK), less OPTS.tiltcost times how far
%   the energies of the window's halves lie apart, up to OPTS.tiltspan dB
%   (a frame that straddles the edge of a sound; OPTS.tiltfall times that
%   where the first half is the louder), less OPTS.noisecost times how
%   little the frame lies above the noise floor (all of it at the floor,
%   none from OPTS.noisespan dB above it), less OPTS.floorcost times how
%   far the frame's level lies below OPTS.floorlevel dB (all of
%   it OPTS.floorspan dB further down), where it lies OPTS.floorclear dB
%   or more above the noise floor, plus the least extra (echo and
%   octave) of the frame's candidates, so that those choose among the
%   candidates without moving the voicing. A frame at or below the silence
%   level cannot be voiced. From
%   one frame to the next, a change of f0 costs OPTS.jumpcost per octave
%   and a change between voiced and unvoiced OPTS.switchcost. Frame i takes
%   its state on the cheapest path through frames i-SIDE ... i+SIDE (those
%   that exist): a forward pass from frame i-SIDE and a backward pass from
%   frame i+SIDE, both started afresh for every frame, so that frame i's
%   choice depends on those frames alone, to the bit, and not on where the
%   recording was cut or how the frames are grouped. Ties go to unvoiced,
%   then to the deeper candidate.
%
%   STRENGTH is how periodic the frame is, 1 minus the dip (clipped to
%   0 .. 1): that of the chosen candidate, or of the deepest where the
%   frame is unvoiced. PERIOD and DIP are the chosen candidate's, or the
%   deepest one's where unvoiced (NaN where the frame has none).
%
%   Plain Octave; F0_TRACK and F0_TRACK_PLAIN share it.
%
%   See also F0_TRACK, F0_OPTIONS.

  [K, nf] = size(dips);
  have = ~isnan(dips);
  lp = log2(periods);
  lp(~have) = 0;
  % What a candidate costs beyond its dip: its echo's excess and its
  % octave. The frame's least such extra is added to unvoiced too, so that
  % they choose among the candidates without moving the voicing.
  worse = echoes - dips;
  worse(~(worse > 0)) = 0;
  extra = opts.echocost * worse + opts.octavecost * (lp - log2(fs / opts.fmax));
  % A dip's depth: the mean of the whole window's and of its central
  % hop's, so that a frame at the edge of a voiced stretch, whose window
  % reaches into it but whose centre does not, leans to unvoiced.
  depth = (dips + centres) * 0.5;
  cost = depth + extra;
  loud = rel(:)' > 10 ^ (opts.silence / 10);
  cost(~have | ~loud) = Inf;
  extra(~have) = Inf;
  least = min(extra, [], 1)';
  least(~(least < Inf)) = 0;
  % A frame's level for the leans below: its power relative to the
  % loudest around, in dB, moved OPTS.peakshare of the way to its peak's
  % relative to the loudest peak around. A voice of sparse sharp pulses
  % (a creaky voice, a voice that lost its low harmonics) peaks higher
  % against its power than a sound dying away smoothly does.
  level = 10 * log10(rel(:));
  if nargin > 10 && opts.peakshare ~= 0
    level = level + opts.peakshare * (20 * log10(peak(:)) - level);
    level(~(rel(:) > 0)) = -Inf;
  end
  % Quieter frames lean to unvoiced: the cost of unvoiced falls by
  % OPTS.quietcost from the loudest frame around to the silence level.
  quiet = level / opts.silence;
  quiet(~(quiet > 0)) = 0;
  quiet(quiet > 1) = 1;
  % A frame whose window's halves differ much in energy straddles the
  % edge of a stretch of sound: it leans to unvoiced.
  tilt = abs(10 * log10(halves(:, 1) ./ halves(:, 2)));
  tilt(halves(:, 1) == halves(:, 2)) = 0;
  lop = tilt / opts.tiltspan;
  lop(~(lop < 1)) = 1;
  fall = halves(:, 1) > halves(:, 2);
  lop(fall) = lop(fall) * opts.tiltfall;
  % A frame little above the recording's own noise floor leans to
  % unvoiced: where noise and speech are alike in level, a dip of the
  % noise's own (babble, a reverberant tail) is no sign of a voice. The
  % floor, not the loudest frame, so that a weak voiced frame well clear
  % of the noise (a nasal through a telephone band) keeps its voicing.
  near = 1 - 10 * log10(above(:)) / opts.noisespan;
  near(~(near > 0)) = 0;
  near(near > 1) = 1;
  % A frame far below the loudest around, where the noise floor lies far
  % below it in turn (a clean recording), is the dying end of a sound,
  % however periodic: a steeper lean to unvoiced, from OPTS.floorlevel dB
  % down to OPTS.floorspan dB below that. Not where the noise is near:
  % there the quiet frames that are left are mostly a weak voice.
  deep = (opts.floorlevel - level) / opts.floorspan;
  deep(~(deep > 0)) = 0;
  deep(deep > 1) = 1;
  deep(~(above(:) >= 10 ^ (opts.floorclear / 10))) = 0;
  unvoiced = ((((opts.threshold + least) - opts.quietcost * quiet) - opts.tiltcost * lop) - opts.noisecost * near) ...
             - opts.floorcost * deep;
  % The path weighs only each frame's OPTS.weighed cheapest candidates,
  % in their own order: its work grows with the square of the states, and
  % a candidate dearer than those seldom wins a frame. Of equal costs the
  % later, the shallower, goes first.
  if ~(opts.weighed >= 1 && opts.weighed == fix(opts.weighed))
    error('f0_path: need weighed >= 1, a whole number of candidates');
  end
  M = min(K, opts.weighed);
  kept = repmat((1:K)', 1, nf);
  if M == K
    L = [unvoiced'; cost];
  else
    c = cost(K:-1:1, :);   % upside down: the first of equal costs is the last candidate
    gone = false(K, nf);
    for j = 1:K - M
      [~, i] = max(c, [], 1);
      at = i + K * (0:nf - 1);
      c(at) = -Inf;
      gone(at) = true;
    end
    kept = reshape(kept(~gone(K:-1:1, :)), M, nf);
    at = kept + K * (0:nf - 1);
    L = [unvoiced'; cost(at)];
    lp = lp(at);
  end
  % Frames per pass: few enough that each pass's steps (states x states
  % a frame) stay in a core's own cache, and within the budget.
  state = zeros(nf, 1);
  group = max(1, floor(min(opts.budget / 4, 2^17) / (M + 1) ^ 2));
  for a = 1:group:nf
    b = min(nf, a + group - 1);
    state(a:b) = window_path(L, lp, a, b, side, opts.jumpcost, opts.switchcost);
  end

  voiced = state > 1;
  [~, deepest] = min([dips; Inf(1, nf)], [], 1);   % the first of equal dips; K+1 where none
  pick = deepest(:);
  rows = find(voiced);
  pick(voiced) = kept((state(voiced) - 1) + M * (rows - 1));
  at = min(pick, K) + K * ((1:nf)' - 1);
  none = pick > K;
  period = periods(at);
  dip = dips(at);
  period(none) = NaN;
  dip(none) = NaN;
  strength = min(1, max(0, 1 - dip));
  strength(none) = 0;
  f0 = zeros(nf, 1);
  f0(voiced) = fs ./ period(voiced);
end

function state = window_path(L, lp, a, b, side, jump, switchcost)
  % Frames a .. b, with their neighbours up to SIDE frames away; L holds
  % each frame's state costs down a column, LP its candidates' log2
  % periods. Frames beyond the recording's ends are free: every state
  % costs 0 there and so does every step to, from or between them, so that
  % a path simply starts or ends at the recording's end. The frames run
  % down the first dimension here, so that each step's sums and minima
  % are taken over long runs of frames at a time.
  [S, nf] = size(L);
  nc = b - a + 1;
  ext = a - side:b + side;
  inside = ext >= 1 & ext <= nf;
  ne = numel(ext);
  Lp = zeros(ne, S);
  Lp(inside, :) = L(:, ext(inside)).';
  lpp = zeros(ne, S - 1);
  lpp(inside, :) = lp(:, ext(inside)).';
  % Tp(q, from, to): the step from frame ext(q) to ext(q + 1).
  Tp = zeros(ne - 1, S, S);
  Tp(:, 1, 2:S) = switchcost;
  Tp(:, 2:S, 1) = switchcost;
  Tp(:, 2:S, 2:S) = jump * abs(reshape(lpp(2:end, :), ne - 1, 1, S - 1) - lpp(1:end - 1, :));
  Tp(~(inside(1:end - 1) & inside(2:end)), :, :) = 0;
  % Forward: from frame i-SIDE up to frame i, for every frame i at once.
  % F holds, after j steps, at each frame the costs of the paths that
  % started j frames before it: every step is one sum and one minimum over
  % all the frames, and frame i's is row i+SIDE after SIDE steps.
  L2 = Lp(2:ne, :);
  F = Lp;
  for j = 1:side
    F(2:ne, :) = L2 + reshape(min(F(1:ne - 1, :) + Tp, [], 2), ne - 1, S);
  end
  % Backward: from frame i+SIDE down to frame i; H alike, the costs of the
  % paths that end j frames after each frame.
  H = zeros(ne, S);
  for j = 1:side
    H(1:ne - 1, :) = min(Tp + reshape(L2 + H(2:ne, :), ne - 1, 1, S), [], 3);
  end
  at = side + 1:side + nc;
  [~, state] = min(F(at, :) + H(at, :), [], 2);
end
