function x = f0_wavread(info, a, b)
%F0_WAVREAD  Samples A to B of a WAV file, read at their place in it.
%   X = F0_WAVREAD(INFO, A, B) returns samples A to B (1-based) of the file
%   INFO (from F0_WAVINFO), one column per channel, as AUDIOREAD gives them:
%   integers scaled to -1 .. 1 by 2^(bits-1) (8-bit PCM, unsigned, less 128
%   first), floats as they are stored. It seeks to the samples' offset, so
%   a stretch costs its own length whatever its place in the file. It is an
%   error where fewer values than asked can be read.
%
%   Example:
%     info = f0_wavinfo('sentence.wav');
%     x = f0_wavread(info, 8001, 16000);   % the second half second at 16 kHz
%
%   See also F0_WAVINFO, F0_WAV, AUDIOREAD.

  n = (b - a + 1) * info.channels;
  [fid, msg] = fopen(info.file, 'r', 'ieee-le');
  if fid < 0
    error('f0_wavread: %s: %s', info.file, msg);
  end
  cleanup = onCleanup(@() fclose(fid));
  fseek(fid, info.offset + (a - 1) * info.align, 'bof');
  if info.float
    x = fread(fid, n, sprintf('float%d=>double', info.bits));
  elseif info.bits == 8
    x = (fread(fid, n, 'uint8=>double') - 128) / 128;
  elseif info.bits == 24
    u = fread(fid, [3, n], 'uint8=>double');
    x = u(1, :)' + 256 * u(2, :)' + 65536 * u(3, :)';
    x = (x - 16777216 * (x >= 8388608)) / 8388608;
  else
    x = fread(fid, n, sprintf('int%d=>double', info.bits)) / 2 ^ (info.bits - 1);
  end
  if numel(x) ~= n
    error('f0_wavread: %s: samples %d-%d: only %d of %d values could be read', ...
          info.file, a, b, numel(x), n);
  end
  x = reshape(x, info.channels, []).';
end
