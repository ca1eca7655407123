function [x, energy] = f0_channel(x, opts, who, first, energy)
%F0_CHANNEL  The one signal the pitch tracker analyses, checked.
%   X = F0_CHANNEL(X, OPTS, WHO) returns X as a column of doubles. A matrix
%   of several columns is a recording of several channels: OPTS.channel
%   'mix' takes their mean, sample by sample (warning where the channels
%   cancel in it, as anti-phase channels do), and a channel number takes
%   that column. A sample that is NaN or infinite is an error. WHO names
%   the function in the messages.
%
%   [X, ENERGY] = F0_CHANNEL(X, OPTS, WHO, FIRST) is the same for a piece
%   of a recording whose first sample is the recording's sample FIRST (for
%   the messages), without the warning: ENERGY holds the mix's sum of
%   squares and the channels' mean sum of squares, to be added up over the
%   pieces. F0_CHANNEL([], OPTS, WHO, 1, ENERGY) then gives the warning
%   where the totals call for it.
%
%   See also F0_TRACK, F0_WAV, F0_OPTIONS.

  if nargin < 3
    who = 'f0_track';
  end
  if nargin < 4
    first = 1;
  end
  if nargin >= 5
    cancel_warning(who, energy);
    return;
  end
  if ~(isnumeric(x) && isreal(x))
    error('%s: X should be a real signal', who);
  end
  energy = [0, 0];
  if ~isvector(x) && ~isempty(x)
    ch = opts.channel;
    if ischar(ch) && strcmp(ch, 'mix')
      mix = mean(x, 2);
      energy = [sumsq(mix), mean(sumsq(double(x), 1))];
      if nargout < 2
        cancel_warning(who, energy);
      end
      x = mix;
    elseif isnumeric(ch) && isscalar(ch) && ch >= 1 && ch <= size(x, 2) && ch == fix(ch)
      x = x(:, ch);
    else
      error('%s: the option channel should be ''mix'' or a channel number from 1 to %d', ...
            who, size(x, 2));
    end
  end
  x = double(x(:));
  % The sum is finite exactly when every sample is (bar an overflow of
  % samples near realmax), without a mask as long as the signal.
  if ~isfinite(sum(x))
    bad = find(~isfinite(x), 1);
    if isempty(bad)
      error('%s: X should be finite, and its samples so large that their sum overflows', who);
    end
    error('%s: X should be finite, but sample %d is %g', who, first - 1 + bad, x(bad));
  end
end

function cancel_warning(who, energy)
  % The mix far below the channels' own level: they cancel in it.
  if energy(2) > 0 && energy(1) < 0.01 * energy(2)
    warning('f0_track:cancel', ['%s: the channels cancel in their mix (%.0f dB below ' ...
            'their own level); choose one with the option ''channel'''], who, ...
            10 * log10(energy(1) / energy(2)));
  end
end
