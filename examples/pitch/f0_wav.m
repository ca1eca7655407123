function [t, f0, voiced, detail, strength] = f0_wav(file, opts)
%F0_WAV  Fundamental frequency and voicing of a WAV file, or its f0 drawn.
%   [T, F0, VOICED] = F0_WAV(FILE, OPTS) reads FILE with AUDIOREAD and
%   returns F0_TRACK's column vectors for it: frame times in seconds, f0 in
%   Hz (0 where unvoiced) and the voicing flags. Of a file of several
%   channels, OPTS.channel picks what is analysed: 'mix' (the default), the
%   mean of the channels, sample by sample, with a warning where they
%   cancel in it; or a channel number. OPTS (F0_OPTIONS) may be left out.
%
%   [T, F0, VOICED, DETAIL, STRENGTH] = F0_WAV(...) also returns F0_TRACK's
%   DETAIL and STRENGTH, with the sampling rate in DETAIL.fs and the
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
%   See also F0_TRACK, F0_OPTIONS, F0_WRITE, F0_WAVINFO, F0_WAVREAD, AUDIOREAD.

  if nargin < 2
    opts = f0_options();
  end
  % A PCM or float WAV file (F0_WAVINFO, F0_WAVREAD) is read in pieces
  % straight into one column of doubles: the samples once, not the whole
  % file twice as AUDIOREAD holds it (as its own type, then as doubles;
  % and AUDIOREAD of a range reads the whole file all the same). Other
  % files, and one shorter than its header says, go through AUDIOREAD whole.
  info = audioinfo(file);
  [x, fs] = read_pieces(file, opts);
  if isempty(fs)
    [x, fs] = audioread(file);
    x = f0_channel(x, opts, 'f0_wav');
  end
  seconds = info.TotalSamples / fs;
  [t, f0, voiced, detail, strength] = f0_track(x, fs, opts);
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
    clear t f0 voiced detail strength;
  end
end

function [x, fs] = read_pieces(file, opts)
  % The samples of a plain WAV file as AUDIOREAD gives them (k/32768 for
  % 16 bits, and so on), channel by OPTS.channel; FS empty where the file
  % is of another kind, or shorter than its header says.
  x = [];
  fs = [];
  w = f0_wavinfo(file);
  if w.align == 0 || strcmp(w.status, 'truncated')
    return;
  end
  L = w.samples;
  x = zeros(L, 1);
  energy = [0, 0];
  piece = 2 ^ 18;
  for a = 1:piece:L
    n = min(piece, L - a + 1);
    y = f0_wavread(w, a, a + n - 1);
    if w.channels > 1 && n == 1
      [y, e] = f0_channel([y; y], opts, 'f0_wav', a);
      y = y(1);
    else
      [y, e] = f0_channel(y, opts, 'f0_wav', a);
    end
    x(a:a + n - 1) = y;
    energy = energy + e;
  end
  f0_channel([], opts, 'f0_wav', 1, energy);
  fs = w.fs;
end
