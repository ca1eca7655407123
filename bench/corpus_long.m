% One long recording through the corpus runner against F0_WAV on the whole
% file, on one worker (the serial engine): the runner reads each stretch at
% its offset in the file, so it should cost about what F0_WAV does. Not a
% test. bench/corpus_long.sh makes the recordings and runs it; by hand,
% after a release build:
%
%   CORPUS_LONG_FILES="a.wav b.wav" octave-cli bench/corpus_long.m
%
% Prints, per file: its length, sampling rate, F0_WAV's time, the runner's
% time (both the median of CORPUS_LONG_RUNS runs, default 3, interleaved),
% their ratio, and that the bits are the same.
1;
root = fileparts(fileparts(mfilename('fullpath')));
toolbox = getenv('LAGPRIMS_TOOLBOX');
if isempty(toolbox)
  toolbox = fullfile(root, 'build', 'release', 'toolbox');
end
addpath(toolbox, fullfile(root, 'examples', 'pitch'), fullfile(root, 'examples', 'corpus'));
files = strsplit(strtrim(getenv('CORPUS_LONG_FILES')));
runs = str2double(getenv('CORPUS_LONG_RUNS'));
if isnan(runs)
  runs = 3;
end
opts = f0_options();
printf('%-28s %8s %6s %10s %10s %6s %s\n', 'file', 'audio', 'fs', 'f0_wav', 'f0_corpus', 'ratio', 'bits');
for i = 1:numel(files)
  info = audioinfo(files{i});
  a = zeros(1, runs);
  b = zeros(1, runs);
  for r = 1:runs
    tic;
    [~, f0, voiced] = f0_wav(files{i}, opts);
    a(r) = toc;
    tic;
    res = f0_corpus(files{i}, opts, 'progress', false);
    b(r) = toc;
  end
  same = isequal(typecast(res.f0, 'uint64'), typecast(f0, 'uint64')) && isequal(res.voiced, voiced);
  [~, name, ext] = fileparts(files{i});
  printf('%-28s %7.0fs %6d %9.2fs %9.2fs %6.2f %s\n', [name ext], info.Duration, info.SampleRate, ...
         median(a), median(b), median(b) / median(a), merge(same, 'same', 'DIFFER'));
end
