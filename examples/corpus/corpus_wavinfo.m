function info = corpus_wavinfo(file)
% CORPUS_WAVINFO  What a recording holds, read from its header, and whether
% it can be analysed.
%   INFO = CORPUS_WAVINFO(FILE) never fails on a bad file: it is F0_WAVINFO's
%   answer (status 'ok', 'truncated', 'unreadable', 'not a WAV' or 'empty',
%   with a reason; fs, channels, samples and where they lie), a folder
%   being 'unreadable', with two fields more: modified (the file's time
%   stamp, seconds since 1970) and reader: 'wav' (read by F0_WAVREAD) or
%   'audioread' for any other format AUDIOREAD knows (read by its sample
%   range, which costs a read of the file up to the range).
  [st, err, msg] = stat(file);
  if err == 0 && S_ISDIR(st.mode)
    err = 1;
    msg = 'a folder';
  end
  if err == 0
    info = f0_wavinfo(file);
  else
    info = f0_wavinfo('');
    info.file = file;
    info.status = 'unreadable';
    info.reason = msg;
  end
  info.modified = NaN;
  info.reader = 'wav';
  if ! strcmp(info.status, 'unreadable')
    info.modified = st.mtime;
  end
  if strcmp(info.status, 'not a WAV')
    % Not a WAV read here: whatever AUDIOREAD can read is read by it.
    try
      a = audioinfo(file);
      info.reader = 'audioread';
      info.fs = a.SampleRate;
      info.channels = a.NumChannels;
      info.samples = a.TotalSamples;
      info.status = 'ok';
      info.reason = '';
    catch err
      if isempty(info.reason)
        info.reason = err.message;
      end
      return;
    end_try_catch
    if info.samples == 0
      info.status = 'empty';
      info.reason = 'the file holds no samples';
    end
  end
end
