function frames = pitch_eval_praat(files, method, step, fmin, fmax, cache)
%PITCH_EVAL_PRAAT  Praat's pitch frames of sound files, kept for later runs.
%   FRAMES = PITCH_EVAL_PRAAT(FILES, METHOD, STEP, FMIN, FMAX, CACHE) runs
%   Praat's To Pitch (METHOD 'ac' or 'cc', its standard settings but for the
%   time STEP in seconds, the floor FMIN and the ceiling FMAX, in Hz) on
%   every file of the cell array FILES, headless, and returns one
%   two-column matrix per file: frame times on Praat's clock (sample 1 at
%   half a sample period) and f0 in Hz, 0 where unvoiced.
%
%   Results are kept in CACHE/praat/, under a name made of the file's path,
%   size and time and the settings, so that a second run (the tracker
%   changed, Praat and the speech did not) asks Praat nothing.  CACHE ''
%   keeps nothing.  All files Praat has yet to measure go to one Praat run.

  here = fileparts(mfilename('fullpath'));
  % Praat reads a relative name from its script's folder.
  files = cellfun(@make_absolute_filename, files, 'UniformOutput', false);
  if ~isempty(cache)
    cache = make_absolute_filename(cache);
  end
  frames = cell(size(files));
  keys = cell(size(files));
  todo = false(size(files));
  for i = 1:numel(files)
    if ~isempty(cache)
      d = dir(files{i});
      if isempty(d)
        error('pitch_eval_praat: no file %s', files{i});
      end
      keys{i} = fullfile(cache, 'praat', [hash('md5', sprintf('%s|%d|%.6f|%s|%.17g|%.17g|%.17g|praat-1', ...
                            files{i}, d.bytes, d.datenum, method, step, fmin, fmax)) '.mat']);
      if exist(keys{i}, 'file')
        s = load(keys{i});
        frames{i} = s.f;
        continue;
      end
    end
    todo(i) = true;
  end
  if ~any(todo)
    return;
  end
  which = find(todo);
  list = [tempname() '.txt'];
  fid = fopen(list, 'w');
  fprintf(fid, '%s\n', files{which});
  fclose(fid);
  unwind_protect
    [status, out] = system(sprintf('LC_ALL=C LANG=C praat --run "%s" "%s" %s %.17g %.17g %.17g', ...
                                   fullfile(here, 'pitch_frames.praat'), list, method, step, ...
                                   fmin, fmax));
  unwind_protect_cleanup
    delete(list);
  end_unwind_protect
  if status ~= 0
    error('pitch_eval_praat: praat failed (%d): %s', status, out(1:min(end, 2000)));
  end
  v = sscanf(out, '%f %f %f', [3, Inf])';
  if ~isempty(cache) && ~exist(fullfile(cache, 'praat'), 'dir')
    mkdir(fullfile(cache, 'praat'));
  end
  for j = 1:numel(which)
    i = which(j);
    f = v(v(:, 1) == j, 2:3);
    frames{i} = f;
    if ~isempty(cache)
      save('-binary', keys{i}, 'f');
    end
  end
end
