% Times every module against the vectorized Octave code a user would write
% in its place, at the sizes of the C++ benchmarks, and prints the ratios.
% Run from the top of the source tree after a release build:
%
%   octave-cli bench/octave_timing.m
%
% The folder of the module files is build/release/toolbox, or the one named
% by the environment variable LAGPRIMS_TOOLBOX.  Each time is the best of a
% few runs; the in-place modules get a fresh copy of their argument before
% each run, outside the timing.
%
% A second table times small calls (64 rows, a few columns or lag pairs),
% as a user makes them once per analysis frame: each module and its
% literal-loop module (NAME_literal, the same gateway around the literal
% loop, from build/release/bench/literal_modules or the folder named by
% LAGPRIMS_LITERAL) called 20,000 times in a row, in microseconds per call.
% LAGPRIMS_TIMING=small or =large runs one table only.
1;

% Microseconds per call of f(args{:}) over calls calls, asking for nout
% outputs (0 or 1).  In-place modules rewrite their argument on every call;
% a module and its literal module give the same bits, so both see the same
% sequence of values.
function us = per_call(f, args, nout, calls)
  if nout == 0
    tic;
    for i = 1:calls
      f(args{:});
    end
    t = toc;
  else
    tic;
    for i = 1:calls
      y = f(args{:});
    end
    t = toc;
  end
  us = 1e6 * t / calls;
end

function t = best_of(f, setup, runs)
  t = inf;
  for r = 1:runs
    arg = setup();
    tic;
    f(arg);
    t = min(t, toc);
  end
end

function s = ifelse_str(c, a, b)
  if c
    s = a;
  else
    s = b;
  end
end

function report(name, t_module, t_octave, what)
  printf('%-34s %10.2f %10.2f %8.1f   %s\n', name, 1e3 * t_module, 1e3 * t_octave, ...
         t_octave / t_module, what);
end

function r = octave_lagsquares(x, lags, n, mr)
  r = zeros(mr, columns(lags));
  for k = 1:columns(lags)
    d = x(lags(1, k) + (1:n * mr)) - x(lags(2, k) + (1:n * mr));
    if n == 1
      r(:, k) = d .^ 2;
    else
      r(:, k) = sum(reshape(d .^ 2, n, mr), 1)';
    end
  end
end

% lowspot insists on one output; a call for its side effect asks for none.
function k = call_lowspot(x, interval)
  k = lowspot(x, interval);
end

function y = octave_meanscale(x)
  w = max(x(2:end, :), 0);              % NaN and negative values count as 0
  s = cumsum(w);
  y = w ./ (s ./ (1:rows(w))');
  y(s <= 0) = 1;
  y = [ones(1, columns(x)); y];
end

function x = octave_slidetotal(x, n)
  f = floor(n);
  c = cumsum([zeros(1, columns(x)); x]);
  rows_done = rows(x) - f + 1;
  x(1:rows_done, :) = c(f + 1:end, :) - c(1:rows_done, :) + (n - f) * x(f:end, :);
end

function y = octave_boxblur(x, w, passes)
  y = x;
  for p = 1:passes
    y = conv2(y, ones(w, 1) / w);
  end
end

function p = octave_troughpick(d, lo, hi, t)
  % The first row below the threshold within the range.
  [~, p] = max(d(lo + 1:hi, :) < t, [], 1);
  p = p - 1 + lo;
end

function p = octave_troughpick2(d, lo, hi, t)
  part = d(lo + 1:hi, :);
  thr = t + cumsum(min(part, [], 1));
  [~, p] = max(part < thr, [], 1);
  p = p - 1 + lo;
end

function [v, s] = octave_vertexfit(x)
  e = x(1:end - 2, :);
  f = x(2:end - 1, :);
  g = x(3:end, :);
  a = ((e + g) - 2 * f) * 0.5;
  b = (g - e) * 0.5;
  refine = e >= f & g >= f & a ~= 0;
  vi = f;
  si = zeros(size(f));
  vi(refine) = f(refine) - b(refine) .^ 2 ./ (4 * a(refine));
  si(refine) = -b(refine) ./ (2 * a(refine));
  v = x;
  s = zeros(size(x));
  v(2:end - 1, :) = vi;
  s(2:end - 1, :) = si;
end

toolbox = getenv('LAGPRIMS_TOOLBOX');
if isempty(toolbox)
  toolbox = fullfile(pwd, 'build', 'release', 'toolbox');
end
addpath(toolbox);
runs = 3;
rand('seed', 1);
randn('seed', 1);
parts = getenv('LAGPRIMS_TIMING');

if ~strcmp(parts, 'small')
printf('%-34s %10s %10s %8s\n', 'case', 'module ms', 'octave ms', 'ratio');

% lagsquares: one signal as both X and Y, 500 lag pairs.
x = randn(200000, 1);
tau = [zeros(1, 500); 0:499];
arb = [randi([0, 200000 - 256 * 700], 1, 500); randi([0, 200000 - 256 * 700], 1, 500)];
for c = {{'N1_pairs_0_tau', tau, 1, 100000}, {'N256_pairs_0_tau', tau, 256, 700}, ...
         {'N256_arbitrary', arb, 256, 700}}
  [name, lags, n, mr] = c{1}{:};
  tm = best_of(@(r) lagsquares(x, x, r, lags, n), @() zeros(mr, columns(lags)), runs);
  to = best_of(@(a) octave_lagsquares(x, lags, n, mr), @() 0, runs);
  report(['lagsquares/' name], tm, to, 'loop over pairs of vector differences');
end

% meanscale
for c = {{'1x10000000', 10000000, 1}, {'64x200000', 200000, 64}}
  [name, m, k] = c{1}{:};
  x0 = rand(m, k) * 1.2 - 0.2;
  tm = best_of(@(a) meanscale(a), @() x0 + 0, runs);
  to = best_of(@(a) octave_meanscale(a), @() x0, runs);
  report(['meanscale/' name], tm, to, 'cumsum and divisions');
end

% slidetotal
for c = {{'1x10000000', 10000000, 1}, {'64x200000', 200000, 64}}
  [name, m, k] = c{1}{:};
  x0 = rand(m, k) * 2 - 1;
  for n = [100, 100.5]
    tm = best_of(@(a) slidetotal(a, n), @() x0 + 0, runs);
    to = best_of(@(a) octave_slidetotal(a, n), @() x0, runs);
    report(sprintf('slidetotal/%s_N%g', name, n), tm, to, 'difference of cumsum');
  end
end

% boxblur
x0 = rand(1000000, 8) * 2 - 1;
tm = best_of(@(a) boxblur(a, 5, 3), @() x0, runs);
to = best_of(@(a) octave_boxblur(a, 5, 3), @() x0, runs);
report('boxblur/8x1000000_w5_p3', tm, to, 'conv2, three passes');
% What the call has Octave allocate before any arithmetic: the 8 x (M+12)
% result and the two zero-filled 8 x (M+17) work buffers.  Its ratio is the
% most a module bound to them can reach against the Octave code.
ta = best_of(@(a) {zeros(1000012, 8), zeros(8 * 1000017, 1), zeros(8 * 1000017, 1)}, @() 0, runs);
report('boxblur/8x1000000: allocations only', ta, to, 'zeros of the result and work-buffer sizes');

% troughpick and troughpick2 on columns shaped like normalised differences
m = 2000;
k = 5000;
per = 40 + 860 * rand(1, k);
d0 = 0.95 * (1 - cos(2 * pi * mod((0:m - 1)', per) ./ per)) / 2 + 0.05 + 0.08 * rand(m, k);
tm = best_of(@(a) troughpick(a, [20, 2000], 0.1), @() d0, runs);
to = best_of(@(a) octave_troughpick(a, 20, 2000, 0.1), @() d0, runs);
report('troughpick/5000x2000', tm, to, 'first row below T over the range');
tm = best_of(@(a) troughpick2(a, [20, 2000], 0.05), @() d0, runs);
to = best_of(@(a) octave_troughpick2(a, 20, 2000, 0.05), @() d0, runs);
report('troughpick2/5000x2000', tm, to, 'min over the range, cumsum of thresholds');
clear d0;

% lowspot: movmin finds the values only, not their indices.  It holds a
% copy of every window at once, so at width 2000 it runs on a tenth of the
% row (1.6 GB) and its time is scaled up by ten.
x0 = rand(1, 1000000) * 2 - 1;
for w = [200, 2000]
  iv = w * ones(1, 1000000);
  tm = best_of(@(a) call_lowspot(a, iv), @() x0, runs);
  part = 1000000 / (w / 200);
  % movmin is slow enough that one run tells.
  to = best_of(@(a) movmin(a(1:part), [floor(w / 2), ceil(w / 2) - 1]), @() x0, 1) * (1000000 / part);
  report(sprintf('lowspot/1000000_width%d', w), tm, to, ...
         sprintf('movmin (values only)%s', ifelse_str(part < 1000000, ', on a tenth, times 10', '')));
end
clear x0 iv;

% vertexfit
x0 = rand(10000000, 1) * 2 - 1;
tm = best_of(@(a) vertexfit(a), @() x0, runs);
to = best_of(@(a) octave_vertexfit(a), @() x0, runs);
report('vertexfit/10000000', tm, to, 'vectorized parabola fit');

% fracpick
x0 = rand(1000000, 1) * 2 - 1;
i0 = -10 + (1000000 + 20) * rand(10000000, 1);
tm = best_of(@(a) fracpick(x0, a), @() i0 + 0, runs);
to = best_of(@(a) interp1((0:999999)', x0, a, 'linear', 'extrap'), @() i0, runs);
report('fracpick/1000000_at_10000000', tm, to, 'interp1 linear extrap');
end

if ~strcmp(parts, 'large')
  literal = getenv('LAGPRIMS_LITERAL');
  if isempty(literal)
    literal = fullfile(pwd, 'build', 'release', 'bench', 'literal_modules');
  end
  addpath(literal);
  calls = 20000;
  % A call costs microseconds, where a shared machine's disturbances are
  % large: more runs than above, the best one kept.
  small_runs = 5;
  x = randn(128, 1);
  d = 0.95 * (1 - cos(2 * pi * mod((0:63)', [9 13 17 29]) ./ [9 13 17 29])) / 2 + 0.05 + 0.08 * rand(64, 4);
  % name, module, arguments, outputs
  small = {{'lagsquares 64 rows, 4 pairs', 'lagsquares', {x, x, zeros(64, 4), [0 0 0 0; 1 2 3 4]}, 0}, ...
           {'lagsquares N=16, 64 rows, 4 pairs', 'lagsquares', {randn(1040, 1), randn(1040, 1), zeros(64, 4), [0 0 0 0; 1 2 3 4], 16}, 0}, ...
           {'meanscale 64 x 4', 'meanscale', {rand(64, 4)}, 0}, ...
           {'slidetotal 64 x 4, N = 5', 'slidetotal', {rand(64, 4) * 2 - 1, 5}, 0}, ...
           {'boxblur 64 x 4, 5, 3', 'boxblur', {rand(64, 4), 5, 3}, 1}, ...
           {'boxblur 64 x 1, 5, 3', 'boxblur', {rand(64, 1), 5, 3}, 1}, ...
           {'troughpick 64 x 4', 'troughpick', {d, [1 64], 0.1}, 1}, ...
           {'troughpick2 64 x 4', 'troughpick2', {d, [1 64], 0.05}, 1}, ...
           {'lowspot 64, width 5', 'lowspot', {rand(1, 64), 5 * ones(1, 64)}, 1}, ...
           {'vertexfit 64 x 4', 'vertexfit', {rand(64, 4)}, 1}, ...
           {'fracpick 64 at 64', 'fracpick', {rand(64, 1), -1 + 66 * rand(64, 1)}, 0}};
  printf('\n%d calls each; microseconds per call\n', calls);
  printf('%-34s %10s %10s %8s %8s\n', 'small call', 'module', 'literal', 'ratio', 'more');
  for c = small
    [name, fn, args0, nout] = c{1}{:};
    tm = inf;
    tl = inf;
    % Alternating runs, each on fresh copies of the arguments, after a few
    % calls that load both files.
    per_call(str2func(fn), cellfun(@(a) a + 0, args0, 'UniformOutput', false), nout, 10);
    per_call(str2func([fn '_literal']), cellfun(@(a) a + 0, args0, 'UniformOutput', false), nout, 10);
    for r = 1:small_runs
      args = cellfun(@(a) a + 0, args0, 'UniformOutput', false);
      tm = min(tm, per_call(str2func(fn), args, nout, calls));
      args = cellfun(@(a) a + 0, args0, 'UniformOutput', false);
      tl = min(tl, per_call(str2func([fn '_literal']), args, nout, calls));
    end
    printf('%-34s %10.2f %10.2f %8.2f %8.2f\n', name, tm, tl, tm / tl, tm - tl);
  end
end
