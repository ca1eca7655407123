function info = corpus_wavinfo(file)
% CORPUS_WAVINFO  What a recording holds, read from its header, and whether
% it can be analysed.
%   INFO = CORPUS_WAVINFO(FILE) never fails on a bad file: INFO.status is
%   'ok', 'truncated' (fewer samples than the header says: the samples
%   there are analysed), or why nothing can be: 'unreadable', 'not a WAV',
%   'empty'; INFO.reason says more. Other fields: bytes (the file's size),
%   modified (its time stamp, seconds since 1970), fs, channels, samples (those in the
%   file), and how to read them: reader 'wav' (PCM of 16, 24 or 32 bits or
%   IEEE float of 32 or 64 bits, read at an offset by CORPUS_WAVREAD:
%   offset of the first sample in bytes, bits, float, align = bytes per
%   sample of all channels) or 'audioread' for any other format AUDIOREAD
%   knows (read by its sample range, which costs a read of the file up to
%   the range).
  info = struct('file', file, 'status', 'ok', 'reason', '', 'bytes', NaN, 'modified', NaN, ...
                'fs', NaN, 'channels', 0, 'samples', 0, 'reader', 'wav', ...
                'offset', 0, 'bits', 0, 'float', false, 'align', 0);
  [st, err, msg] = stat(file);
  if err == 0 && S_ISDIR(st.mode)
    msg = 'a folder';
  end
  fid = -1;
  if err == 0 && ! S_ISDIR(st.mode)
    [fid, msg] = fopen(file, 'r', 'ieee-le');
  end
  if fid < 0
    info.status = 'unreadable';
    info.reason = msg;
    return;
  end
  info.bytes = st.size;
  info.modified = st.mtime;
  try
    [info, known] = riff_header(fid, info);
  catch err
    known = false;
    info.reason = err.message;
  end_try_catch
  fclose(fid);
  if info.bytes == 0
    info.status = 'empty';
    info.reason = 'the file has no bytes';
    return;
  end
  if ! known
    % Not a WAV this reader knows: whatever AUDIOREAD can read is read by it.
    try
      a = audioinfo(file);
      info.reader = 'audioread';
      info.fs = a.SampleRate;
      info.channels = a.NumChannels;
      info.samples = a.TotalSamples;
      info.status = 'ok';
      info.reason = '';
    catch err
      info.status = 'not a WAV';
      if isempty(info.reason)
        info.reason = err.message;
      end
      return;
    end_try_catch
  end
  if info.samples == 0 && strcmp(info.status, 'ok')
    info.status = 'empty';
    info.reason = 'the file holds no samples';
  end
end

function [info, known] = riff_header(fid, info)
  % The fmt and data chunks of a RIFF WAVE file; KNOWN is false where the
  % file is no such file or its samples are of a kind read elsewhere.
  known = false;
  head = fread(fid, 12, 'uint8=>char')';
  if numel(head) < 12 || ! strcmp(head([1:4, 9:12]), 'RIFFWAVE')
    return;
  end
  fmt = [];
  while true
    id = fread(fid, 4, 'uint8=>char')';
    len = fread(fid, 1, 'uint32');
    if numel(id) < 4 || isempty(len)
      error('no data chunk');
    end
    if strcmp(id, 'fmt ')
      v = fread(fid, 8, 'uint16');
      fmt = struct('tag', v(1), 'channels', v(2), 'fs', v(3) + 65536 * v(4), 'align', v(7), 'bits', v(8));
      if fmt.tag == 65534 && len >= 40
        v = fread(fid, 5, 'uint16');
        fmt.tag = v(5);             % the subformat's first two bytes
        fseek(fid, len + mod(len, 2) - 26, 'cof');
      else
        fseek(fid, len + mod(len, 2) - 16, 'cof');
      end
    elseif strcmp(id, 'data')
      if isempty(fmt)
        error('no fmt chunk before the data');
      end
      break;
    else
      fseek(fid, len + mod(len, 2), 'cof');
    end
  end
  pcm = fmt.tag == 1 && any(fmt.bits == [16 24 32]);
  flt = fmt.tag == 3 && any(fmt.bits == [32 64]);
  if ! (pcm || flt) || fmt.channels < 1 || fmt.align ~= fmt.channels * fmt.bits / 8
    return;
  end
  known = true;
  info.fs = fmt.fs;
  info.channels = fmt.channels;
  info.bits = fmt.bits;
  info.float = flt;
  info.align = fmt.align;
  info.offset = ftell(fid);
  held = floor((info.bytes - info.offset) / fmt.align);
  said = floor(len / fmt.align);
  if len == 4294967295
    said = held;                % a stream's header, written before its length was known
  end
  info.samples = min(said, held);
  if held < said
    info.status = 'truncated';
    info.reason = sprintf('the header says %d samples, the file holds %d', said, held);
  end
end
