% DEMO  Each primitive at work on a synthetic sampled signal.
%   Finds the period of a two-tone signal the way a pitch tracker does
%   (squared differences at every lag, normalised by their running mean,
%   first dip below a threshold, refined by a parabola), then shows the
%   smoothing, summing, picking and interpolating primitives on the same
%   signal. Runs in GNU Octave and MATLAB:
%
%     octave-cli demo/demo.m        (from the top of the source tree)
%
%   It uses the module files on the path; or else, in Octave, the
%   lagprims package when it is installed (scripts/octave_install.sh
%   installs it), as pkg load lagprims loads it; or else those of the
%   release build, build/release/toolbox.
%
%   It ends by drawing what it found (the normalised lag curve with its
%   threshold, the picked dip and the refined minimum; the signal and its
%   smoothed copy) into build/demo.png of the source tree, or into the file
%   named by a variable demo_png set before it runs. GNU Octave draws
%   without a display through gnuplot (Debian: gnuplot-nox); where no
%   plotting toolkit can draw, the demo says why and shows numbers only.

if exist('lagsquares') ~= 3 %#ok<EXIST>
  if exist('OCTAVE_VERSION', 'builtin') && ~isempty(pkg('list', 'lagprims'))
    pkg('load', 'lagprims');
  else
    addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'build', 'release', 'toolbox'));
  end
end
show = @(label, v) fprintf('  %s = %s\n', label, mat2str(v, 6));

% Period 25.6 samples: a fundamental and its second harmonic.
n = (0:511)';
period = 25.6;
x = sin(2 * pi * n / period) + 0.4 * sin(4 * pi * n / period + 0.7);
fprintf('Signal: %d samples of a two-tone signal with period %g samples\n\n', numel(x), period);

% Squared differences of x against itself at lags 0 .. 39, summed over a
% window of 400 samples: one row, one column per lag.
maxlag = 40;
win = 400;
lags = [zeros(1, maxlag); 0:maxlag - 1];
R = zeros(1, maxlag);
lagsquares(x, x, R, lags, win);
fprintf('lagsquares(x, x, R, lags, %d) rewrote R, the difference at each lag 0..%d:\n', win, maxlag - 1);
show('R(1:8)', R(1:8));
show('R(24:30)', R(24:30));

% Normalised by the running mean: 1 at lag 0, dips below 1 near the period.
% R(:) would share R's storage, and meanscale would rewrite R as well.
d = R(:) + 0;
meanscale(d);
fprintf('\nmeanscale(d) rewrote d = R(:) + 0, each lag divided by the mean so far:\n');
show('d(24:30)''', d(24:30)');

% First dip below 0.2 among lags 2 .. 39 (0-based rows of d).
threshold = 0.2;
p = troughpick(d, [2 maxlag], threshold);
fprintf('\ntroughpick(d, [2 %d], %g) returned the 0-based lag of the first dip:\n', maxlag, threshold);
show('p', p);
p2 = troughpick2([d d], [2 maxlag], 0.05);
fprintf('troughpick2([d d], [2 %d], 0.05), threshold raised by each column''s minimum:\n', maxlag);
show('p2', p2);

% The parabola through the dip and its neighbours gives the fractional lag.
[v, s] = vertexfit(d);
fprintf('\n[v, s] = vertexfit(d) refined the minimum at lag %d:\n', p);
fprintf('  period estimate %.4f samples (true %g), value %.6f\n', p + s(p + 1), period, v(p + 1));

% The lowest normalised difference within 9 lags of each lag.
k = lowspot(d', 9 * ones(1, maxlag));
fprintf('\nlowspot(d'', 9 * ones(1, %d)) returned 1-based indices of the window minima:\n', maxlag);
show('k(20:30)', k(20:30));

% Signal energy over 32-sample windows, in place.
e = x .^ 2;
slidetotal(e, 32);
fprintf('\nslidetotal(e, 32) rewrote e = x.^2 with its 32-sample window sums:\n');
show('e(1:4)''', e(1:4)');

% Three passes of an 8-sample moving average, trimmed to the signal length.
y = boxblur(x, 8, 3, 'trim');
fprintf('\nboxblur(x, 8, 3, ''trim'') returned x smoothed (%d x %d):\n', size(y));
show('y(1:6)''', y(1:6)');

% The signal at one period and a half, between samples, in place.
idx = [period; 1.5 * period; -0.5];
fracpick(x, idx);
fprintf('\nfracpick(x, idx) rewrote idx = [%g; %g; -0.5] with x at those 0-based positions:\n', ...
        period, 1.5 * period);
show('idx''', idx');

% The figure. Octave draws without a display only through gnuplot, which
% must be installed as a program; on Linux its Qt and FLTK toolkits need an
% X display.
if ~exist('demo_png', 'var')
  demo_png = fullfile(fileparts(fileparts(mfilename('fullpath'))), 'build', 'demo.png');
end
no_figure = '';
device = {'-dpng', '-r100'};
figure_options = {};
if exist('OCTAVE_VERSION', 'builtin')
  [status, ~] = system(sprintf('"%s" --version 2>&1', gnuplot_binary()));
  gnuplot_found = any(strcmp(available_graphics_toolkits(), 'gnuplot')) && status == 0;
  if gnuplot_found
    % Octave discourages gnuplot for interactive use, where it lags behind
    % the other toolkits; for a file it draws well. gnuplot writes PNG
    % itself through cairo: without Ghostscript, Octave would warn about
    % the formats that need it.
    warning('off', 'Octave:gnuplot-graphics');
    warning('off', 'print:nogs');
    graphics_toolkit('gnuplot');
    % Its size in pixels, and the axes' font size that fits it: gnuplot
    % scales Octave's font sizes up (the -F option of print would shrink
    % the tick labels, but not the space kept for them).
    device = {'-dpngcairo', '-S1000,750'};
    figure_options = {'defaultaxesfontsize', 5};
  elseif isunix() && ~ismac() && isempty(getenv('DISPLAY'))
    no_figure = ['Octave has no plotting toolkit that draws without a display here: ' ...
                 'install gnuplot (Debian: gnuplot-nox)'];
  end
end
if isempty(no_figure)
  try
    fig = figure('visible', 'off', 'position', [0 0 1000 750], figure_options{:});
    lag = (0:maxlag - 1)';
    subplot(2, 1, 1);
    plot(lag, d, 'b.-', 'linewidth', 1.5);
    hold on;
    plot([0 maxlag - 1], [threshold threshold], 'k--');
    plot(p, d(p + 1), 'ro', 'markersize', 10, 'linewidth', 2);
    plot(p + s(p + 1), v(p + 1), 'gx', 'markersize', 12, 'linewidth', 2);
    hold off;
    % Room above the curve for the legend; short tick labels, clear of the
    % axis label.
    set(gca, 'ylim', [-0.25 3.75], 'ytick', 0:3);
    xlabel('lag (samples)');
    ylabel('normalised difference d');
    title(sprintf('Lag curve: period %.4f samples found (true %g)', p + s(p + 1), period));
    legend('d: meanscale of the lagsquares differences', sprintf('threshold %g', threshold), ...
           sprintf('troughpick: first dip, lag %d', p), ...
           sprintf('vertexfit: refined minimum, lag %.4f', p + s(p + 1)), 'location', 'north');
    subplot(2, 1, 2);
    plot(n, x, 'b-', 'linewidth', 1);
    hold on;
    plot(n, y, 'r-', 'linewidth', 2);
    hold off;
    % Room below the signal for the legend.
    set(gca, 'xlim', [0 4 * period], 'ylim', [-2.5 1.5]);
    xlabel('sample');
    ylabel('value');
    title('The signal and its smoothed copy (first four periods)');
    legend('x: two tones', 'boxblur(x, 8, 3, ''trim'')', 'location', 'southeast');
    print(fig, demo_png, device{:});
    close(fig);
    fprintf('\nFigure written to %s\n', demo_png);
  catch err
    no_figure = err.message;
  end
end
if ~isempty(no_figure)
  fprintf('\nNo figure: %s\n', no_figure);
end
