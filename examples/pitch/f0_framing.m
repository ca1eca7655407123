function [hop, span, win, lags, reach] = f0_framing(fs, opts)
%F0_FRAMING  Frames of the pitch example, in samples.
%   [HOP, SPAN, WIN] = F0_FRAMING(FS, OPTS) turns the times of OPTS (see
%   F0_OPTIONS) into samples at the sampling rate FS (Hz):
%
%     HOP   samples from one frame to the next: round(OPTS.hop * FS).
%     WIN   samples in a frame's window, counted in hops so that a window
%           of three hops is exactly three hops of samples at any rate:
%           round(HOP * OPTS.window / OPTS.hop). (A hop of 0.01 s at
%           22050 Hz is 221 samples and the default window 663.)
%     SPAN  samples one frame needs: WIN plus the largest lag.
%
%   Frame k (1-based) uses samples (k-1)*HOP+1 ... (k-1)*HOP+SPAN of the
%   signal; a signal of L samples has max(0, floor((L-SPAN)/HOP)+1) frames.
%   Its window is the first WIN of them, compared with its copy at every
%   lag 0 .. SPAN-WIN.
%
%   [HOP, SPAN, WIN, LAGS] = F0_FRAMING(FS, OPTS) also returns the lags
%   searched for the period, [floor(FS/OPTS.fmax), ceil(FS/OPTS.fmin)]
%   (at least 2 and at most the largest lag less one). The largest lag is
%   one more than the longest period searched, so that a dip there still
%   has a neighbour on each side for the parabola.
%   REACH (5th output): frame k depends only on the samples of frames
%   k-REACH .. k+REACH, clipped at the signal's ends; 0: its own samples only.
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
  hop = max(1, round(opts.hop * fs));
  win = max(1, round(hop * opts.window / opts.hop));
  longest = max(3, ceil(fs / opts.fmin));
  shortest = min(longest, max(2, floor(fs / opts.fmax)));
  span = win + longest + 1;
  lags = [shortest, longest];
  reach = 0;
end
