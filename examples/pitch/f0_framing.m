function [hop, span, win, lags, reach, sides, coarse] = f0_framing(fs, opts)
%F0_FRAMING  Frames of the pitch tracker, in samples.
%   [HOP, SPAN, WIN] = F0_FRAMING(FS, OPTS) turns the times of OPTS (see
%   F0_OPTIONS) into samples at the sampling rate FS (Hz):
%
%     HOP   samples from one frame to the next: OPTS.hop * FS, to the
%           nearest 1/256 of a sample. It need not be whole: 0.01 s at
%           22050 Hz is 220.5 samples, and frames so stay on the times
%           asked for at every rate (a hop rounded to 221 samples would
%           drift by a frame every 4.4 s from a 10-ms grid).
%     WIN   samples in a frame's window, counted in hops so that a window
%           of three hops is three hops of samples at any rate:
%           round(HOP * OPTS.window / OPTS.hop). (The default window at
%           22050 Hz is 661 samples: 0.03 / 0.01 is a little below 3 in
%           binary.)
%     SPAN  samples one frame reads: WIN plus the largest lag.
%
%   Frame k (1-based) reads samples floor((k-1)*HOP)+1 ...
%   ceil((k-1)*HOP)+SPAN of the signal (SPAN samples where HOP is whole);
%   a signal of L samples has max(0, floor((L-SPAN)/HOP)+1) frames. At
%   each lag it compares a window of WIN samples with the window that many
%   samples later, the pair placed so that its centre is the centre of the
%   frame's SPAN samples (within half a sample): frame k's time is
%   ((k-1)*HOP + (SPAN-1)/2) / FS.
%   Where HOP is not whole, the candidates are found on the reduced signal
%   (COARSE below), whose samples lie at the exact fractional positions.
%
%   [HOP, SPAN, WIN, LAGS] = F0_FRAMING(FS, OPTS) also returns the lags
%   searched for the period, [floor(FS/OPTS.fmax), ceil(FS/OPTS.fmin)]
%   (at least 2 and at most the largest lag less one). The largest lag is
%   one more than the longest period searched, so that a dip there still
%   has a neighbour on each side for the parabola.
%
%   [HOP, SPAN, WIN, LAGS, REACH] = F0_FRAMING(FS, OPTS) also returns the
%   reach in frames: frame k's results depend only on the samples of
%   frames k-REACH ... k+REACH (those that exist), to the bit. Cut a
%   recording on frame starts into stretches that overlap by REACH frames
%   beyond the frames kept from each (and the samples every frame reads
%   past its start), and the kept frames of the stretches give exactly the
%   whole recording's results. Where HOP is not whole, let each stretch
%   start only on a frame k whose (k-1)*HOP is whole (every second frame
%   at 22050 Hz and a hop of 0.01 s), overlapping by REACH frames or a
%   few more: elsewhere its frames would lie a fraction of a sample from
%   the whole's. REACH is the frames of OPTS.path plus those of
%   OPTS.context, each round(seconds * FS / HOP), which the sixth output
%   SIDES holds as [path, context], and one more (the noise floor looks
%   one frame past the context); where OPTS.bandboost is on, the context
%   and half of it more (F0_BAND looks at the first run's frames within
%   the context, each the loudest within half of it).
%
%   [..., COARSE] = F0_FRAMING(FS, OPTS), the seventh output, is the
%   struct of the rate the candidates are found at (F0_TRACK, step 0):
%   hop, the samples per hop there (a power of two, or HOP itself where
%   the reduction would be less than half and HOP is whole; where HOP is
%   not whole, the power of two below it at most); step = HOP / hop, the
%   signal's samples per reduced sample; rate = FS / step; box, the width
%   of the smoothing before the reduction; win, lags, longest and span as
%   above at that rate; offset, the reduced sample of frame 1's first, so
%   that each frame's reduced span is centred on its own.
%
%   See also F0_OPTIONS, F0_TRACK.

  if nargin < 2
    opts = f0_options();
  end
  if ~(isscalar(fs) && fs > 0 && isfinite(fs))
    error('f0_framing: FS should be a positive sampling rate');
  end
  if ~(opts.hop > 0 && opts.window > 0 && opts.fmin > 0 && opts.fmax > opts.fmin)
    error('f0_framing: need hop > 0, window > 0 and 0 < fmin < fmax');
  end
  hop = max(1, round(opts.hop * fs * 256) / 256);
  win = max(1, round(hop * opts.window / opts.hop));
  longest = max(3, ceil(fs / opts.fmin));
  shortest = min(longest, max(2, floor(fs / opts.fmax)));
  span = win + longest + 1;
  lags = [shortest, longest];
  sides = [max(0, round(opts.path * fs / hop)), max(0, round(opts.context * fs / hop))];
  reach = sides(1) + sides(2) + 1;
  if opts.bandboost > 0
    % The band's decision looks at the frames within the context, and
    % those at theirs (F0_BAND).
    reach = reach + floor(sides(2) / 2) + sides(2);
  end
  if nargout > 6
    % The analysis rate: OPTS.rate, or 12 samples a period of fmax where
    % that is more (fewer leave the dip of a high voice too shallow), as a
    % power of two samples per hop, so that every position k * HOP / c.hop
    % is exact; only where it halves the rate or more, else the signal's
    % own rate.
    c.hop = 2 ^ round(log2(max(1, max(opts.rate, 12 * opts.fmax) * hop / fs)));
    if ~(opts.rate > 0 && c.hop <= hop / 2)
      c.hop = hop;
    end
    if hop ~= round(hop)
      % Frames a fraction of a sample apart are found on the reduced
      % signal, read at those fractions.
      c.hop = min(c.hop, 2 ^ floor(log2(hop)));
    end
    c.step = hop / c.hop;
    c.rate = fs / c.step;
    c.box = max(1, floor(c.step));
    c.win = max(1, round(win / c.step));
    c.longest = max(3, ceil(c.rate / opts.fmin));
    c.lags = [min(c.longest, max(2, floor(c.rate / opts.fmax))), c.longest];
    c.span = c.win + c.longest + 1;
    c.offset = round((span - 1) / 2 / c.step - (c.span - 1) / 2);
    coarse = c;
  end
end
