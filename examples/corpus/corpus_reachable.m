function [alive, lost] = corpus_reachable(hosts, connect, quiet)
% CORPUS_REACHABLE  The nodes of HOSTS a client can connect to: names that
% resolve (getent hosts) and whose server's command port (12502) accepts a
% connection within CONNECT seconds. The parallel package crashes the
% client on a name that does not resolve, and waits minutes for a node
% that does not answer, so every name is checked before connecting. The
% others are left out with a warning (none with QUIET) and listed in LOST,
% a struct array of NAME and HELD ('nothing').
  alive = {};
  lost = struct('name', {}, 'held', {});
  for h = hosts(:)'
    name = h{1};
    why = '';
    if ! ischar(name) || isempty(regexp(name, '^[A-Za-z0-9][A-Za-z0-9.-]*$', 'once'))
      why = 'not a host name';
    elseif system(sprintf('getent hosts %s > /dev/null 2>&1', name)) ~= 0
      why = 'the name does not resolve';
    elseif system(sprintf('timeout %g bash -c ''exec 3<>/dev/tcp/%s/12502'' > /dev/null 2>&1', ...
                          connect, name)) ~= 0
      why = sprintf('no answer on port 12502 within %g s', connect);
    end
    if isempty(why)
      alive{end + 1} = name;
    else
      if nargin < 3 || ! quiet
        warning('f0_corpus:lostnode', 'f0_corpus: node %s: %s; going on without it', name, why);
      end
      lost(end + 1) = struct('name', name, 'held', 'nothing');
    end
  end
end
