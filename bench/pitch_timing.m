% Times the pitch example (examples/pitch) on speech: f0_track, built on
% the modules, against f0_track_plain, the same steps in plain Octave, in
% one run, in milliseconds per second of audio (best of a few runs each).
% Run from the top of the source tree after a release build:
%
%   octave-cli bench/pitch_timing.m
%
% The speech is a few sentences of espeak-ng (22050 Hz), joined; without
% espeak-ng, a synthetic voice of the same length.  The module files come
% from build/release/toolbox, or the folder named by LAGPRIMS_TOOLBOX.
% Not a test: nothing here fails on a slow machine.
1;

function ms = best_ms(f, runs)
  ms = inf;
  for r = 1:runs
    tic;
    f();
    ms = min(ms, 1e3 * toc);
  end
end

root = fileparts(fileparts(mfilename('fullpath')));
toolbox = getenv('LAGPRIMS_TOOLBOX');
if isempty(toolbox)
  toolbox = fullfile(root, 'build', 'release', 'toolbox');
end
addpath(toolbox);
addpath(fullfile(root, 'examples', 'pitch'));

words = {'The quick brown fox jumps over the lazy dog, while seven wizards quietly hum.', ...
         'She sells sea shells by the sea shore on a bright summer morning.', ...
         'Is this the right way to the station, or should we turn left here?', ...
         'Every morning the birds sing loudly in the old oak tree.'};
voices = {'en', 'en+f3', 'en', 'en+f4'};
pitches = [50 50 85 75];
x = [];
fs = 22050;
[status, ~] = system('espeak-ng --version');
if status == 0
  source = 'espeak-ng sentences';
  for i = 1:numel(words)
    wav = [tempname() '.wav'];
    system(sprintf('LC_ALL=C espeak-ng -v %s -p %d -w "%s" "%s"', voices{i}, pitches(i), wav, words{i}));
    [y, fs] = audioread(wav);
    delete(wav);
    x = [x; y]; %#ok<AGROW>
  end
else
  source = 'a synthetic voice (no espeak-ng)';
  n = (0:round(10 * fs) - 1)';
  f = 120 + 40 * sin(2 * pi * 0.3 * n / fs);
  x = 0.3 * sin(2 * pi * cumsum(f) / fs) + 0.1 * sin(4 * pi * cumsum(f) / fs);
end
seconds = numel(x) / fs;

opts = f0_options();
[hop, span, win, lags] = f0_framing(fs, opts);
[t, f0, voiced] = f0_track(x, fs, opts);
[t2, f02, voiced2] = f0_track_plain(x, fs, opts);
printf('%s: %.2f s at %d Hz, %d frames (hop %d, window %d, lags %d..%d), %d voiced; plain %s\n', ...
       source, seconds, fs, numel(t), hop, win, lags(1), lags(2), sum(voiced), ...
       ifelse(isequal(f0, f02) && isequal(voiced, voiced2), 'identical', 'DIFFERENT'));
runs = 5;
module = best_ms(@() f0_track(x, fs, opts), runs);
plain = best_ms(@() f0_track_plain(x, fs, opts), runs);
printf('%-28s %12s %12s\n', '', 'ms per call', 'ms per s');
printf('%-28s %12.2f %12.3f\n', 'f0_track (modules)', module, module / seconds);
printf('%-28s %12.2f %12.3f\n', 'f0_track_plain (Octave)', plain, plain / seconds);
printf('ratio %.1f\n', plain / module);
