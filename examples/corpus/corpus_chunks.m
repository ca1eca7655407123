function chunks = corpus_chunks(info, pieces, seconds, nslots, job)
% CORPUS_CHUNKS  The stretches of a corpus gathered into chunks of work.
%   CHUNKS = CORPUS_CHUNKS(INFO, PIECES, SECONDS, NSLOTS, JOB) groups
%   consecutive stretches (rows of PIECES, see CORPUS_PLAN) into a cell
%   array of chunks, each what one call to a worker gets: the stretches'
%   rows and their files' INFO, and JOB's fields (opts, tracker, paths:
%   the options, the tracker's handle, the folders a worker puts on its
%   path), nothing of the audio itself. Where JOB.hash is true, the first
%   stretch of each file also gets the file's content hash computed (the
%   chunk's hash, one flag per stretch).
%   With SECONDS a number, chunks hold about that many seconds of audio.
%   With SECONDS empty their size falls as the work left does: about a
%   third of the audio left per worker slot (NSLOTS), from at most 300 s
%   down to a single stretch, so the first calls are large and cheap and
%   the last small, and the workers run out of work together.
  fs = [info(pieces(:, 1)).fs]';
  dur = (pieces(:, 7) - pieces(:, 6) + 1) ./ fs;
  left = sum(dur);
  [~, firsts] = unique(pieces(:, 1), 'first');
  hashed = false(rows(pieces), 1);
  hashed(firsts) = job.hash;
  chunks = {};
  first = 1;
  acc = 0;
  target = size_for(seconds, left, nslots);
  for p = 1:rows(pieces)
    acc = acc + dur(p);
    if acc >= target || p == rows(pieces)
      sel = (first:p)';
      c = job;
      c.pieces = sel;
      c.rows = pieces(sel, :);
      c.info = info(pieces(sel, 1));
      c.hash = hashed(sel);
      c.seconds = acc;
      % About what the chunk takes in FSAVE's format.
      c.bytes = 2000 + sum(700 + cellfun(@numel, {c.info.file}));
      chunks{end + 1} = c;
      left = left - acc;
      first = p + 1;
      acc = 0;
      target = size_for(seconds, left, nslots);
    end
  end
end

function s = size_for(seconds, left, nslots)
  if isempty(seconds)
    s = min(300, left / (3 * nslots));
  else
    s = seconds;
  end
end
