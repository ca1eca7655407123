% Throughput of the corpus analysis (examples/corpus/f0_corpus) in seconds
% of audio per second: serially, then on 1, 2, 4 and 8 parcellfun workers
% of this machine, or on 1, 2, 3 ... Octave servers; efficiency against the
% serial run (throughput / (workers x serial throughput), the serial run
% timed again just before each figure, last column). Not a test:
% nothing here fails on a slow machine. bench/corpus_scaling.sh runs it
% for both and draws the plot; by hand, from the top of the source tree
% after a release build:
%
%   CORPUS_BENCH_SPEECH=folder octave-cli bench/corpus_scaling.m
%
% Environment: CORPUS_BENCH_SPEECH the WAV folder (required);
% CORPUS_BENCH_OUT a file the table's rows are appended to;
% CORPUS_BENCH_WORKERS the worker counts (default "1 2 4 8");
% CORPUS_BENCH_HOSTS node names: measures the cluster engine on the first
% 1, 2, ... of them instead, with CORPUS_BENCH_PERNODE workers on each
% (default 1); CORPUS_BENCH_RUNS runs per figure, the best kept (default 2);
% CORPUS_BENCH_BUDGET the f0 options' budget (default 2^19 doubles: 4 MB
% of differences per group of frames, which stays nearer the caches; 2^22,
% the example's default, makes the analysis bound by memory bandwidth, and
% 8 workers took twice as long with it here; the bits are the same);
% LAGPRIMS_TOOLBOX the module folder (default build/release/toolbox).
% Every run is checked against the serial bits. Beside each local figure,
% the efficiency of work that touches no memory (a loop of additions,
% 4 items of about 1 s per worker, through parcellfun as well): what the
% machine's free cores allow at that moment, so a shared machine shows as
% such. For the cluster, a run on the first file alone gives the fixed
% cost of a run (connecting, the servers' first loads): row "startup".
1;

function [sec, res] = best_time(f, runs)
  sec = inf;
  for r = 1:runs
    tic;
    res = f();
    sec = min(sec, toc);
  end
end

function same = same_bits(a, b)
  same = isequal(size(a), size(b));
  for i = 1:numel(a)
    same = same && isequal(typecast(a(i).f0, 'uint64'), typecast(b(i).f0, 'uint64')) ...
           && isequal(typecast(a(i).t, 'uint64'), typecast(b(i).t, 'uint64')) ...
           && isequal(a(i).voiced, b(i).voiced);
  end
end

root = fileparts(fileparts(mfilename('fullpath')));
toolbox = getenv('LAGPRIMS_TOOLBOX');
if isempty(toolbox)
  toolbox = fullfile(root, 'build', 'release', 'toolbox');
end
addpath(toolbox, fullfile(root, 'examples', 'pitch'), fullfile(root, 'examples', 'corpus'), fullfile(root, 'bench'));
pkg('load', 'parallel');
speech = getenv('CORPUS_BENCH_SPEECH');
if isempty(speech)
  error('corpus_scaling: set CORPUS_BENCH_SPEECH to a folder of WAV files');
end
runs = str2double(getenv('CORPUS_BENCH_RUNS'));
if isnan(runs)
  runs = 2;
end
hosts = strsplit(strtrim(getenv('CORPUS_BENCH_HOSTS')));
hosts = hosts(! cellfun(@isempty, hosts));
workers = str2num(getenv('CORPUS_BENCH_WORKERS')); %#ok<ST2NM>
pernode = str2double(getenv('CORPUS_BENCH_PERNODE'));
if isnan(pernode)
  pernode = 1;
end
if isempty(workers)
  if isempty(hosts)
    workers = [1 2 4 8];
  else
    workers = 1:numel(hosts);
  end
end

d = dir(fullfile(speech, '*.wav'));
audio = 0;
for i = 1:numel(d)
  info = audioinfo(fullfile(speech, d(i).name));
  audio = audio + info.Duration;
end
budget = str2double(getenv('CORPUS_BENCH_BUDGET'));
if isnan(budget)
  budget = 2^19;
end
opts = f0_options('budget', budget);
% A first run loads the functions and modules and warms the file cache.
f0_corpus(speech, opts);
[serial, ref] = best_time(@() f0_corpus(speech, opts), runs);
[~, load] = system('cut -d" " -f1-3 /proc/loadavg');
printf('corpus: %d files, %.0f s of audio; budget %d; %d cores; load %s', numel(d), audio, budget, nproc(), load);
rows_out = {sprintf('serial 1 %.3f %.1f 1.00 1.00 %.3f', serial, audio / serial, serial)};
printf('%-10s %7s %9s %12s %10s %10s %10s\n', 'engine', 'workers', 'time (s)', 'audio s / s', ...
       'efficiency', 'cpu-only', 'serial (s)');
printf('%-10s %7d %9.3f %12.1f %10.2f %10.2f %10.3f\n', 'serial', 1, serial, audio / serial, 1, 1, serial);
% Loop length for items of about 1 s.
tic;
corpus_spin(1e6);
len = round(1e6 / toc);
if ! isempty(hosts)
  first = fullfile(speech, d(1).name);
  f0_corpus(first, opts);
  one = best_time(@() f0_corpus(first, opts), runs);
  start = best_time(@() f0_corpus(first, opts, 'engine', 'cluster', 'hosts', hosts, ...
                                  'workers', pernode), runs) - one;
  printf('%-10s %7d %9.3f   (a run on %d nodes, less the work)\n', 'startup', numel(hosts), start, numel(hosts));
  rows_out{end + 1} = sprintf('startup %d %.3f NaN NaN NaN NaN', numel(hosts), start);
end
for n = workers
  if isempty(hosts)
    engine = 'parcellfun';
    args = {'engine', 'parcellfun', 'workers', n};
    nw = n;
  else
    engine = sprintf('cluster');
    args = {'engine', 'cluster', 'hosts', hosts(1:n), 'workers', pernode};
    nw = n * pernode;
  end
  [sec, res] = best_time(@() f0_corpus(speech, opts, args{:}), runs);
  if ! same_bits(res, ref)
    error('corpus_scaling: %s on %d gave other bits than the serial run', engine, n);
  end
  % The serial run again beside each figure: on a shared (virtual) machine
  % the speed of one core drifts over minutes, by up to 2 times here.
  near = best_time(@() f0_corpus(speech, opts), runs);
  eff = near / (sec * nw);
  cpu = NaN;
  if isempty(hosts)
    items = num2cell(repmat(len, 1, 4 * n));
    tic;
    cellfun(@corpus_spin, items(1:4));
    one = toc / 4;
    tic;
    parcellfun(n, @corpus_spin, items, 'VerboseLevel', 0);
    cpu = one * numel(items) / (toc * n);
  end
  printf('%-10s %7d %9.3f %12.1f %10.2f %10.2f %10.3f\n', engine, n, sec, audio / sec, eff, cpu, near);
  rows_out{end + 1} = sprintf('%s %d %.3f %.1f %.2f %.2f %.3f', engine, n, sec, audio / sec, eff, cpu, near);
end
out = getenv('CORPUS_BENCH_OUT');
if ! isempty(out)
  fid = fopen(out, 'a');
  fprintf(fid, '# %d files, %.0f s of audio, %d cores, load %s', numel(d), audio, nproc(), load);
  if ! isempty(hosts)
    fprintf(fid, '# cluster: %d workers per node\n', pernode);
  end
  fprintf(fid, '%s\n', rows_out{:});
  fclose(fid);
end
