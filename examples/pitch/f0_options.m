function opts = f0_options(varargin)
%F0_OPTIONS  Settings of the pitch tracker, with defaults for speech.
%   OPTS = F0_OPTIONS() returns the defaults:
%
%     window     0.03   seconds of signal compared with its lagged copy in
%                       each frame
%     hop        0.01   seconds from one frame to the next
%     fmin       60     lowest f0 searched, Hz (largest lag ceil(fs/fmin));
%                       F0 never comes out below it
%     fmax       600    highest f0 searched, Hz (smallest lag
%                       floor(fs/fmax)); F0 never comes out above it
%     threshold  0.72   the normalised difference (0 .. 1, 0 for a signal
%                       that repeats exactly) at which a frame of the
%                       loudest kind is as likely voiced as unvoiced;
%                       higher voices more frames
%     silence    -30    a frame whose window's mean square lies this many
%                       dB or more below that of the loudest frame within
%                       CONTEXT seconds around it is unvoiced: a level
%                       relative to the recording, not to full scale
%     quietcost  0.4    how much a frame leans to unvoiced as it gets
%                       quieter: the threshold falls by this much from the
%                       loudest frame around down to the silence level
%     tiltcost   0.15   how much a frame leans to unvoiced as the energies
%                       of its window's first and last halves lie further
%                       apart (the frame straddles the edge of a sound)
%     tiltspan   20     dB apart at which that lean is full
%     tiltfall   0.5    the share of that lean where the first half is the
%                       louder (a sound dying away, whose voice lasts
%                       longer than its onset takes)
%     noisecost  0.3    how much a frame leans to unvoiced as it gets
%                       close to the noise floor, the quietest level within
%                       CONTEXT seconds around it: all of it at the floor
%     noisespan  6      dB above the noise floor from which that lean is
%                       nil
%     floorcost  0.4    a steeper lean to unvoiced of frames far below the
%                       loudest frame around where the noise floor is far
%                       below them too (the dying end of a sound in a clean
%                       recording): all of it FLOORSPAN dB below FLOORLEVEL
%     floorlevel -24    dB below the loudest frame at which it starts
%     floorspan  4      dB further down at which it is full
%     floorclear 20     dB above the noise floor a frame must lie for it
%     peakshare  0.5    the level that the quiet and the floor leans weigh
%                       (in dB): the frame's power relative to the loudest
%                       around (0), moved this share of the way to its
%                       window's largest sample relative to the largest
%                       around (1). A voice of sparse sharp pulses (a
%                       creaky voice, a voice that lost its low harmonics
%                       in a telephone band) peaks high against its power;
%                       a sound dying away smoothly does not
%     context    0.5    seconds each side of a frame in which the loudest
%                       frame sets the silence level and the quietest the
%                       noise floor
%     path       0.1    seconds each side of a frame whose candidates weigh
%                       in its choice (F0_TRACK, step 7)
%     jumpcost   0.5    cost per octave of f0 change from one frame to the
%                       next, against octave jumps
%     switchcost 0.3    cost of a change between voiced and unvoiced
%     echocost   0.25   cost per unit by which the normalised difference at
%                       twice a candidate's period lies above that at the
%                       period: a period repeats, a formant's ringing does
%                       not (against f0 several times too high)
%     octavecost 0.02   cost per octave of a candidate's period above the
%                       shortest searched: of equally deep candidates the
%                       higher f0 wins (against octave-down errors)
%     candidates 7      deepest dips per frame taken as candidates for
%                       its period
%     first      0.2    and with them the first dip below this (the
%                       period of a signal that repeats almost exactly,
%                       whose multiples dip as deep)
%     weighed    5      of those, the cheapest the path weighs in each
%                       frame (F0_PATH; at least 1): the path's work
%                       grows with the square of this, 1 more for
%                       unvoiced, and a dearer candidate seldom wins
%     shiftbelow 55     Hz: where fmin lies below this (a low voice),
%                       the window's centre moved one block either way is
%                       weighed too, the deepest of the three counting at
%                       each lag, and the candidates are ranked by the
%                       depth F0_PATH weighs: with a period long against
%                       the window, a centre that holds one pulse of the
%                       voice repeats at its period where two pulses do
%                       not, as the period changes from pulse to pulse
%                       (F0_TRACK, steps 3 to 5). It costs time, so the
%                       defaults leave it off; 0 never
%     lowcandidates 12  deepest dips per frame taken as candidates where
%                       that setting is on, in place of CANDIDATES: a low
%                       voice's period, shallow where the window holds two
%                       pulses of a changing period, is oftener ranked
%                       below its formants' dips. F0_PATH still weighs the
%                       WEIGHED cheapest, so the path's work is the same
%     lowswitchcost 0.25 SWITCHCOST where that setting is on: each frame of
%                       a low voice is decided on a pulse or two, and the
%                       ordinary cost bridges the short breaks between its
%                       syllables and runs on past their ends
%     lowtiltfall 1     TILTFALL where that setting is on: a low voice's
%                       falls lean to unvoiced as much as its rises, for
%                       the same reason
%     onsetgain  4      where the lagged copy a frame is compared with
%                       holds more than this many times the energy of the
%                       window (a quiet voice running into a louder
%                       vowel), the difference is taken net of that step
%                       in level, so that the voice still repeats at its
%                       period (F0_TRACK, step 2); Inf never
%     decaygain  4      alike where the window holds more than this many
%                       times the energy of its copy (the loud end of a
%                       vowel before a quieter voiced stretch), but only
%                       where the quieter part repeats on its own: the
%                       window's last half differs from its copy's by less
%                       than DECAYREPEAT of their energies. A vowel dying
%                       away does not, and stays as it was; Inf never
%     decayrepeat 0.25  that bound
%     bandboost  200    Hz: where the recording has lost its low band (a
%                       telephone band: the loudest voiced frames around
%                       hold less than BANDFLOOR dB of their energy at
%                       their first harmonic), the frames there are
%                       analysed again through a low-pass of this corner
%                       (first order), which gives the harmonics left at
%                       the bottom of the band their weight back (F0_BAND);
%                       0 never
%     bandfloor  -35    dB of a voiced frame's energy at its f0 (its first
%                       harmonic) below which the harmonic counts as lost
%                       (a full-band voice: some -20 dB or more)
%     quantum    2^-15  the recording's sample step (that of 16-bit
%                       samples; 2^-23 for 24-bit, 0 never): a window
%                       whose samples lie within one step of zero holds
%                       what rounding left of a sound below the step, not
%                       noise: it does not count toward the noise floor,
%                       and lies at the floor itself. Otherwise a quiet
%                       recording's last steps set a floor just under the
%                       dying end of a sound, and FLOORCLEAR keeps its
%                       lean off there. The mean of the quietest such
%                       window around a frame is the recording's offset
%                       (half a step where a writer truncated), and the
%                       frame's power and peak are taken about it.
%                       Only where the window's samples are all whole
%                       steps: doubles at a small scale are not rounded,
%                       and their level does not change their voicing
%     channel    'mix'  the channel of a recording of several channels
%                       (F0_TRACK and F0_WAV): 'mix', their mean, or a
%                       channel number
%     rate       6400   Hz at which each frame's candidates are found (at
%                       least 12 * fmax): a recording sampled at twice this
%                       or more is smoothed and read at about this rate
%                       (F0_TRACK, step 0), and the chosen period refined
%                       at the recording's own; 0 analyses at the
%                       recording's rate throughout
%     budget     2^22   most doubles one group of frames may hold in its
%                       difference matrix; longer signals are analysed in
%                       groups of frames, with the same results (see
%                       F0_TRACK)
%
%   The defaults serve voices from 60 to 600 Hz. For lower voices lower
%   fmin (F0_OPTIONS('fmin', 50), below SHIFTBELOW), for higher ones raise fmax
%   (F0_OPTIONS('fmax', 900)); the window needs no change. A wider range
%   costs time in proportion to the largest lag.
%
%   The work of summing each frame's window grows with the blocks in it,
%   WIN / gcd(HOP, WIN) in samples (F0_FRAMING): keep the window a whole
%   number of hops for speed (F0_FRAMING keeps it so in samples).
%
%   OPTS = F0_OPTIONS('name', value, ...) returns the defaults with those
%   fields replaced, for instance F0_OPTIONS('fmax', 800, 'hop', 0.005).
%   An unknown name is an error.
%
%   See also F0_FRAMING, F0_TRACK, F0_WAV.

  opts = struct('window', 0.03, 'hop', 0.01, 'fmin', 60, 'fmax', 600, ...
                'threshold', 0.72, 'silence', -30, 'context', 0.5, 'path', 0.1, ...
                'octavecost', 0.02, 'jumpcost', 0.5, 'switchcost', 0.3, ...
                'echocost', 0.25, 'quietcost', 0.4, 'tiltcost', 0.15, 'tiltspan', 20, 'tiltfall', 0.5, ...
                'noisecost', 0.3, 'noisespan', 6, 'floorcost', 0.4, 'floorlevel', -24, 'floorspan', 4, ...
                'floorclear', 20, 'peakshare', 0.5, 'candidates', 7, 'weighed', 5, 'first', 0.2, 'shiftbelow', 55, ...
                'lowcandidates', 12, 'lowswitchcost', 0.25, 'lowtiltfall', 1, 'onsetgain', 4, 'decaygain', 4, 'decayrepeat', 0.25, ...
                'bandboost', 200, 'bandfloor', -35, 'quantum', 2^-15, 'channel', 'mix', ...
                'rate', 6400, 'budget', 2^22);
  if mod(numel(varargin), 2) ~= 0
    error('f0_options: give names and values in pairs');
  end
  for i = 1:2:numel(varargin)
    name = varargin{i};
    if ~ischar(name) || ~isfield(opts, name)
      error('f0_options: no option named %s', num2str(name));
    end
    opts.(name) = varargin{i + 1};
  end
end
