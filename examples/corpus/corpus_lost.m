function out = corpus_lost(c, why)
% CORPUS_LOST  What CORPUS_CHUNK would give for the chunk C had each of its
% stretches failed for the reason WHY.
  n = rows(c.rows);
  out = struct('f0', {cell(n, 1)}, 'voiced', {cell(n, 1)}, 'error', {repmat({why}, n, 1)}, ...
               'hash', {repmat({''}, n, 1)}, 'seconds', zeros(n, 1));
end
