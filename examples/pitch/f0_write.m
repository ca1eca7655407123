function f0_write(file, t, f0, voiced, strength, duration)
%F0_WRITE  Saves a pitch track as CSV or as a Praat PitchTier.
%   F0_WRITE(FILE, T, F0, VOICED, STRENGTH) writes F0_TRACK's outputs to
%   FILE, in the format its extension names:
%
%     .csv        a header line "time,f0,voiced,strength", then one line
%                 per frame: time in seconds, f0 in Hz (0 where unvoiced),
%                 1 or 0, strength; 17 significant digits, so that reading
%                 the file back gives the same doubles
%     .PitchTier  Praat's text format of a PitchTier ("ooTextFile"): one
%                 point per voiced frame, its time and f0, which Praat
%                 reads with Read from file... (also .pitchtier)
%
%   STRENGTH may be left out (or []) for a CSV without it written as NaN.
%   F0_WRITE(FILE, T, F0, VOICED, STRENGTH, DURATION) gives the PitchTier
%   the time domain 0 .. DURATION seconds, the recording's length; without
%   it the domain ends half a frame step after the last frame.
%
%   Example:
%     [t, f0, voiced, d] = f0_wav('sentence.wav');
%     f0_write('sentence.csv', t, f0, voiced, d.strength);
%     f0_write('sentence.PitchTier', t, f0, voiced);
%
%   See also F0_TRACK, F0_WAV.

  if nargin < 4
    error('f0_write: give FILE, T, F0 and VOICED');
  end
  t = t(:);
  f0 = f0(:);
  voiced = logical(voiced(:));
  if nargin < 5 || isempty(strength)
    strength = NaN(size(t));
  end
  strength = strength(:);
  if ~isequal(numel(t), numel(f0), numel(voiced), numel(strength))
    error('f0_write: T, F0, VOICED and STRENGTH should have one element per frame');
  end
  [~, ~, ext] = fileparts(file);
  switch lower(ext)
    case '.csv'
      fid = open_for_writing(file);
      fprintf(fid, 'time,f0,voiced,strength\n');
      fprintf(fid, '%.17g,%.17g,%d,%.17g\n', [t, f0, voiced, strength]');
      fclose(fid);
    case '.pitchtier'
      if nargin < 6 || isempty(duration)
        if numel(t) > 1
          duration = t(end) + (t(end) - t(end - 1)) / 2;
        else
          duration = max([t; 0]);
        end
      end
      k = find(voiced);
      fid = open_for_writing(file);
      fprintf(fid, 'File type = "ooTextFile"\nObject class = "PitchTier"\n\n');
      fprintf(fid, 'xmin = 0 \nxmax = %.17g \npoints: size = %d \n', duration, numel(k));
      for i = 1:numel(k)
        fprintf(fid, 'points [%d]:\n    number = %.17g \n    value = %.17g \n', i, t(k(i)), f0(k(i)));
      end
      fclose(fid);
    otherwise
      error('f0_write: FILE should end in .csv or .PitchTier');
  end
end

function fid = open_for_writing(file)
  fid = fopen(file, 'w');
  if fid < 0
    error('f0_write: cannot write %s', file);
  end
end
