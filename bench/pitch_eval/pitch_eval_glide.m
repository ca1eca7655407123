function [file, glide] = pitch_eval_glide(cache, fs)
%PITCH_EVAL_GLIDE  A synthetic vowel gliding up and down, with its f0 known.
%   [FILE, GLIDE] = PITCH_EVAL_GLIDE(CACHE, FS) writes (once) a 16-bit WAV
%   file at FS Hz: 0.3 s of silence, a glide from 100 to 400 Hz in 2 s
%   (one octave a second), 0.4 s of silence, the same glide down, 0.3 s of
%   silence.  The source is a sum of harmonics (amplitude 1/h, up to 0.45
%   FS) whose f0 at each instant is the glide's exactly, shaped by three
%   formants of an open vowel.  The formant filters run forwards and then
%   backwards, so they delay nothing: the f0 at a time is the source's.
%
%   GLIDE.seg holds one row per glide, on Praat's clock (sample n at
%   (n - 0.5) / FS s): start, end (s), f0 at the start (Hz), octaves per
%   second. PITCH_EVAL_OFFSET measures a track's time offset against it.
%   [~, GLIDE] = PITCH_EVAL_GLIDE() gives GLIDE alone and writes nothing.
  glide.seg = [0.3, 2.3, 100, 1; 2.7, 4.7, 400, -1];
  if nargin == 0
    file = '';
    return;
  end
  file = fullfile(cache, sprintf('glide-1-%d.wav', fs));
  if exist(file, 'file')
    return;
  end
  n = round(5 * fs);
  t = ((1:n)' - 0.5) / fs;
  x = zeros(n, 1);
  for k = 1:rows(glide.seg)
    s = glide.seg(k, :);
    in = t >= s(1) & t < s(2);
    u = t(in) - s(1);
    f = s(3) * 2 .^ (s(4) * u);
    phase = 2 * pi * s(3) * (2 .^ (s(4) * u) - 1) / (s(4) * log(2));
    % 10 ms raised-cosine ramps at both ends.
    ramp = min(1, min(u, s(2) - s(1) - u) / 0.01);
    ramp = 0.5 - 0.5 * cos(pi * ramp);
    y = zeros(size(u));
    for h = 1:floor(0.45 * fs / min(f))
      % Each harmonic fades out over the last 5 % of the band below 0.45 FS.
      a = min(1, max(0, (0.45 * fs - h * f) / (0.05 * fs)));
      if any(a > 0)
        y += a .* sin(h * phase) / h;
      end
    end
    x(in) = ramp .* y;
  end
  for formant = [700 130; 1220 70; 2600 160]'
    r = exp(-pi * formant(2) / fs);
    a = [1, -2 * r * cos(2 * pi * formant(1) / fs), r ^ 2];
    x = flipud(filter(1, a, flipud(filter(1, a, x))));
  end
  x = 0.5 * x / max(abs(x));
  audiowrite(file, x, fs, 'BitsPerSample', 16);
end
