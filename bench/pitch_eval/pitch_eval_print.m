function pitch_eval_print(r, label)
%PITCH_EVAL_PRINT  The evaluation's tables on standard output.
%   PITCH_EVAL_PRINT(R, LABEL) prints, for the results R of PITCH_EVAL_RUN:
%   a table per material (the tracker, Praat ac and Praat cc: misses,
%   false voicing, VDE, GPE, FFE in %, fine error in cents, median and
%   mean, and the frames each calls voiced); the voiced frames across
%   levels; the time offsets on the glides; a Markdown summary; and the
%   goals (PITCH_EVAL_GOALS), met or missed.  LABEL names the tracker.
  pct = @(x) 100 * x;
  printf('\n=== %s: %.0f s of audio, tracker %.2f s in all, failed on %d files ===\n', label, ...
         r.seconds, r.tracker_seconds, r.failures);
  for m = r.materials
    printf('\n%s (%s, %g-%g Hz; %d frames, %d voiced in the reference)\n', m.name, m.kind, ...
           m.fmin, m.fmax, m.tracker.frames, m.tracker.refv);
    printf('  %-9s %7s %7s %7s %7s %7s %8s %8s %7s\n', '', 'miss%', 'false%', 'VDE%', 'GPE%', ...
           'FFE%', 'fine c', 'mean c', 'voiced');
    for who = {'tracker', 'ac', 'cc'}
      s = m.(who{1});
      name = who{1};
      if ~strcmp(name, 'tracker')
        name = ['praat ' name];
      end
      printf('  %-9s %7.2f %7.2f %7.2f %7.2f %7.2f %8.2f %8.2f %7d\n', name, pct(s.miss), ...
             pct(s.false), pct(s.vde), pct(s.gpe), pct(s.ffe), s.fine, s.finemean, s.voiced);
    end
  end
  levels = [];
  if ~isempty(r.materials)
    levels = r.materials(strcmp({r.materials.kind}, 'level'));
  end
  if ~isempty(levels)
    printf('\nvoiced frames across levels\n  %-10s %8s %8s %8s\n', 'dBFS', 'tracker', 'praat ac', 'praat cc');
    for m = levels
      printf('  %-10g %8d %8d %8d\n', m.level, m.tracker.voiced, m.ac.voiced, m.cc.voiced);
    end
    spread = @(v) 100 * (max(v) - min(v)) / max(max(v), 1);
    printf('  %-10s %7.2f%% %7.2f%% %7.2f%%\n', 'spread', spread(arrayfun(@(m) m.tracker.voiced, levels)), ...
           spread(arrayfun(@(m) m.ac.voiced, levels)), spread(arrayfun(@(m) m.cc.voiced, levels)));
  end
  if ~isempty(r.offsets)
    printf('\ntime offset on the glides (positive: times late)\n  %-9s %6s %5s %10s %9s\n', ...
           '', 'kHz', 'fmin', 'offset ms', 'rms c');
    for o = r.offsets
      printf('  %-9s %6g %5d %10.3f %9.2f\n', o.who, o.fs / 1000, o.fmin, 1e3 * o.offset, o.cents);
    end
  end
  printf('\n| material | tracker miss / false / FFE / GPE | Praat ac miss / false / FFE / GPE | Praat cc miss / false / FFE / GPE |\n|---|---|---|---|\n');
  for m = r.materials
    cell = @(s) sprintf('%.1f / %.1f / %.1f / %.2f', pct(s.miss), pct(s.false), pct(s.ffe), pct(s.gpe));
    printf('| %s | %s | %s | %s |\n', m.name, cell(m.tracker), cell(m.ac), cell(m.cc));
  end
  rows = pitch_eval_goals(r);
  printf('\ngoals (FFE, gross and spread in %%, offset in ms, range in frames)\n');
  for g = rows
    scale = 100;
    if strcmp(g.goal, 'time offset')
      scale = 1000;
    elseif strcmp(g.goal, 'f0 range')
      scale = 1;
    end
    verdict = 'met';
    if ~g.met
      verdict = sprintf('MISSED by %.2f', scale * (g.value - g.bound));
      if g.value <= g.allowed
        verdict = sprintf('%s (known, at most %.2f)', verdict, scale * (g.allowed - g.bound));
      end
    end
    printf('  %-14s %-52s %8.2f <= %8.2f  %s%s\n', g.goal, g.material, scale * g.value, ...
           scale * g.bound, verdict, ifelse_text(g.enforced, '', '  (not enforced)'));
  end
  printf('goals met: %d of %d\n', sum([rows.met]), numel(rows));
end

function s = ifelse_text(c, a, b)
  if c
    s = a;
  else
    s = b;
  end
end
