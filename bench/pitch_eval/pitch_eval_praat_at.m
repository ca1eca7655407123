function frames = pitch_eval_praat_at(files, first, method, step, fmin, fmax, cache)
%PITCH_EVAL_PRAAT_AT  Praat's pitch frames at a tracker's frame times.
%   FRAMES = PITCH_EVAL_PRAAT_AT(FILES, FIRST, METHOD, STEP, FMIN, FMAX,
%   CACHE) is PITCH_EVAL_PRAAT's result with Praat's frames moved onto the
%   times FIRST(i) + k STEP (seconds, Praat's clock) of file i, as near as
%   a whole sample allows (within a quarter of a sample period).  Praat
%   centres its frames in the sound, so their times depend on the sound's
%   length: a copy of the file with zeros added at its end (and, for half
%   of the cases, at both ends) puts them where they are wanted, and the
%   times come back on the original file's clock.  FIRST(i) NaN keeps
%   Praat's own frames.
%
%   Why: a track read off at times half a frame away from its own frames
%   differs from itself by 2 to 3 % of frames in voicing (Praat ac against
%   Praat ac, 10-ms frames, on the speech of PITCH_EVAL_MATERIALS); a
%   tracker compared with Praat at Praat's times would carry that, and
%   Praat's other method, at the same times, would not.
%
%   The copies are kept in CACHE/aligned/.
  frames = pitch_eval_praat(files, method, step, fmin, fmax, cache);
  dir = fullfile(make_absolute_filename(cache), 'aligned');
  copies = {};
  want = struct('i', {}, 'lead', {}, 'copy', {});
  for i = 1:numel(files)
    if isnan(first(i)) || isempty(frames{i})
      continue;
    end
    info = audioinfo(files{i});
    fs = info.SampleRate;
    shift = mod(first(i) - frames{i}(1, 1), step);
    if min(shift, step - shift) <= 0.25 / fs
      continue;
    end
    % Zeros at the end move Praat's frames by half their duration, less
    % half a step for each frame the longer sound gains, so the count it
    % gains must be even. Zeros at both ends as well, LEAD each, add 2*LEAD
    % samples more: where that is a whole step (an even number of samples
    % per step) the count gains exactly one more, and one of the two pads
    % keeps it even. Where a step is an odd or fractional number of samples
    % (220.5 at 22050 Hz) no whole LEAD gives a step, and 2*floor(half a
    % step) can gain as many frames as no lead at all (near the count's
    % boundary): the leads floor and ceil of half a step then add less and
    % more than a step, 2 samples apart, and of the three pads one keeps
    % the count even.
    tail = round(2 * shift * fs);
    for lead = unique([0, floor(step * fs / 2), ceil(step * fs / 2)])
      copy = fullfile(dir, sprintf('%s-%d-%d.wav', hash('md5', files{i}), lead, lead + tail));
      if ~exist(copy, 'file')
        if ~exist(dir, 'dir')
          mkdir(dir);
        end
        [x, fs] = audioread(files{i});
        % 16 bits hold every sample of a 16-bit or companded (u-law) file.
        audiowrite(copy, [zeros(lead, columns(x)); x; zeros(lead + tail, columns(x))], fs, ...
                   'BitsPerSample', max(16, info.BitsPerSample));
      end
      copies{end + 1} = copy;
      want(end + 1) = struct('i', i, 'lead', lead / fs, 'copy', numel(copies));
    end
  end
  if isempty(copies)
    return;
  end
  got = pitch_eval_praat(copies, method, step, fmin, fmax, cache);
  best = inf(size(files));
  for w = want
    f = got{w.copy};
    if isempty(f)
      continue;
    end
    f(:, 1) -= w.lead;
    miss = mod(f(1, 1) - first(w.i), step);
    miss = min(miss, step - miss);
    if miss < best(w.i)
      best(w.i) = miss;
      frames{w.i} = f;
    end
  end
  for i = find(isfinite(best))
    fs = audioinfo(files{i}).SampleRate;
    if best(i) > 0.25 / fs + 1e-9
      % Never score a track against frames half a frame from its own.
      error('pitch_eval_praat_at: Praat''s frames of %s lie %.3f ms from the times asked for', ...
            files{i}, 1000 * best(i));
    end
  end
end
