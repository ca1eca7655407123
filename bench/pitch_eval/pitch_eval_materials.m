function materials = pitch_eval_materials(cache, set)
%PITCH_EVAL_MATERIALS  The speech the pitch evaluation measures, made once.
%   MATERIALS = PITCH_EVAL_MATERIALS(CACHE, SET) makes (or finds, when an
%   earlier run left them in CACHE) the sound files of SET, 'quick' (a few
%   of each kind: what the test suite runs) or 'full', and returns one
%   struct per material:
%
%     name   what the table calls it
%     kind   'clean' (real or synthetic speech as it is), 'degraded' (noise,
%            babble, telephone band, reverberation), 'level' (clean speech
%            scaled to an active level; LEVEL holds it) or 'truth' (speech
%            with a known f0)
%     fmin, fmax   the pitch range every tracker is given on it
%     voices true where each file is a voice of its own (espeak-ng's
%            sentences): the gross-error goal holds on each file
%     items  struct array: file (the sound measured), ref (the clean file
%            whose Praat ac pitch is the reference; the file itself where
%            clean) and truth ('' or a .mat file with the known contour:
%            tier times tt and values tf on Praat's clock, the source file
%            whose Praat ac voicing marks the voiced frames, and its range;
%            or, for a synthetic utterance, PITCH_EVAL_SYNTH's segments)
%
%   Real recordings come from Debian packages: alsa-utils' spoken channel
%   names (48 kHz), codec2-examples' studio clips (8 and 16 kHz) and its
%   HF-radio recordings (8 kHz), and asterisk-core-sounds-en-wav's
%   telephone prompts (8 kHz, one female voice); a package that is not
%   installed leaves its material out, with a line saying so.  Synthetic
%   speech is espeak-ng's (22050 Hz), degraded with sox and here: white
%   noise and babble (other espeak-ng voices under it) at 20, 10, 5 and
%   0 dB against the speech's active level, the telephone band (300-3400
%   Hz at 8 kHz), reverberation, sampling rates 8 to 48 kHz and active
%   levels -10 to -60 dBFS.  Known f0: espeak-ng sentences resynthesised by
%   Praat onto smooth contours of known shape (ordinary, low 58-72 Hz and
%   high 400-600 Hz voices); synthetic utterances whose voicing is known
%   too (PITCH_EVAL_SYNTH).  Noise comes from a fixed seed: every run
%   makes the same files.  Files are written as 16-bit WAV.
%
%   Needs espeak-ng, sox and praat on the path.

  if nargin < 2
    set = 'quick';
  end
  quick = strcmp(set, 'quick');
  % Praat reads a relative name from its script's folder.
  cache = make_absolute_filename(cache);
  here = fileparts(mfilename('fullpath'));
  % A change to how a file is made changes this name, so that no cache
  % keeps a file made the old way.
  dir = fullfile(cache, 'materials-2');
  if ~exist(dir, 'dir')
    mkdir(dir);
  end
  run = @(cmd) shell(cmd);
  materials = struct('name', {}, 'kind', {}, 'fmin', {}, 'fmax', {}, 'level', {}, 'voices', {}, ...
                     'items', {});

  % --- Real recordings shipped in Debian packages.
  alsa = '/usr/share/sounds/alsa';
  names = {'Front_Center', 'Front_Left', 'Front_Right', 'Rear_Center', 'Rear_Left', ...
           'Rear_Right', 'Side_Left', 'Side_Right'};
  if quick
    names = names([1 2 6]);
  end
  materials = add_real(materials, 'alsa-utils channel names, 48 kHz', ...
                       strcat(alsa, '/', names, '.wav'), 'alsa-utils');
  c2 = '/usr/share/codec2';
  studio = {'wav/hts1a', 'wav/hts2a', 'wav/morig', 'wav/forig', 'wav/mmt1', 'wav/big_dog', ...
            'wav/cross', 'wav/wia_16kHz', 'raw/speech_orig_16k'};
  if quick
    studio = studio([1 2 3 4 8]);
  end
  materials = add_real(materials, 'codec2 studio clips, 8/16 kHz', ...
                       strcat(c2, '/', studio, '.wav'), 'codec2-examples');
  if ~quick
    materials = add_real(materials, 'codec2 HF-radio recordings, 8 kHz', ...
                         strcat(c2, '/wav/', {'ve9qrp', 'vk5qi'}, '.wav'), 'codec2-examples');
  end
  % The prompts of the top folder (358 files, 21 minutes); the folders
  % under it hold single words, digits and letters.
  prompts = '/usr/share/asterisk/sounds/en_US_f_Allison';
  files = glob(fullfile(prompts, '*.wav'));
  files = sort(files(:)');
  if quick && numel(files) > 12
    files = files(round(linspace(1, numel(files), 12)));
  end
  materials = add_real(materials, 'asterisk telephone prompts, 8 kHz', files, ...
                       'asterisk-core-sounds-en-wav');

  % --- espeak-ng sentences: voice, pitch (0 .. 99), words.
  sentences = {
    'en',    50, 'The quick brown fox jumps over the lazy dog, while seven wizards quietly hum.'
    'en+f3', 50, 'She sells sea shells by the sea shore on a bright summer morning.'
    'en-us', 40, 'We will meet again tomorrow evening at the usual place.'
    'en+f4', 75, 'Every morning the birds sing loudly in the old oak tree.'
    'en+m3', 60, 'Nobody knew where the missing letters had gone.'
    'en',    85, 'Is this the right way to the station, or should we turn left here?'};
  if quick
    sentences = sentences(1:4, :);
  end
  ns = rows(sentences);
  clean = cell(1, ns);
  for i = 1:ns
    [voice, pitch, words] = sentences{i, :};
    clean{i} = fullfile(dir, sprintf('espeak%d.wav', i));
    if ~exist(clean{i}, 'file')
      speak(voice, pitch, words, clean{i});
    end
  end
  materials(end + 1) = material('espeak-ng, 6 voices, clean', 'clean', 75, 500, clean, clean);
  if quick
    materials(end).name = sprintf('espeak-ng, %d voices, clean', ns);
  end

  % A low voice as espeak-ng makes it (pitch 0: about 70 Hz), with fmin 50.
  low = fullfile(dir, 'espeak-low.wav');
  if ~exist(low, 'file')
    speak('en', 0, 'A low voice reads the numbers one, two, three, four and five.', low);
  end
  materials(end + 1) = material('espeak-ng low voice (70 Hz), fmin 50', 'clean', 50, 500, {low}, {low});

  % Noise and babble at signal-to-noise ratios against the speech's active
  % level; white noise from a fixed seed, babble from the other voices.
  snrs = [20 10 5 0];
  if quick
    snrs = [10 0];
  end
  speech = cell(1, ns);
  for i = 1:ns
    [speech{i}, fs] = audioread(clean{i});
  end
  for snr = snrs
    files = cell(1, ns);
    for i = 1:ns
      files{i} = fullfile(dir, sprintf('espeak%d-white%d.wav', i, snr));
      if ~exist(files{i}, 'file')
        randn('state', 1000 * i + snr);
        write16(files{i}, mix(speech{i}, randn(size(speech{i})), snr, fs), fs);
      end
    end
    materials(end + 1) = material(sprintf('white noise %d dB', snr), 'degraded', 75, 500, files, clean);
  end
  for snr = snrs
    files = cell(1, ns);
    for i = 1:ns
      % The babble is the set's other voices, so its name holds how many:
      % the quick set's would else stand in for the full set's in one cache.
      files{i} = fullfile(dir, sprintf('espeak%d-babble%d-of%d.wav', i, snr, ns));
      if ~exist(files{i}, 'file')
        write16(files{i}, mix(speech{i}, babble(speech, i), snr, fs), fs);
      end
    end
    materials(end + 1) = material(sprintf('babble %d dB', snr), 'degraded', 75, 500, files, clean);
  end

  % The telephone band at 8 kHz, and reverberation (sox's reverb, the dry
  % sound mixed in, cut to the clean file's length). Each sox here runs
  % with -R: it dithers 16-bit output with a new seed on every run unless
  % told to repeat, and every fresh cache would then hold other samples.
  files = cell(1, ns);
  for i = 1:ns
    files{i} = fullfile(dir, sprintf('espeak%d-telephone.wav', i));
    if ~exist(files{i}, 'file')
      run(sprintf('sox -V1 -R "%s" -b 16 -r 8000 "%s" sinc 300-3400', clean{i}, files{i}));
    end
  end
  materials(end + 1) = material('telephone band 300-3400 Hz, 8 kHz', 'degraded', 75, 500, files, clean);
  files = cell(1, ns);
  for i = 1:ns
    files{i} = fullfile(dir, sprintf('espeak%d-reverb.wav', i));
    if ~exist(files{i}, 'file')
      run(sprintf('sox -V1 -R "%s" -b 16 "%s" reverb 50 trim 0 %ds', clean{i}, files{i}, ...
                  rows(speech{i})));
    end
  end
  materials(end + 1) = material('reverberation (sox reverb 50)', 'degraded', 75, 500, files, clean);

  % Other sampling rates: the same clean sentences resampled by sox.
  rates = [8000 11025 16000 32000 44100 48000];
  if quick
    rates = [8000 48000];
  end
  for rate = rates
    files = cell(1, ns);
    for i = 1:ns
      files{i} = fullfile(dir, sprintf('espeak%d-%d.wav', i, rate));
      if ~exist(files{i}, 'file')
        run(sprintf('sox -V1 -R "%s" -b 16 -r %d "%s"', clean{i}, rate, files{i}));
      end
    end
    materials(end + 1) = material(sprintf('espeak-ng resampled to %g kHz', rate / 1000), ...
                                  'clean', 75, 500, files, clean);
  end

  % Active levels: each sentence scaled so that its active speech has
  % that level (mean square over the frames within 40 dB of its loudest).
  levels = [-10 -20 -30 -40 -50 -60];
  if quick
    levels = [-20 -40 -60];
  end
  for level = levels
    files = cell(1, ns);
    for i = 1:ns
      files{i} = fullfile(dir, sprintf('espeak%d-level%d.wav', i, -level));
      if ~exist(files{i}, 'file')
        x = speech{i};
        write16(files{i}, x * 10 ^ ((level - 10 * log10(active_power(x, fs))) / 20), fs);
      end
    end
    materials(end + 1) = material(sprintf('active level %d dBFS', level), 'level', 75, 500, files, clean);
    materials(end).level = level;
  end

  % --- Known f0: a sentence's pulses moved onto a smooth contour.
  % name, fmin, fmax, source sentences (rows of SENTENCES or the low one),
  % centre f0 and swing in semitones.
  truths = {
    'known f0, ordinary voices (90-300 Hz)', 75, 500, [1 2 3], [120 230 130], 4
    'known f0, low voice (58-72 Hz), fmin 50', 50, 500, [1 3], [65 65], 1.8
    'known f0, high voice (400-600 Hz), fmax 800', 75, 800, [2 4], [490 490], 3.4};
  if quick
    truths = truths(1:2, :);
    truths{1, 4} = [1 2];
    truths{1, 5} = [120 230];
    truths{2, 4} = 1;
    truths{2, 5} = 65;
  end
  for k = 1:rows(truths)
    [name, fmin, fmax, which, centre, swing] = truths{k, :};
    files = cell(1, numel(which));
    truth = cell(1, numel(which));
    for j = 1:numel(which)
      i = which(j);
      tag = sprintf('truth%d-%d-%d', k, i, round(centre(j)));
      files{j} = fullfile(dir, [tag '.wav']);
      truth{j} = fullfile(dir, [tag '.mat']);
      if ~exist(files{j}, 'file') || ~exist(truth{j}, 'file')
        duration = rows(speech{i}) / fs;
        tt = (0:0.005:duration)';
        % Two slow sines in semitones, of periods 1.3 and 0.47 s.
        tf = centre(j) * 2 .^ ((swing / 12) * (0.7 * sin(2 * pi * tt / 1.3 + i) + ...
                                               0.3 * sin(2 * pi * tt / 0.47 + 2 * i)));
        tier = [tempname() '.PitchTier'];
        write_tier(tier, tt, tf, duration);
        out = shell(sprintf('praat --run "%s" "%s" "%s" 75 600', fullfile(here, 'pitch_truth.praat'), ...
                            clean{i}, tier));
        delete(tier);
        v = sscanf(out, '%f');
        write16(files{j}, v(2:end), v(1));
        source = clean{i};
        sourcefmin = 75;
        sourcefmax = 600;
        save('-binary', truth{j}, 'tt', 'tf', 'source', 'sourcefmin', 'sourcefmax');
      end
    end
    materials(end + 1) = material(name, 'truth', fmin, fmax, files, files);
    [materials(end).items.truth] = truth{:};
  end

  % --- Synthetic utterances: vowels, fricatives, a breathy vowel and
  % silences in a known order, at 16 kHz, so that the voicing as well as
  % the f0 is known (PITCH_EVAL_SYNTH).
  synths = {'synthetic voices (120, 220, 350 Hz), known voicing', 75, 500, [120 220 350]
            'synthetic low voice (65 Hz), known voicing, fmin 50', 50, 500, 65};
  for k = 1:rows(synths)
    [name, fmin, fmax, centres] = synths{k, :};
    files = cell(1, numel(centres));
    truth = cell(1, numel(centres));
    for j = 1:numel(centres)
      tag = sprintf('synth-%d', centres(j));
      files{j} = fullfile(dir, [tag '.wav']);
      truth{j} = fullfile(dir, [tag '.mat']);
      if ~exist(files{j}, 'file') || ~exist(truth{j}, 'file')
        known = pitch_eval_synth(files{j}, 16000, centres(j), centres(j));
        save('-binary', truth{j}, '-struct', 'known');
      end
    end
    materials(end + 1) = material(name, 'truth', fmin, fmax, files, files);
    [materials(end).items.truth] = truth{:};
  end
end

function m = material(name, kind, fmin, fmax, files, refs)
  items = struct('file', files, 'ref', refs, 'truth', '');
  % Every file of a synthetic material is a voice of its own (ADD_REAL
  % says otherwise).
  m = struct('name', name, 'kind', kind, 'fmin', fmin, 'fmax', fmax, 'level', NaN, ...
             'voices', true, 'items', items);
end

function materials = add_real(materials, name, files, package)
  there = cellfun(@(f) exist(f, 'file') == 2, files);
  if ~all(there)
    printf('%s: left out, %d of %d files missing (Debian package %s)\n', name, ...
           sum(~there), numel(files), package);
    return;
  end
  materials(end + 1) = material(name, 'clean', 75, 500, files, files);
  materials(end).voices = false;
end

function out = shell(cmd)
  [status, out] = system(['LC_ALL=C LANG=C ' cmd]);
  if status ~= 0
    error('pitch_eval_materials: failed (%d): %s\n%s', status, cmd, out);
  end
end

function speak(voice, pitch, words, file)
  shell(sprintf('espeak-ng -v %s -p %d -w "%s" "%s"', voice, pitch, file, words));
end

function write16(file, x, fs)
  peak = max(abs(x));
  if peak > 0.99
    x = x * (0.99 / peak);
  end
  audiowrite(file, x, fs, 'BitsPerSample', 16);
end

function p = active_power(x, fs)
  % Mean square over the 10-ms frames within 40 dB of the loudest one.
  n = round(0.01 * fs);
  k = floor(numel(x) / n);
  e = mean(reshape(x(1:k * n), n, k) .^ 2, 1);
  p = mean(e(e >= max(e) * 1e-4));
end

function y = mix(x, noise, snr, fs)
  y = x + noise * sqrt(active_power(x, fs) / mean(noise .^ 2) * 10 ^ (-snr / 10));
end

function b = babble(speech, i)
  % The other sentences, each looped to this one's length and brought to
  % the same mean square, summed.
  n = rows(speech{i});
  b = zeros(n, 1);
  for j = setdiff(1:numel(speech), i)
    s = speech{j};
    s = s(mod((0:n - 1)' + round(0.37 * j * rows(s)), rows(s)) + 1);
    b = b + s / sqrt(mean(s .^ 2));
  end
end

function write_tier(file, tt, tf, duration)
  f = fopen(file, 'w');
  fprintf(f, 'File type = "ooTextFile"\nObject class = "PitchTier"\n\n0\n%.17g\n%d\n', ...
          duration, numel(tt));
  fprintf(f, '%.17g\n%.17g\n', [tt(:)'; tf(:)']);
  fclose(f);
end
