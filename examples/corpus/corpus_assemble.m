function res = corpus_assemble(files, fs, pieces, chunks, out)
% CORPUS_ASSEMBLE  The chunks' results put back together, file by file.
%   RES = CORPUS_ASSEMBLE(FILES, FS, PIECES, CHUNKS, OUT) joins the tracks
%   of the stretches (OUT{j} of CHUNKS{j}, see CORPUS_CHUNK) of each file
%   in order, and fails if any stretch came back with other than its
%   planned number of frames. A frame's time is F0_TRACK's centre of the
%   frame's samples counted from the file's first sample, (start - 1 +
%   (span - 1) / 2) / fs, the same bits as F0_WAV gives for the whole file.
  nf = numel(files);
  res = struct('file', files(:)', 'fs', num2cell(fs(:)'), 't', [], 'f0', [], ...
               'voiced', [], 'start', [], 'stretch', [], 'stretches', []);
  parts = cell(rows(pieces), 3);
  if numel(out) ~= numel(chunks)
    error('f0_corpus: %d chunks sent, %d results came back', numel(chunks), numel(out));
  end
  for j = 1:numel(chunks)
    c = chunks{j};
    for i = 1:numel(c.pieces)
      p = c.pieces(i);
      parts(p, :) = {out{j}.t{i}, out{j}.f0{i}, out{j}.voiced{i}};
      n = numel(out{j}.t{i});
      if n ~= pieces(p, 5) || numel(out{j}.f0{i}) ~= n || numel(out{j}.voiced{i}) ~= n
        error('f0_corpus: %s, samples %d-%d: %d frames planned, %d came back', ...
              files{pieces(p, 1)}, pieces(p, 2), pieces(p, 3), pieces(p, 5), n);
      end
    end
  end
  for f = 1:nf
    sel = find(pieces(:, 1) == f);
    [hop, span] = f0_framing(fs(f), chunks{1}.opts);
    t = cell(numel(sel), 1);
    stretch = t;
    start = t;
    for s = 1:numel(sel)
      p = sel(s);
      k = (pieces(p, 4):pieces(p, 4) + pieces(p, 5) - 1)';
      start{s} = (k - 1) * hop + 1;
      t{s} = ((k - 1) * hop + (span - 1) / 2) / fs(f);
      stretch{s} = s * ones(pieces(p, 5), 1);
    end
    res(f).t = vertcat(zeros(0, 1), t{:});
    res(f).f0 = vertcat(zeros(0, 1), parts{sel, 2});
    res(f).voiced = vertcat(false(0, 1), parts{sel, 3});
    res(f).start = vertcat(zeros(0, 1), start{:});
    res(f).stretch = vertcat(zeros(0, 1), stretch{:});
    res(f).stretches = pieces(sel, 2:3);
  end
end
