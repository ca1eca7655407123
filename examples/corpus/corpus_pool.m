function varargout = corpus_pool(what, varargin)
% CORPUS_POOL  Chunks run on worker processes, each handed its next chunk
% as soon as it is done with one, results handed to CORPUS_COLLECT as they
% arrive.
%   POOL = CORPUS_POOL('start', HOSTS, O) starts the workers, so that they
%   start up (and connect) while the client plans the run;
%   [SINK, LOST_NODES] = CORPUS_POOL('run', POOL, CHUNKS, SINK, O) runs the
%   chunks on them and ends them, whatever way the run ends;
%   CORPUS_POOL('end', POOL) ends workers that are given no run.
%   HOSTS has one entry per worker: '' for a worker that analyses chunks
%   itself (CORPUS_SERVE: a fresh Octave, which forked copies of this one
%   ran 10 % slower beside each other than on their own, fed through two
%   FIFOs), a node's name for a forked relay that hands them to its own
%   connection to the Octave server there (CORPUS_NODE runs them).
%   Each has a second chunk queued while there is more work than workers,
%   so no worker waits for this process or for the network. A relay owns
%   its connection, so a connection that hangs, even halfway through a
%   result, costs only that process, which is killed.
%   Client and worker take turns on each pair of streams: the worker
%   writes a result only once it has this process's answer to the one
%   before (the chunks it gets next, maybe none), and this process answers
%   each result once, at once while the worker holds chunks, else when
%   there is work for it or at the end (a relay's first word, that its
%   connection is made, counts as a result). So no stream ever holds two
%   messages: a stream's reading buffers what the pipe holds, and SELECT,
%   which sees only the pipe, would miss a second one read with the first.
%   A worker that dies (killed, out of memory, its connection broken) or
%   holds a chunk longer than its limit (CORPUS_LIMIT with the speed
%   measured on that node or here; O.timeout) is killed, and only its
%   chunks run again, each up to O.retries times, after which the chunk's
%   files are reported failed and the rest goes on. A local worker is
%   replaced; a relay whose connection broke is replaced, at most
%   O.retries times per node. A relay whose connection is refused or not
%   made within O.connect seconds is lost too (no test connection first:
%   a server given one just before others was seen to hold them for
%   seconds). A node left with no worker is lost: a warning names it with
%   the files it held (LOST_NODES, a struct array of NAME and HELD,
%   'nothing' for a node never reached). With no worker left
%   and work to do it fails with an error naming every file not analysed.
  switch what
    case 'start'
      varargout{1} = start(varargin{:});
    case 'run'
      [varargout{1:2}] = run(varargin{:});
    case 'end'
      finish(varargin{1}.w, varargin{1}.fifos, varargin{1}.connect);
  end
end

function pool = start(hosts, o)
  pool.nodes = unique(hosts);
  pool.fifos = tempname();
  mkdir(pool.fifos);
  w = struct('pid', {}, 'to', {}, 'from', {}, 'host', {}, 'node', {}, 'queue', {}, 'since', {}, ...
             'fifos', {}, 'answer', {}, 'hello', {});
  % One node's connections are made one after another (LATER, the rest,
  % each started when the one before is made): a server given several at
  % once was seen to hold some of them for seconds.
  pool.later = {};
  pool.connect = o.connect;
  try
    for k = 1:numel(hosts)
      if ! isempty(hosts{k}) && any(strcmp({w.host}, hosts{k}))
        pool.later{end + 1} = hosts{k};
      else
        w(end + 1) = spawn(w, hosts{k}, find(strcmp(pool.nodes, hosts{k})), pool.fifos);
      end
    end
  catch err
    finish(w, pool.fifos, o.connect);
    rethrow(err);
  end_try_catch
  pool.w = w;
end

function [sink, lost_nodes] = run(pool, chunks, sink, o)
  n = numel(chunks);
  pending = 1:n;
  tries = zeros(1, n);
  w = pool.w;
  fifos = pool.fifos;
  later = pool.later;
  speed = cell(1, numel(pool.nodes));
  held = cell(1, numel(pool.nodes));
  renewed = zeros(1, numel(pool.nodes));
  lost_nodes = struct('name', {}, 'held', {});
  unwind_protect
    while ! isempty(pending) || ! all(cellfun(@isempty, {w.queue}))
      if isempty(w)
        error('f0_corpus: no node to run on; not analysed: %s', ...
              corpus_describe(sink.files, sink.pieces, chunks, pending));
      end
      lost = [];
      why = {};
      for k = 1:numel(w)
        if ! w(k).answer
          continue;
        end
        % A second chunk queued behind the first while there is more work
        % than workers, so no worker waits for this process. A local
        % worker reads what comes while it works only once done, so that
        % must fit in the pipe's buffer (64 KiB) or this process would wait.
        depth = 1 + (numel(pending) > numel(w));
        send = [];
        bytes = 0;
        while numel(w(k).queue) + numel(send) < depth && ! isempty(pending)
          bytes = bytes + chunks{pending(1)}.bytes;
          if ! isempty(w(k).queue) && isempty(w(k).host) && bytes > 32768
            break;
          end
          send(end + 1) = pending(1);
          pending(1) = [];
        end
        % A worker with nothing in hand waits for work: the answer waits
        % with it.
        if isempty(send) && isempty(w(k).queue)
          continue;
        end
        if isempty(w(k).queue)
          w(k).since = time();
        end
        w(k).queue = [w(k).queue, send];
        w(k).answer = false;
        try
          fsave(w(k).to, chunks(send));
          fflush(w(k).to);
        catch
          lost(end + 1) = k;
          why{end + 1} = 'died';
        end_try_catch
      end
      busy = setdiff(find(! cellfun(@isempty, {w.queue}) | ! [w.hello]), lost);
      % Back at the first result; the package's select counts its time
      % limit in whole seconds.
      [~, ready] = select([w(busy).from], [], [], 1);
      for k = busy(ready)
        try
          out = fload(w(k).from);
        catch
          lost(end + 1) = k;
          why{end + 1} = merge(w(k).hello, 'died', 'could not connect');
          continue;
        end_try_catch
        if ! w(k).hello
          % A relay's first word: connected, ready for chunks; the node's
          % next connection can be made.
          w(k).hello = true;
          w(k).answer = true;
          at = find(strcmp(later, w(k).host), 1);
          if ! isempty(at)
            later(at) = [];
            w(end + 1) = spawn(w, w(k).host, w(k).node, fifos);
          end
          continue;
        end
        j = w(k).queue(1);
        w(k).queue(1) = [];
        w(k).answer = true;
        speed{w(k).node}(end + 1) = chunks{j}.seconds / max(time() - w(k).since, 1e-3);
        w(k).since = time();
        sink = corpus_collect('chunk', sink, j, out);
      end
      for k = setdiff(busy, lost)
        if ! w(k).hello
          if time() - w(k).since > o.connect
            lost(end + 1) = k;
            why{end + 1} = sprintf('did not connect within %g s', o.connect);
          end
          continue;
        end
        if isempty(w(k).queue)
          continue;
        end
        if isempty(w(k).host) && waitpid(w(k).pid, WNOHANG()) > 0
          w(k).pid = 0;         % gone; its FIFO never ends, as this process holds it
          lost(end + 1) = k;
          why{end + 1} = 'died';
          continue;
        end
        limit = corpus_limit(o.timeout, chunks{w(k).queue(1)}.seconds, speed{w(k).node});
        if time() - w(k).since > limit
          lost(end + 1) = k;
          why{end + 1} = 'timed out';
        end
      end
      gone = false(1, numel(w));
      for i = 1:numel(lost)
        k = lost(i);
        v = w(k);
        end_worker(v);
        gone(k) = true;
        what = corpus_describe(sink.files, sink.pieces, chunks, v.queue);
        for j = v.queue
          tries(j) = tries(j) + 1;
          if tries(j) > o.retries
            where = 'here';
            if ! isempty(v.host)
              where = ['on node ' v.host];
            end
            sink = corpus_collect('chunk', sink, j, corpus_lost(chunks{j}, ...
                                  sprintf('lost with its worker %s (%d times)', where, tries(j))));
          else
            pending = [j, pending];
          end
        end
        if isempty(v.host)
          warning('f0_corpus:lostworker', 'f0_corpus: a worker %s holding %s; running it again', ...
                  why{i}, what);
          w(k) = spawn(w(! gone), '', v.node, fifos);
          gone(k) = false;
          continue;
        end
        held{v.node} = [held{v.node}, v.queue];
        if ! v.hello
          later(strcmp(later, v.host)) = [];  % a node not reached: no more tries
        end
        if ! isempty(v.queue)
          what = [' holding ' what];
        else
          what = '';
        end
        % A connection that broke is made again, as the node may be there
        % still (a worker killed there); one that timed out is not (a
        % stopped node accepts connections), nor one that could not be made.
        if strcmp(why{i}, 'died') && renewed(v.node) < o.retries
          renewed(v.node) = renewed(v.node) + 1;
          warning('f0_corpus:lostworker', 'f0_corpus: a worker on node %s %s%s; connecting again', ...
                  v.host, why{i}, what);
          w(k) = spawn(w(! gone), v.host, v.node, fifos);
          gone(k) = false;
        elseif any(! gone & [w.node] == v.node)
          warning('f0_corpus:lostworker', 'f0_corpus: a worker on node %s %s%s', v.host, why{i}, what);
        elseif isempty(held{v.node})
          warning('f0_corpus:lostnode', 'f0_corpus: node %s %s; going on without it', v.host, why{i});
          lost_nodes(end + 1) = struct('name', v.host, 'held', 'nothing');
        else
          all_held = corpus_describe(sink.files, sink.pieces, chunks, held{v.node});
          warning('f0_corpus:lostnode', 'f0_corpus: node %s %s, lost holding %s', ...
                  v.host, why{i}, all_held);
          lost_nodes(end + 1) = struct('name', v.host, 'held', all_held);
        end
      end
      w = w(! gone);
    end
  unwind_protect_cleanup
    finish(w, fifos, o.connect);
  end_unwind_protect
end

function finish(w, fifos, connect)
  % A relay still connecting is let finish (in the connection's time
  % limit) and then stopped: one killed while connecting left the
  % server's processes for that connection behind.
  for k = find(! [w.hello])
    t0 = time();
    while time() - t0 < connect
      if select(w(k).from, [], [], 1) > 0
        try
          fload(w(k).from);
        catch
        end_try_catch
        break;
      end
    end
  end
  for k = 1:numel(w)
    end_worker(w(k));
  end
  confirm_recursive_rmdir(false, 'local');
  rmdir(fifos, 's');
end

function v = spawn(others, host, node, fifos)
  if isempty(host)
    v = spawn_octave(others, node, fifos);
    return;
  end
  % A relay: reads a chunk, writes its result, until its pipe closes.
  [r1, w1] = pipe();
  [r2, w2] = pipe();
  pid = fork();
  if pid == 0
    % Only its own ends stay open here, so that each worker sees its pipe
    % close when the client goes.
    for o = others(:)'
      fclose(o.to);
      fclose(o.from);
    end
    fclose(w1);
    fclose(r2);
    try
      % The server works in the client's folder at connecting: this one,
      % which holds CORPUS_NODE and CORPUS_CHUNK, exists on every node.
      cd(fileparts(mfilename('fullpath')));
      relay(host, r1, w2);
    catch err
      % Why the connection ended, for the client's log; the client sees
      % the relay gone and runs its chunks elsewhere.
      fprintf(stderr, 'f0_corpus: the worker for node %s stopped: %s\n', host, err.message);
    end_try_catch
    __internal_exit__(0);
  end
  fclose(r1);
  fclose(w2);
  v = struct('pid', pid, 'to', w1, 'from', r2, 'host', host, 'node', node, 'queue', [], ...
             'since', time(), 'fifos', '', 'answer', false, 'hello', false);
end

function v = spawn_octave(others, node, fifos)
  % A local worker: Octave started afresh (forked, then replaced), fed
  % through two FIFOs. This process holds each FIFO open both ways, so its
  % opens never wait; the worker sees the client gone as the end of its
  % input, and a worker gone is seen by WAITPID.
  persistent n
  if isempty(n)
    n = 0;
  end
  n = n + 1;
  base = fullfile(fifos, sprintf('w%d', n));
  mkfifo([base '.in'], 600);
  mkfifo([base '.out'], 600);
  to = fopen([base '.in'], 'r+');
  from = fopen([base '.out'], 'r+');
  octave = fullfile(OCTAVE_HOME(), 'bin', 'octave-cli');
  code = sprintf('addpath(''%s''); corpus_serve(''%s'', ''%s'');', ...
                 fileparts(mfilename('fullpath')), [base '.in'], [base '.out']);
  pid = fork();
  if pid == 0
    for o = others(:)'
      fclose(o.to);
      fclose(o.from);
    end
    fclose(to);
    fclose(from);
    exec(octave, {'--norc', '--no-history', '--quiet', '--no-window-system', '--eval', code});
    __internal_exit__(1);
  end
  v = struct('pid', pid, 'to', to, 'from', from, 'host', '', 'node', node, 'queue', [], ...
             'since', 0, 'fifos', base, 'answer', true, 'hello', true);
end

function relay(host, from, to)
  % The chunks read from FROM run on HOST's server, each result written to
  % TO in order once the client has answered the one before; what the
  % client sends comes on to the server at once, so the server has the
  % next chunk while it works on one. Only ever one stream waited on, so
  % no polling.
  % Connections made to one server at the same moment can be refused:
  % a few tries, spread out. The client bounds the time it takes: the
  % first word to it says it is made (the client's answer is the first
  % chunks).
  for attempt = 1:3
    try
      conn = pconnect({host}, struct('use_tls', false));
      break;
    catch err
      if attempt == 3
        rethrow(err);
      end
      pause(0.2 * attempt + 0.3 * rand());
    end_try_catch
  end
  unwind_protect
    fsave(to, 'connected');
    fflush(to);
    cmd = ['__corpus_c__ = precv (sockets(1)); psend (corpus_node (__corpus_c__), sockets(1)); ' ...
           'clear __corpus_c__;'];
    out = 0;
    while true
      m = fload(from);
      if ! iscell(m)
        break;
      end
      for i = 1:numel(m)
        reval(cmd, conn(2));
        psend(m{i}, conn(2));
      end
      out = out + numel(m);
      if out > 0
        fsave(to, precv(conn(2)));
        fflush(to);
        out = out - 1;
      end
    end
  unwind_protect_cleanup
    try
      sclose(conn);
    catch
    end_try_catch
  end_unwind_protect
end

function end_worker(v)
  try
    fsave(v.to, 0);
    fflush(v.to);
  catch
  end_try_catch
  try
    fclose(v.to);
    fclose(v.from);
  catch
  end_try_catch
  if ! isempty(v.fifos)
    delete([v.fifos '.in'], [v.fifos '.out']);
  end
  if v.pid == 0
    return;
  end
  % One that does not stop at once is killed.
  for t = 1:20
    if waitpid(v.pid, WNOHANG()) ~= 0
      return;
    end
    pause(0.005);
  end
  kill(v.pid, 9);
  waitpid(v.pid);
end
