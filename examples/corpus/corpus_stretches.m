function s = corpus_stretches(K, n, hop, span, reach)
% CORPUS_STRETCHES  A recording of K frames cut into stretches of at most N
% frames of its own, each read with the frames it depends on.
%   S = CORPUS_STRETCHES(K, N, HOP, SPAN, REACH) has one row per stretch:
%   [first, frames, read_first, read_frames, first_sample, last_sample]:
%   the stretch gives frames first .. first+frames-1 of the recording; to
%   get them it reads frames read_first .. read_first+read_frames-1, which
%   are its own and REACH more on each side where the recording has them,
%   held by samples first_sample .. last_sample (frame k starts at sample
%   (k-1)*HOP+1 and takes SPAN samples). A tracker whose frame k depends
%   only on frames k-REACH .. k+REACH then gives for a stretch's own frames
%   exactly what it gives for them in the whole recording. The frame
%   counts are as even as K allows, the fewest stretches of at most N.
  if K <= n
    starts = 1;
    counts = K;
  else
    n = ceil(K / ceil(K / n));
    starts = (1:n:K)';
    counts = min(n, K - starts + 1);
  end
  lo = max(1, starts - reach);
  hi = min(K, starts + counts - 1 + reach);
  s = [starts, counts, lo, hi - lo + 1, (lo - 1) * hop + 1, (hi - 1) * hop + span];
end
