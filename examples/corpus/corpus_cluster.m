function [sink, lost_nodes] = corpus_cluster(chunks, sink, hosts, nworkers, o)
% CORPUS_CLUSTER  The chunks run on Octave servers, results handed to
% CORPUS_COLLECT as they arrive: NWORKERS workers per node of HOSTS that
% answers (CORPUS_REACHABLE), each a connection of its own served by a
% process of its own there, run by CORPUS_POOL. LOST_NODES lists the nodes
% left out or lost: a struct array of NAME and HELD (the files it held, as
% text; 'nothing' for a node left out at the start).
  here = pwd();
  % The servers work in the client's current folder: this one, which holds
  % CORPUS_NODE and CORPUS_CHUNK, exists on every node.
  cd(fileparts(mfilename('fullpath')));
  unwind_protect
    [alive, lost_nodes] = corpus_reachable(hosts, o.connect);
    if isempty(alive)
      error('f0_corpus: no node to run on; not analysed: %s', ...
            corpus_describe(sink.files, sink.pieces, chunks, 1:numel(chunks)));
    end
    slots = repmat(alive, nworkers, 1);
    [sink, lost] = corpus_pool(chunks, sink, slots(:)', o);
    if ! isempty(lost)
      lost_nodes = [lost_nodes, lost];
    end
  unwind_protect_cleanup
    cd(here);
  end_unwind_protect
end
