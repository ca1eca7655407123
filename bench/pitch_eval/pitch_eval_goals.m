function [rows, table] = pitch_eval_goals(r)
%PITCH_EVAL_GOALS  The pitch tracker's goals, and which of them R meets.
%   [ROWS, TABLE] = PITCH_EVAL_GOALS(R) checks the results R of
%   PITCH_EVAL_RUN against each goal of TABLE, the one list of them (the
%   report and the test suite both read it), and returns one row per goal
%   and material: goal, material, value, bound, met, enforced, allowed.
%
%   TABLE has one row per goal: its name, the kinds of material it holds on
%   (a regular expression), what it measures, and whether the test suite
%   fails when it is missed (enforced).  A goal not enforced is printed,
%   met or missed, and fails nothing.
%
%     clean FFE      FFE no higher than Praat cc's, on clean speech
%     degraded FFE   FFE no higher than Praat ac's on the degraded file
%     known-f0 FFE   FFE against the known f0 no higher than Praat cc's
%     clean gross    gross errors at most 1 % on clean speech (every
%                    rate and level) and on the known f0: on each voice
%                    where the files are voices of their own (the worst
%                    file counts), else on the material as a whole
%     level voicing  voiced frames within 1 % of each other across levels
%                    (the spread (most - fewest) / most)
%     time offset    |offset| under 0.5 ms on the glides, every rate and
%                    floor
%     f0 range       no voiced frame's f0 outside [fmin, fmax], over all
%                    materials (a count)
  % Whether the test suite fails on a missed goal; a goal can also be
  % switched off alone, in its column below.
  enforce = true;
  % bound: a fraction (a count for the range, seconds for the offset), or
  % the Praat method whose FFE on the same files is the bound.
  table = struct( ...
    'name',     {'clean FFE', 'degraded FFE', 'known-f0 FFE', 'clean gross', 'level voicing', ...
                 'time offset', 'f0 range'}, ...
    'kinds',    {'^(clean|level)$', '^degraded$', '^truth$', '^(clean|level|truth)$', '^level$', '', ''}, ...
    'bound',    {'cc', 'ac', 'cc', 0.01, 0.01, 0.5e-3, 0}, ...
    'enforced', {enforce, enforce, enforce, enforce, enforce, enforce, enforce});
  % The goals the tracker still misses on the suite's materials, each by
  % how much it may miss (the shortfall measured when it was written, plus
  % half a point): the suite fails when a miss grows or a new one appears,
  % and a row goes once its goal is met on every Debian release the suite
  % runs on (their espeak-ng, sox and Praat differ: the resampled speech
  % and the espeak-ng low voice meet theirs here exactly level, and the
  % resampled speech has missed by 0.07).
  % Anything not listed must meet its bound.
  known = struct( ...
    'goal',     {'clean FFE', 'clean FFE', 'clean FFE', 'clean FFE', 'clean FFE', ...
                 'clean FFE', 'degraded FFE', 'degraded FFE', ...
                 'known-f0 FFE'}, ...
    'material', {'^codec2 studio', '^asterisk', '^espeak-ng, \d+ voices', '^espeak-ng low voice', ...
                 '^espeak-ng resampled', '^active level', '^babble', '^telephone band', ...
                 '^known f0, low voice'}, ...
    'by',       {0.0107, 0.0050, 0.0057, 0.0050, 0.0057, 0.0100, 0.0376, 0.0256, ...
                 0.0153});
  rows = struct('goal', {}, 'material', {}, 'value', {}, 'bound', {}, 'met', {}, 'enforced', {}, ...
                'allowed', {});
  for g = table
    if isempty(r.materials) && ~strcmp(g.name, 'time offset')
      continue;
    end
    switch g.name
      case {'clean FFE', 'degraded FFE', 'known-f0 FFE'}
        for m = r.materials(~cellfun(@isempty, regexp({r.materials.kind}, g.kinds, 'once')))
          rows(end + 1) = row(g, m.name, m.tracker.ffe, m.(g.bound).ffe, known);
        end
      case 'clean gross'
        for m = r.materials(~cellfun(@isempty, regexp({r.materials.kind}, g.kinds, 'once')))
          value = m.tracker.gpe;
          if m.voices
            value = max(m.filegross);
          end
          rows(end + 1) = row(g, m.name, value, g.bound, known);
        end
      case 'level voicing'
        levels = r.materials(strcmp({r.materials.kind}, 'level'));
        if numel(levels) > 1
          v = arrayfun(@(m) m.tracker.voiced, levels);
          rows(end + 1) = row(g, sprintf('%d levels', numel(levels)), ...
                              (max(v) - min(v)) / max(max(v), 1), g.bound, known);
        end
      case 'time offset'
        for o = r.offsets(strcmp({r.offsets.who}, 'tracker'))
          rows(end + 1) = row(g, sprintf('glide %g kHz, fmin %d (ms)', o.fs / 1000, o.fmin), ...
                              abs(o.offset), g.bound, known);
        end
      case 'f0 range'
        rows(end + 1) = row(g, 'voiced frames outside [fmin, fmax]', sum([r.materials.outside]), ...
                            g.bound, known);
    end
  end
end

function x = row(g, material, value, bound, known)
  % A value that could not be measured (NaN) misses, and is never allowed.
  allowed = bound;
  for k = known(strcmp({known.goal}, g.name))
    if ~isempty(regexp(material, k.material, 'once'))
      allowed = bound + k.by;
    end
  end
  x = struct('goal', g.name, 'material', material, 'value', value, 'bound', bound, ...
             'met', value <= bound, 'enforced', g.enforced, 'allowed', allowed);
end
