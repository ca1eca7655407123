function chunks = corpus_chunks(files, fs, pieces, opts, seconds, nslots, paths, bounds)
% CORPUS_CHUNKS  The stretches of a corpus gathered into chunks of work.
%   CHUNKS = CORPUS_CHUNKS(FILES, FS, PIECES, OPTS, SECONDS, NSLOTS, PATHS,
%   BOUNDS) groups consecutive stretches (rows of PIECES, see CORPUS_PLAN)
%   into a cell array of chunks of about SECONDS of audio each; with SECONDS
%   empty, the audio is shared into about 4 chunks per worker slot
%   (NSLOTS), each of BOUNDS(1) to BOUNDS(2) seconds (default [60 300]):
%   enough chunks to even out the load, large enough that a call's cost
%   stays small beside its work. A minute of speech takes some 0.2 s; a
%   local worker costs a few ms per chunk, a call to a server some 0.1 s
%   and its fresh workers as much again, hence larger chunks there. A chunk is what a worker gets:
%   the files, sample ranges and options of its stretches and the folders
%   to put on its path (PATHS), nothing of the audio itself.
  dur = (pieces(:, 3) - pieces(:, 2) + 1) ./ fs(pieces(:, 1))';
  if nargin < 8
    bounds = [60 300];
  end
  if isempty(seconds)
    seconds = min(bounds(2), max(bounds(1), sum(dur) / (4 * nslots)));
  end
  chunks = {};
  first = 1;
  acc = 0;
  for p = 1:rows(pieces)
    acc = acc + dur(p);
    if acc >= seconds || p == rows(pieces)
      rowsel = first:p;
      c.pieces = rowsel(:);
      c.files = files(pieces(rowsel, 1));
      c.ranges = pieces(rowsel, 2:3);
      c.whole = pieces(rowsel, 6) == 1;
      c.opts = opts;
      c.paths = paths;
      chunks{end + 1} = c;
      first = p + 1;
      acc = 0;
    end
  end
end
