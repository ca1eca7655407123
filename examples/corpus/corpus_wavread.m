function x = corpus_wavread(info, a, b)
% CORPUS_WAVREAD  Samples A to B (1-based, all channels, one column each) of
% the recording INFO (CORPUS_WAVINFO), as AUDIOREAD gives them: integers
% scaled to -1 .. 1 by 2^(bits-1), floats as they are. A WAV of the kinds
% CORPUS_WAVINFO reads itself is read at the samples' offset, so a stretch
% costs its own length whatever its place in the file; other formats go
% through AUDIOREAD.
  if strcmp(info.reader, 'audioread')
    x = audioread(info.file, [a, b]);
    return;
  end
  n = (b - a + 1) * info.channels;
  [fid, msg] = fopen(info.file, 'r', 'ieee-le');
  if fid < 0
    error('f0_corpus: %s: %s', info.file, msg);
  end
  unwind_protect
    fseek(fid, info.offset + (a - 1) * info.align, 'bof');
    if info.float
      x = fread(fid, n, sprintf('float%d=>double', info.bits));
    elseif info.bits == 24
      u = fread(fid, [3, n], 'uint8=>double');
      x = u(1, :)' + 256 * u(2, :)' + 65536 * u(3, :)';
      x = (x - 16777216 * (x >= 8388608)) / 8388608;
    else
      x = fread(fid, n, sprintf('int%d=>double', info.bits)) / 2 ^ (info.bits - 1);
    end
  unwind_protect_cleanup
    fclose(fid);
  end_unwind_protect
  if numel(x) ~= n
    error('f0_corpus: %s: samples %d-%d: only %d of %d values could be read', ...
          info.file, a, b, numel(x), n);
  end
  x = reshape(x, info.channels, []).';
end
