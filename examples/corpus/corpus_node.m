function out = corpus_node(chunks, nworkers)
% CORPUS_NODE  What one server of a cluster runs per call: the chunks
% CHUNKS (a cell array, see CORPUS_CHUNKS) on NWORKERS processes of its
% own, results in order (a cell array of CORPUS_CHUNK's results).
  persistent warm
  if nworkers > 1 && numel(chunks) > 1
    % The server keeps this process from call to call; its workers are
    % forked afresh for each call and find everything loaded.
    if isempty(warm)
      corpus_warm(chunks{1});
      warm = true;
    end
    out = parcellfun(nworkers, @corpus_chunk, chunks, 'UniformOutput', false, ...
                     'VerboseLevel', 0);
  else
    out = cellfun(@corpus_chunk, chunks, 'UniformOutput', false);
  end
end
