% Seconds the tracker of PITCHDIR takes on a sound file, reading excluded,
% best of RUNS, printed with the sound's duration:
%   octave-cli time_tracker.m PITCHDIR MODULEDIR SOUND RUNS [only-once]
% With a fifth argument it runs once through f0_wav (reading included):
% what the peak-memory measurement runs.
args = argv();
addpath(args{2});
addpath(args{1});
file = args{3};
runs = str2double(args{4});
opts = f0_options();
if numel(args) >= 5
  [t, f0, voiced] = f0_wav(file, opts);
  printf('%d frames, %d voiced\n', numel(t), sum(voiced));
  exit(0);
end
[x, fs] = audioread(file);
best = inf;
for run = 1:runs
  start = tic();
  [t, f0, voiced] = f0_track(x, fs, opts);
  best = min(best, toc(start));
end
printf('%.6f %.6f\n', best, numel(x) / fs);
