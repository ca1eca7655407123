% The pitch tracker of an examples/pitch folder against Praat's To Pitch
% (ac) and (cc), frame by frame on all frames, on real recordings from
% Debian packages, degraded espeak-ng speech, speech with a known f0 and
% glides (PITCH_EVAL_RUN says what is measured how).  From the top of the
% source tree, after a release build:
%
%   octave-cli bench/pitch_eval/pitch_eval.m [PITCHDIR [MODULEDIR [SET [SELECT]]]]
%
%   PITCHDIR   the folder of f0_options.m and f0_wav.m (examples/pitch)
%   MODULEDIR  the module files (build/release/toolbox)
%   SET        quick (the test suite's few files of each kind: about half a
%              minute) or full (default; a few minutes the first time)
%   SELECT     a regular expression: only the materials whose name matches
%
% The speech and Praat's frames are kept in build/pitch_eval (or the folder
% named by LAGPRIMS_PITCH_EVAL_CACHE), so a second run asks only the
% tracker.  Needs espeak-ng, sox and praat; the real recordings come from
% the Debian packages alsa-utils, codec2-examples and
% asterisk-core-sounds-en-wav (a missing one is left out, and said).
1;

function v = ifelse_arg(args, k, default)
  if numel(args) >= k && ~isempty(args{k})
    v = args{k};
  else
    v = default;
  end
end

here = fileparts(mfilename('fullpath'));
root = fileparts(fileparts(here));
addpath(here);
args = argv();
pick = @(k, default) ifelse_arg(args, k, default);
pitchdir = pick(1, fullfile(root, 'examples', 'pitch'));
moduledir = pick(2, fullfile(root, 'build', 'release', 'toolbox'));
set = pick(3, 'full');
select = pick(4, '.');
cache = getenv('LAGPRIMS_PITCH_EVAL_CACHE');
if isempty(cache)
  cache = fullfile(root, 'build', 'pitch_eval');
end
r = pitch_eval_run(pitchdir, moduledir, set, cache, select);
pitch_eval_print(r, sprintf('%s with %s (%s)', pitchdir, moduledir, set));
