function info = f0_wavinfo(file)
%F0_WAVINFO  What a WAV file's header says, and whether its samples can be read.
%   INFO = F0_WAVINFO(FILE) reads the RIFF header of FILE (plain or
%   WAVE_FORMAT_EXTENSIBLE) and never fails on a bad file. INFO.status is
%   'ok'; 'truncated' (fewer samples than the header says: INFO.samples
%   counts those there); 'empty'; 'unreadable' (FILE cannot be opened); or
%   'not a WAV' (no RIFF WAVE file, or samples of a kind F0_WAVREAD does not
%   read). INFO.reason says more where the status is not 'ok'.
%
%   Other fields: file, bytes (the file's size), fs, channels, samples, and
%   where and how the samples lie for F0_WAVREAD: offset (of the first
%   sample, in bytes), bits (PCM of 8, 16, 24 or 32 bits, or IEEE float of
%   32 or 64 bits), float, and align (bytes per sample of all channels; 0
%   where the header could not be read).
%
%   Example:
%     info = f0_wavinfo('sentence.wav');
%     x = f0_wavread(info, 1, min(info.samples, 16000));
%
%   See also F0_WAVREAD, F0_WAV, AUDIOINFO.

  info = struct('file', file, 'status', 'ok', 'reason', '', 'bytes', NaN, ...
                'fs', NaN, 'channels', 0, 'samples', 0, ...
                'offset', 0, 'bits', 0, 'float', false, 'align', 0);
  [fid, msg] = fopen(file, 'r', 'ieee-le');
  if fid < 0
    info.status = 'unreadable';
    info.reason = msg;
    return;
  end
  fseek(fid, 0, 'eof');
  info.bytes = ftell(fid);
  fseek(fid, 0, 'bof');
  try
    info = riff_header(fid, info);
  catch err
    info.status = 'not a WAV';
    info.reason = err.message;
  end
  fclose(fid);
  if info.bytes == 0
    info.status = 'empty';
    info.reason = 'the file has no bytes';
  elseif info.samples == 0 && strcmp(info.status, 'ok')
    info.status = 'empty';
    info.reason = 'the file holds no samples';
  end
end

function info = riff_header(fid, info)
  % The fmt and data chunks of a RIFF WAVE file.
  info.status = 'not a WAV';
  head = fread(fid, 12, 'uint8=>char')';
  if numel(head) < 12 || ~strcmp(head([1:4, 9:12]), 'RIFFWAVE')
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
      if fmt.tag == 65534 && len >= 26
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
  pcm = fmt.tag == 1 && any(fmt.bits == [8 16 24 32]);
  flt = fmt.tag == 3 && any(fmt.bits == [32 64]);
  if ~(pcm || flt) || fmt.channels < 1 || fmt.align ~= fmt.channels * fmt.bits / 8
    return;
  end
  info.status = 'ok';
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
