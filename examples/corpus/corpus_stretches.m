function s = corpus_stretches(K, n, hop, span, reach)
% CORPUS_STRETCHES  A recording of K frames cut into stretches of at most N
% frames of its own, each read with the frames it depends on.
%   S = CORPUS_STRETCHES(K, N, HOP, SPAN, REACH) has one row per stretch:
%   [first, frames, read_first, read_frames, first_sample, last_sample]:
%   the stretch gives frames first .. first+frames-1 of the recording; to
%   get them it reads frames read_first .. read_first+read_frames-1, which
%   are its own and REACH more on each side where the recording has them,
%   held by samples first_sample .. last_sample (frame k reads samples
%   floor((k-1)*HOP)+1 .. ceil((k-1)*HOP)+SPAN). A tracker whose frame k
%   depends only on frames k-REACH .. k+REACH then gives for a stretch's
%   own frames exactly what it gives for them in the whole recording. The
%   frame counts are as even as K allows, the fewest stretches of at most
%   N. Where HOP is not a whole number of samples (0.01 s at 22050 Hz is
%   220.5), every stretch and every read starts on a frame that starts on
%   a whole sample, (k-1)*HOP whole: frame counts are then multiples of
%   those frames' spacing, and a read may take a few more than REACH.
  every = 1;                    % frames from one whole-sample start to the next
  while every * hop ~= round(every * hop)
    every = 2 * every;
  end
  if K <= n
    starts = 1;
    counts = K;
  else
    n = every * max(1, floor(n / every));
    n = every * ceil(ceil(K / ceil(K / n)) / every);
    starts = (1:n:K)';
    counts = min(n, K - starts + 1);
  end
  lo = max(1, starts - reach);
  lo = lo - mod(lo - 1, every);
  hi = min(K, starts + counts - 1 + reach);
  s = [starts, counts, lo, hi - lo + 1, floor((lo - 1) * hop) + 1, ceil((hi - 1) * hop) + span];
end
