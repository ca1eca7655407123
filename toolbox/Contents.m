% lagprims: lag-domain primitives for sampled signals.
% Version 0.1.0
%
% Written in place (the result goes into an argument you pass; see the
% warning in each help text):
%   lagsquares   - Squared differences of two signals at lag pairs.
%   meanscale    - Divide each column by its running mean.
%   slidetotal   - Sum over a sliding window starting at each element.
%   fracpick     - Linear interpolation at fractional 0-based positions.
%
% Returning new matrices:
%   boxblur      - Smooth columns by repeated moving averages.
%   troughpick   - 0-based row of the bottom of the first dip below a threshold.
%   troughpick2  - The same, threshold raised by each column's minimum.
%   lowspot      - 1-based index of the minimum in a window per element.
%   vertexfit    - Refine local minima by a three-point parabola.
%
% Pitch tracking, built on the modules (the source tree's examples/pitch):
%   f0_wav       - f0, voicing and strength of every frame of a WAV file.
%   f0_track     - The same of a signal in memory.
%   f0_options   - The tracker's settings and their defaults.
%   f0_framing   - Its frames in samples, and their reach.
%   f0_write     - Save a track as CSV or as a Praat PitchTier.
%   f0_wavinfo   - What a WAV file's header says, and whether it can be read.
%   f0_wavread   - Samples a to b of a WAV file, read at their place in it.
%   f0_track_plain - F0_TRACK's steps in plain code, to the bit.
%
% Building: toolbox/build_lagprims.m of the source tree compiles all nine
% with this host's MEX where no module file fits. It needs the sources
% beside it, so this folder and the Octave package do not hold it.
%
% Checking:
%   lagprims_selftest - Check every module on the path against stored results.
%
% All data are real double matrices; results are the same to the last bit
% on every platform. Lags, rows, bounds and positions are 0-based (add 1
% to index); lowspot's indices are 1-based; vertexfit's offsets are
% relative to each row. Error messages are the modules' own texts: Octave
% puts the function's name first ("error: slidetotal: SLIDETOTAL: ..."),
% MATLAB prints "Error using slidetotal" on the line above the text.
