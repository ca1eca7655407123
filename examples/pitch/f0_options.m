function opts = f0_options(varargin)
%F0_OPTIONS  Settings of the pitch example, with defaults for speech.
%   OPTS = F0_OPTIONS() returns the defaults:
%
%     window     0.03   seconds of signal compared with its lagged copy in
%                       each frame; it must hold a few periods of the
%                       lowest pitch (fmin)
%     hop        0.01   seconds from one frame to the next
%     fmin       75     lowest f0 searched, Hz (largest lag ceil(fs/fmin))
%     fmax       500    highest f0 searched, Hz (smallest lag floor(fs/fmax))
%     threshold  0.2    a frame is voiced when its normalised difference
%                       dips below this (0 .. 1; lower is stricter)
%     silence    -50    a frame whose window has a mean square at or below
%                       this level, in dB relative to full scale (a mean
%                       square of 1), is silent and so unvoiced
%     budget     2^22   most doubles one group of frames may hold in its
%                       difference matrix; longer signals are analysed in
%                       groups of frames, with the same results (see
%                       F0_TRACK)
%
%   The work of summing each frame's window grows with the blocks in it,
%   WIN / gcd(HOP, WIN) in samples (F0_FRAMING): keep the window a whole
%   number of hops for speed (F0_FRAMING keeps it so in samples). At
%   22050 Hz the defaults (663 samples over hops of 221) take about 2 ms
%   per second of audio, a window of 0.025 s (553 samples, no divisor in
%   common with 221) about 90 ms.
%
%   OPTS = F0_OPTIONS('name', value, ...) returns the defaults with those
%   fields replaced, for instance F0_OPTIONS('fmax', 800, 'hop', 0.005).
%   An unknown name is an error.
%
%   See also F0_FRAMING, F0_TRACK, F0_WAV.

  opts = struct('window', 0.03, 'hop', 0.01, 'fmin', 75, 'fmax', 500, ...
                'threshold', 0.2, 'silence', -50, 'budget', 2^22);
  if mod(numel(varargin), 2) ~= 0
    error('f0_options: give names and values in pairs');
  end
  for i = 1:2:numel(varargin)
    name = varargin{i};
    if ~ischar(name) || ~isfield(opts, name)
      error('f0_options: no option named %s', num2str(name));
    end
    opts.(name) = varargin{i + 1};
  end
end
