function [named, lost] = corpus_resolve(hosts)
% CORPUS_RESOLVE  The nodes of HOSTS whose names are host names that
% resolve (getent hosts). The parallel package crashes the client on a
% name that does not resolve, so every name is checked before connecting.
% The others are left out with a warning and listed in LOST, a struct
% array of NAME and HELD ('nothing'). Whether a node answers is found by
% connecting, in a time limit (CORPUS_POOL).
  named = {};
  lost = struct('name', {}, 'held', {});
  for h = hosts(:)'
    name = h{1};
    why = '';
    if ! ischar(name) || isempty(regexp(name, '^[A-Za-z0-9][A-Za-z0-9.-]*$', 'once'))
      why = 'not a host name';
    elseif system(sprintf('getent hosts %s > /dev/null 2>&1', name)) ~= 0
      why = 'the name does not resolve';
    end
    if isempty(why)
      named{end + 1} = name;
    else
      warning('f0_corpus:lostnode', 'f0_corpus: node %s: %s; going on without it', name, why);
      lost(end + 1) = struct('name', name, 'held', 'nothing');
    end
  end
end
