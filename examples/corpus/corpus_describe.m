function s = corpus_describe(files, pieces, chunks, idx)
% CORPUS_DESCRIBE  The files of chunks IDX, as a reader wants them: each
% file once, in the corpus's order, with how many of its stretches were there where not all.
  p = vertcat(zeros(0, 1), cellfun(@(c) c.pieces, chunks(idx), 'UniformOutput', false){:});
  if isempty(p)
    s = 'nothing';
    return;
  end
  f = pieces(p, 1);
  [u, ~, k] = unique(f);
  held = accumarray(k(:), 1);
  names = cell(1, numel(u));
  for i = 1:numel(u)
    all = sum(pieces(:, 1) == u(i));
    if held(i) == all
      names{i} = files{u(i)};
    else
      names{i} = sprintf('%s (%d of its %d stretches)', files{u(i)}, held(i), all);
    end
  end
  s = strjoin(names, ', ');
end
