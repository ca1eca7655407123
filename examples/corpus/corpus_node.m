function out = corpus_node(c)
% CORPUS_NODE  What a server runs per call: CORPUS_CHUNK on the chunk C,
% with any failure of the chunk as a whole given back as the failure of
% each of its stretches, so the client always gets an answer.
  try
    out = corpus_chunk(c);
  catch err
    out = corpus_lost(c, err.message);
  end_try_catch
end
