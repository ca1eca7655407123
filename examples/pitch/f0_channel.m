function x = f0_channel(x, opts, who)
%F0_CHANNEL  The one signal the pitch tracker analyses, checked.
%   X = F0_CHANNEL(X, OPTS, WHO) returns X as a column of doubles. A matrix
%   of several columns is a recording of several channels: OPTS.channel
%   'mix' takes their mean, sample by sample (warning where the channels
%   cancel in it, as anti-phase channels do), and a channel number takes
%   that column. A sample that is NaN or infinite is an error. WHO names
%   the function in the messages.
%
%   See also F0_TRACK, F0_WAV, F0_OPTIONS.

  if nargin < 3
    who = 'f0_track';
  end
  if ~(isnumeric(x) && isreal(x))
    error('%s: X should be a real signal', who);
  end
  if ~isvector(x) && ~isempty(x)
    ch = opts.channel;
    if ischar(ch) && strcmp(ch, 'mix')
      mix = mean(x, 2);
      own = mean(sumsq(double(x), 1));
      if own > 0 && sumsq(mix) < 0.01 * own
        warning('f0_track:cancel', ['%s: the channels cancel in their mix (%.0f dB below ' ...
                'their own level); choose one with the option ''channel'''], who, ...
                10 * log10(sumsq(mix) / own));
      end
      x = mix;
    elseif isnumeric(ch) && isscalar(ch) && ch >= 1 && ch <= columns(x) && ch == fix(ch)
      x = x(:, ch);
    else
      error('%s: the option channel should be ''mix'' or a channel number from 1 to %d', ...
            who, columns(x));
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
    error('%s: X should be finite, but sample %d is %g', who, bad, x(bad));
  end
end
