function [t, f0, voiced, strength, detail] = f0_wav(file, opts)
%F0_WAV  Fundamental frequency and voicing of a WAV file, or its f0 drawn.
%   [T, F0, VOICED] = F0_WAV(FILE, OPTS) reads FILE with AUDIOREAD and
%   returns F0_TRACK's column vectors for it: frame times in seconds, f0 in
%   Hz (0 where unvoiced) and the voicing flags. Of a file of several
%   channels, OPTS.channel picks what is analysed: 'mix' (the default), the
%   mean of the channels, sample by sample, with a warning where they
%   cancel in it; or a channel number. OPTS (F0_OPTIONS) may be left out.
%
%   [T, F0, VOICED, STRENGTH, DETAIL] = F0_WAV(...) also returns F0_TRACK's
%   STRENGTH and DETAIL, with the sampling rate in DETAIL.fs and the
%   file's length in seconds in DETAIL.duration (for F0_WRITE).
%
%   F0_WAV(FILE, OPTS) with no output draws f0 over time in a new figure:
%   one point per voiced frame.
%
%   AUDIOREAD gives 16-bit samples as k/32768 exactly. For such a file
%   (mono, or two channels mixed down) every squared difference and every
%   sum of them is exact, integers times a power of 2, so no order of
%   addition changes them: F0_TRACK_PLAIN gives F0_TRACK's bits even on a
%   host whose SUM adds in blocks or threads.
%
%   Example:
%     f0_wav('sentence.wav');              % draws it
%     [t, f0, voiced] = f0_wav('sentence.wav', f0_options('fmax', 400));
%     [t, f0, voiced] = f0_wav('stereo.wav', f0_options('channel', 2));
%
%   See also F0_TRACK, F0_OPTIONS, F0_WRITE, AUDIOREAD.

  if nargin < 2
    opts = f0_options();
  end
  % Read in pieces into one column: the samples as doubles and one
  % piece's worth, not the whole file twice (as its own type, then as
  % doubles).
  info = audioinfo(file);
  fs = info.SampleRate;
  L = info.TotalSamples;
  seconds = L / fs;
  piece = 2 ^ 20;
  x = zeros(L, 1);
  energy = [0, 0];
  for a = 1:piece:L
    b = min(L, a + piece - 1);
    if L - b == 1
      b = L;                    % no piece of one sample, which would read as a row
    end
    y = audioread(file, [a, b]);
    if info.NumChannels > 1 && rows(y) == 1
      y = [y; y];               % a one-sample file of several channels
      [y, e] = f0_channel(y, opts, 'f0_wav', a);
      y = y(1);
    else
      [y, e] = f0_channel(y, opts, 'f0_wav', a);
    end
    x(a:b) = y;
    energy = energy + e;
    if b == L
      break;
    end
  end
  f0_channel([], opts, 'f0_wav', 1, energy);
  [t, f0, voiced, strength, detail] = f0_track(x, fs, opts);
  detail.fs = fs;
  detail.duration = seconds;
  if nargout == 0
    [~, name, ext] = fileparts(file);
    figure();
    plot(t(voiced), f0(voiced), 'b.', 'markersize', 8);
    xlim([0, max([t; 0]) + opts.hop]);
    xlabel('time (s)');
    ylabel('f0 (Hz)');
    title(sprintf('%s%s: f0 of the voiced frames', name, ext), 'interpreter', 'none');
    clear t f0 voiced strength detail;
  end
end
