function [sink, lost_nodes] = corpus_cluster(chunks, sink, hosts, nworkers, o)
% CORPUS_CLUSTER  The chunks run on Octave servers, results handed to
% CORPUS_COLLECT as they arrive.
%   Each node of HOSTS gets NWORKERS connections of its own, each served by
%   a process of its own there, and each connection one chunk after
%   another (the next one sent before the last is back while there is
%   enough work left, so no worker waits for the network): every worker of
%   every node is busy until the work runs out, and one that dies costs
%   only the chunks it held. Before connecting, each name must resolve
%   (getent hosts) and the node's command port must answer within
%   O.connect seconds; otherwise the node is left out with a warning.
%   A connection that fails, or holds a chunk longer than its limit
%   (CORPUS_LIMIT with the node's measured speed; O.timeout), is closed
%   and its chunks go to the others, each up to O.retries times, after
%   which the chunk's files are reported failed. A node all of whose
%   connections are lost is named in a warning with the files it held.
%   With no connection left and work to do it fails with an error naming
%   every file not analysed.
%   LOST_NODES lists the nodes lost: a struct array of NAME and HELD (the
%   files it held, as text; 'nothing' for a node left out at the start).
  here = pwd();
  % The servers work in the client's current folder: this one, which holds
  % CORPUS_NODE and CORPUS_CHUNK, exists on every node.
  cd(fileparts(mfilename('fullpath')));
  slots = struct('host', {}, 'node', {}, 'conn', {}, 'queue', {}, 'since', {});
  unwind_protect
    [alive, lost_nodes] = reachable(hosts(:)', o.connect);
    for k = 1:numel(alive)
      for w = 1:nworkers
        try
          c = pconnect(alive(k), struct('use_tls', false));
        catch err
          warning('f0_corpus:lostnode', 'f0_corpus: node %s: connection %d failed (%s)', ...
                  alive{k}, w, err.message);
          continue;
        end_try_catch
        slots(end + 1) = struct('host', alive{k}, 'node', k, 'conn', c, 'queue', [], 'since', 0);
      end
    end
    [sink, lost_nodes] = run_all(chunks, sink, slots, alive, lost_nodes, o);
  unwind_protect_cleanup
    cd(here);
  end_unwind_protect
end

function [alive, lost] = reachable(hosts, connect)
  % Names that resolve and nodes whose command port answers in time: the
  % parallel package crashes the client on a name that does not resolve,
  % and waits minutes for a node that does not answer.
  alive = {};
  lost = struct('name', {}, 'held', {});
  for h = hosts
    name = h{1};
    why = '';
    if isempty(regexp(name, '^[A-Za-z0-9][A-Za-z0-9.-]*$', 'once'))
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
      warning('f0_corpus:lostnode', 'f0_corpus: node %s: %s; going on without it', name, why);
      lost(end + 1) = struct('name', name, 'held', 'nothing');
    end
  end
end

function [sink, lost_nodes] = run_all(chunks, sink, slots, nodes, lost_nodes, o)
  n = numel(chunks);
  pending = 1:n;
  tries = zeros(1, n);
  speed = cell(1, numel(nodes));
  held = cell(1, numel(nodes));
  cmd = ['__corpus_c__ = precv (sockets(1)); psend (corpus_node (__corpus_c__), sockets(1)); ' ...
         'clear __corpus_c__;'];
  unwind_protect
    while ! isempty(pending) || ! all(cellfun(@isempty, {slots.queue}))
      if isempty(slots)
        error('f0_corpus: no node to run on; not analysed: %s', ...
              corpus_describe(sink.files, sink.pieces, chunks, pending));
      end
      lost = [];
      % Sends: a second chunk queued behind the running one while there is
      % more work left than connections.
      for k = 1:numel(slots)
        depth = 1 + (numel(pending) > numel(slots));
        while numel(slots(k).queue) < depth && ! isempty(pending) && ! any(lost == k)
          j = pending(1);
          try
            reval(cmd, slots(k).conn(2));
            psend(chunks{j}, slots(k).conn(2));
          catch
            lost(end + 1) = k;
          end_try_catch
          pending(1) = [];
          if isempty(slots(k).queue)
            slots(k).since = time();
          end
          slots(k).queue(end + 1) = j;
        end
      end
      got = false;
      for k = 1:numel(slots)
        if isempty(slots(k).queue) || any(lost == k)
          continue;
        end
        try
          ready = ! isempty(select_sockets(slots(k).conn(2:end), 0));
          if ready
            out = precv(slots(k).conn(2));
          end
        catch
          lost(end + 1) = k;
          continue;
        end_try_catch
        if ready
          got = true;
          j = slots(k).queue(1);
          slots(k).queue(1) = [];
          speed{slots(k).node}(end + 1) = chunks{j}.seconds / max(time() - slots(k).since, 1e-3);
          slots(k).since = time();
          sink = corpus_collect('chunk', sink, j, out);
        elseif time() - slots(k).since > corpus_limit(o.timeout, chunks{slots(k).queue(1)}.seconds, ...
                                                     speed{slots(k).node})
          lost(end + 1) = k;
        end
      end
      for k = unique(lost)
        s = slots(k);
        try
          sclose(s.conn);
        catch
        end_try_catch
        held{s.node} = [held{s.node}, s.queue];
        keep = ! cellfun(@isempty, {slots.host});
        keep(k) = false;
        others = [slots(keep).node];
        what = corpus_describe(sink.files, sink.pieces, chunks, s.queue);
        if ! any(others == s.node)
          warning('f0_corpus:lostnode', 'f0_corpus: node %s was lost holding %s', s.host, ...
                  corpus_describe(sink.files, sink.pieces, chunks, held{s.node}));
          lost_nodes(end + 1) = struct('name', s.host, ...
                                       'held', corpus_describe(sink.files, sink.pieces, chunks, held{s.node}));
        elseif ! isempty(s.queue)
          warning('f0_corpus:lostworker', 'f0_corpus: a worker on node %s was lost holding %s', ...
                  s.host, what);
        end
        for j = s.queue
          tries(j) = tries(j) + 1;
          if tries(j) > o.retries
            sink = corpus_collect('chunk', sink, j, corpus_lost(chunks{j}, ...
                                  sprintf('lost with node %s (%d times)', s.host, tries(j))));
          else
            pending = [j, pending];
          end
        end
        slots(k).queue = [];
        slots(k).host = '';
      end
      slots = slots(! cellfun(@isempty, {slots.host}));
      if ! got
        pause(0.005);
      end
    end
  unwind_protect_cleanup
    for k = 1:numel(slots)
      try
        sclose(slots(k).conn);
      catch
      end_try_catch
    end
  end_unwind_protect
end
