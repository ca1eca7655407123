function truth = pitch_eval_synth(file, fs, centre, seed)
%PITCH_EVAL_SYNTH  A synthetic utterance whose voicing and f0 are known.
%   TRUTH = PITCH_EVAL_SYNTH(FILE, FS, CENTRE, SEED) writes a 16-bit WAV
%   file at FS Hz of about 5 s: vowels (a sum of harmonics, amplitude 1/h,
%   through three formants of one of four vowels), fricatives (shaped
%   noise), a breathy vowel (noise under it at 12 dB) and silences, in a
%   fixed order.  The f0 of each vowel swings smoothly around CENTRE Hz (by
%   up to 3 semitones); SEED fixes the noise and the swings.
%
%   TRUTH.seg has a row per segment: start, end (s, Praat's clock: sample
%   n at (n - 0.5) / FS) and 1 where voiced, and the contour's parameters;
%   PITCH_EVAL_KNOWN turns it into a reference on any frames: voiced and
%   unvoiced as the segments say, the f0 known, and frames within
%   TRUTH.margin of a segment's edge left out of every count, since where
%   a voice starts or stops depends on the window, not on a tracker's
%   judgement.
%
%   Unlike the resynthesised sentences, whose voiced frames are Praat's,
%   this voicing owes nothing to any tracker.
  % kind: 0 silence, 1 vowel, 2 fricative, 3 breathy vowel; duration (s).
  plan = [0 0.30; 1 0.45; 2 0.15; 1 0.50; 0 0.20; 3 0.35; 2 0.20; 1 0.60; 0 0.25; ...
          1 0.30; 2 0.12; 1 0.40; 0 0.30; 3 0.30; 1 0.45; 0 0.30];
  vowels = [700 1220 2600; 300 2300 3000; 500 900 2400; 400 1900 2550];
  widths = [130 70 160];
  edges = [0; cumsum(plan(:, 2))];
  n = round(edges(end) * fs);
  t = ((1:n)' - 0.5) / fs;
  x = zeros(n, 1);
  randn('state', seed);
  rand('state', seed);
  truth.seg = [edges(1:end - 1), edges(2:end), double(plan(:, 1) == 1 | plan(:, 1) == 3)];
  truth.margin = 0.03;
  truth.centre = centre;
  truth.phases = 2 * pi * rand(rows(plan), 2);
  truth.periods = 0.25 + 0.5 * rand(rows(plan), 1);
  for k = 1:rows(plan)
    in = t >= edges(k) & t < edges(k + 1);
    u = t(in) - edges(k);
    d = edges(k + 1) - edges(k);
    ramp = 0.5 - 0.5 * cos(pi * min(1, min(u, d - u) / 0.02));
    switch plan(k, 1)
      case {1, 3}
        f = pitch_eval_known(truth, t(in), 'contour');
        phase = 2 * pi * cumsum(f) / fs;
        y = zeros(size(u));
        for h = 1:floor(0.45 * fs / min(f))
          a = min(1, max(0, (0.45 * fs - h * f) / (0.05 * fs)));
          y += a .* sin(h * phase) / h;
        end
        y = shape(y, vowels(mod(k, rows(vowels)) + 1, :), widths, fs);
        if plan(k, 1) == 3
          noise = randn(size(y));
          y += noise * sqrt(mean(y .^ 2) / mean(noise .^ 2) * 10 ^ (-12 / 10));
        end
        x(in) = ramp .* y / sqrt(mean(y .^ 2));
      case 2
        % A hiss above 2.5 kHz, 10 dB under the vowels.
        y = shape(randn(size(u)), min([2500 3500 4500], 0.4 * fs), [600 800 1000], fs);
        x(in) = 0.32 * ramp .* y / sqrt(mean(y .^ 2));
    end
  end
  x = 0.5 * x / max(abs(x));
  audiowrite(file, x, fs, 'BitsPerSample', 16);
end

function y = shape(x, formants, widths, fs)
  % Resonators run forwards and backwards: no delay.
  y = x;
  for j = 1:numel(formants)
    r = exp(-pi * widths(j) / fs);
    a = [1, -2 * r * cos(2 * pi * formants(j) / fs), r ^ 2];
    y = flipud(filter(1, a, flipud(filter(1, a, y))));
  end
end
