function [out, lost_nodes] = corpus_cluster(chunks, files, pieces, hosts, nworkers, retries, timeout, verbose)
% CORPUS_CLUSTER  The chunks run on Octave servers, results in order.
%   OUT = CORPUS_CLUSTER(CHUNKS, FILES, PIECES, HOSTS, NWORKERS, RETRIES,
%   TIMEOUT, VERBOSE) hands each idle node of HOSTS its next NWORKERS
%   chunks (one remote call, run there by CORPUS_NODE on NWORKERS
%   processes) until every chunk is done, so the calls are few and large.
%   A node that fails, or holds a call longer than TIMEOUT seconds, is
%   lost: the parallel package then closes the whole network, so the
%   results still out on every node are lost with it. The lost node is
%   named with the files and stretches it held in a warning, the run
%   connects again to the nodes left and goes on with every chunk not yet
%   back (at most RETRIES times); with no node or retry left it fails with
%   an error naming the node and what it held, and every file and stretch
%   not analysed. LOST_NODES lists the nodes lost on the way: a struct
%   array of NAME and HELD (the files and stretches it held, as text).
  here = pwd();
  % The servers work in the client's current folder: this one, which holds
  % CORPUS_NODE and CORPUS_CHUNK, exists on every node.
  cd(fileparts(mfilename('fullpath')));
  unwind_protect
    [out, lost_nodes] = run_all(chunks, files, pieces, hosts, nworkers, retries, timeout, verbose);
  unwind_protect_cleanup
    cd(here);
  end_unwind_protect
end

function [out, lost_nodes] = run_all(chunks, files, pieces, hosts, nworkers, retries, timeout, verbose)
  n = numel(chunks);
  lost_nodes = struct('name', {}, 'held', {});
  out = cell(1, n);
  done = false(1, n);
  alive = hosts(:)';
  while ! all(done)
    [conns, alive, refused] = connect(alive, files, pieces, chunks, done);
    lost_nodes = [lost_nodes, refused];
    [out, done, lost, held] = dispatch(conns, alive, chunks, out, done, nworkers, timeout);
    if isempty(lost)
      break;
    end
    try
      sclose(conns);
    catch
      % Already closed by the package when it met the failure.
    end_try_catch
    alive(strcmp(alive, lost)) = [];
    lost_nodes(end + 1) = struct('name', lost, 'held', describe(files, pieces, chunks, held));
    if retries <= 0 || isempty(alive)
      error('f0_corpus: node %s was lost holding %s; not analysed: %s', lost, ...
            describe(files, pieces, chunks, held), ...
            describe(files, pieces, chunks, find(! done)));
    end
    retries = retries - 1;
    warning('f0_corpus:lostnode', ...
            'f0_corpus: node %s was lost holding %s; running every chunk not back on %s', ...
            lost, describe(files, pieces, chunks, held), strjoin(alive, ', '));
  end
  if verbose
    printf('f0_corpus: %d chunks done on %s\n', n, strjoin(alive, ', '));
  end
end

function [conns, alive, refused] = connect(alive, files, pieces, chunks, done)
  % A node whose server does not answer is left out; none left is an error.
  refused = struct('name', {}, 'held', {});
  while true
    if isempty(alive)
      error('f0_corpus: no node to run on; not analysed: %s', ...
            describe(files, pieces, chunks, find(! done)));
    end
    try
      conns = pconnect(alive, struct('use_tls', false));
      return;
    catch err
      % "Unable to connect to NAME": the name whole, as node1 is not node10.
      name = regexp(err.message, 'connect to (\S+)', 'tokens', 'once');
      bad = [];
      if ! isempty(name)
        bad = find(strcmp(alive, name{1}), 1);
      end
      if isempty(bad)
        rethrow(err);
      end
      warning('f0_corpus:lostnode', 'f0_corpus: node %s does not answer (%s); going on without it', ...
              alive{bad}, err.message);
      refused(end + 1) = struct('name', alive{bad}, 'held', 'nothing');
      alive(bad) = [];
    end_try_catch
  end
end

function [out, done, lost, held] = dispatch(conns, alive, chunks, out, done, nworkers, timeout)
  % conns(1) is this machine; conns(k + 1) is alive{k}.
  nodes = numel(alive);
  busy = cell(1, nodes);
  since = zeros(1, nodes);
  pending = find(! done);
  lost = '';
  held = [];
  while ! isempty(pending) || any(! cellfun(@isempty, busy))
    for k = find(cellfun(@isempty, busy))
      if isempty(pending)
        break;
      end
      take = pending(1:min(nworkers, end));
      pending(1:numel(take)) = [];
      try
        rfeval(@corpus_node, chunks(take), nworkers, 1, [], conns(k + 1));
      catch err
        [lost, held] = failed(err, alive, busy, k, take);
        return;
      end_try_catch
      busy{k} = take;
      since(k) = time();
    end
    try
      ready = select_sockets(conns(2:end), 1);
    catch err
      [lost, held] = failed(err, alive, busy, [], []);
      return;
    end_try_catch
    for k = ready(:)'
      try
        r = precv(conns(k + 1));
      catch err
        [lost, held] = failed(err, alive, busy, k, []);
        return;
      end_try_catch
      out(busy{k}) = r{1};
      done(busy{k}) = true;
      busy{k} = [];
    end
    late = find(! cellfun(@isempty, busy) & time() - since > timeout, 1);
    if ! isempty(late)
      lost = alive{late};
      held = busy{late};
      return;
    end
  end
end

function [lost, held] = failed(err, alive, busy, k, take)
  % The node a failure names (the package numbers the servers from 1 in
  % the order given), else the node of the call that failed.
  tok = regexp(err.message, 'server with index (\d+)', 'tokens', 'once');
  if ! isempty(tok)
    k = str2double(tok{1});
  end
  if isempty(k) || k < 1 || k > numel(alive)
    rethrow(err);
  end
  lost = alive{k};
  held = [busy{k}, take];
end

function s = describe(files, pieces, chunks, idx)
  % The files and stretches of chunks IDX, as a reader finds them.
  names = {};
  for j = idx(:)'
    for p = chunks{j}.pieces(:)'
      f = files{pieces(p, 1)};
      if pieces(p, 6)
        names{end + 1} = f;
      else
        names{end + 1} = sprintf('%s samples %d-%d', f, pieces(p, 2), pieces(p, 3));
      end
    end
  end
  if isempty(names)
    s = 'nothing';
  else
    s = strjoin(names, ', ');
  end
end
