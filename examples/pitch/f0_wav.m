function [t, f0, voiced, detail] = f0_wav(file, opts)
%F0_WAV  Period and f0 of every frame of a WAV file, or its f0 drawn.
%   [T, F0, VOICED] = F0_WAV(FILE, OPTS) reads FILE with AUDIOREAD and
%   returns F0_TRACK's column vectors for it: frame centre times in
%   seconds, f0 in Hz (0 where unvoiced) and the voicing flags. A file of
%   several channels is mixed down to one first, as the mean of its
%   channels, sample by sample. OPTS (F0_OPTIONS) may be left out.
%
%   [T, F0, VOICED, DETAIL] = F0_WAV(...) also returns F0_TRACK's DETAIL,
%   with the sampling rate in DETAIL.fs.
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
%
%   See also F0_TRACK, F0_OPTIONS, AUDIOREAD.

  if nargin < 2
    opts = f0_options();
  end
  [x, fs] = audioread(file);
  if size(x, 2) > 1
    x = mean(x, 2);
  end
  [t, f0, voiced, detail] = f0_track(x, fs, opts);
  detail.fs = fs;
  if nargout == 0
    [~, name, ext] = fileparts(file);
    figure();
    plot(t(voiced), f0(voiced), 'b.', 'markersize', 8);
    xlim([0, max([t; 0]) + opts.hop]);
    xlabel('time (s)');
    ylabel('f0 (Hz)');
    title(sprintf('%s%s: f0 of the voiced frames', name, ext), 'interpreter', 'none');
    clear t f0 voiced detail;
  end
end
