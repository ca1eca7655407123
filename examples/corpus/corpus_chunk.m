function out = corpus_chunk(c)
% CORPUS_CHUNK  A worker's share of a corpus: the f0 of each stretch of the
% chunk C (see CORPUS_CHUNKS), in order. For stretch i, OUT.f0{i} and
% OUT.voiced{i} are the tracker's columns for the stretch's own frames
% only: it reads the samples of its frames and the REACH frames beyond
% them (CORPUS_STRETCHES), mixes several channels down to their mean as
% F0_WAV does, and drops the frames read only for their neighbours' sake.
% OUT.error{i} is '' or why the stretch could not be analysed (the others
% go on); OUT.seconds(i) the time it took; OUT.hash{i} the file's content
% hash where C.hash(i) asks for it (CORPUS_HASH).
%   It runs on workers and servers as well: it puts the chunk's folders on
%   the path where they are not yet.
  here = strsplit(path(), pathsep());
  for i = 1:numel(c.paths)
    if ! any(strcmp(c.paths{i}, here))
      addpath(c.paths{i});
    end
  end
  n = rows(c.rows);
  out = struct('f0', {cell(n, 1)}, 'voiced', {cell(n, 1)}, 'error', {repmat({''}, n, 1)}, ...
               'hash', {repmat({''}, n, 1)}, 'seconds', zeros(n, 1));
  for i = 1:n
    r = c.rows(i, :);
    info = c.info(i);
    clock0 = tic();
    try
      if strcmp(info.reader, 'audioread')
        x = audioread(info.file, [r(6), r(7)]);
      else
        x = f0_wavread(info, r(6), r(7));
      end
      if size(x, 2) > 1
        x = mean(x, 2);
      end
      [~, f0, voiced] = c.tracker(x, info.fs, c.opts);
      if numel(f0) ~= r(5) || numel(voiced) ~= r(5)
        error('f0_corpus: the tracker gave %d frames for samples %d-%d, which hold %d', ...
              numel(f0), r(6), r(7), r(5));
      end
      own = r(2) - r(4) + (1:r(3))';
      out.f0{i} = f0(own);
      out.voiced{i} = voiced(own);
      if c.hash(i)
        out.hash{i} = corpus_hash(info.file);
      end
    catch err
      out.error{i} = err.message;
    end_try_catch
    out.seconds(i) = toc(clock0);
  end
end
