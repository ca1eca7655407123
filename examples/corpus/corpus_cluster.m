function [pool, lost_nodes] = corpus_cluster(hosts, nworkers, o)
% CORPUS_CLUSTER  Workers on Octave servers for CORPUS_POOL: NWORKERS per
% node of HOSTS whose name resolves (CORPUS_RESOLVE), each a connection of
% its own served by a process of its own there. POOL is CORPUS_POOL's,
% started: its connections are being made (a node that does not answer
% is left out during the run). LOST_NODES lists the nodes left out: a
% struct array of NAME and HELD ('nothing').
  [named, lost_nodes] = corpus_resolve(hosts);
  slots = repmat(named, nworkers, 1);
  pool = corpus_pool('start', slots(:)', o);
end
