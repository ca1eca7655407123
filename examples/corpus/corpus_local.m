function sink = corpus_local(chunks, sink, nworkers, o)
% CORPUS_LOCAL  The chunks run on NWORKERS processes forked from this one,
% each handed its next chunk as soon as it is done with one (a pipe each
% way), results handed to CORPUS_COLLECT as they arrive.
%   A worker that dies (killed, out of memory) or takes longer over a
%   chunk than its time limit (CORPUS_LIMIT; O.timeout) is killed and
%   replaced, and only its chunk runs again, up to O.retries times, after
%   which the chunk's files are reported failed and the rest goes on.
%   Every worker is ended when the run ends, whatever way it ends.
  n = numel(chunks);
  pending = 1:n;
  tries = zeros(1, n);
  w = struct('pid', {}, 'to', {}, 'from', {}, 'job', {}, 'since', {});
  speed = [];
  unwind_protect
    for k = 1:min(nworkers, n)
      w(k) = spawn(w);
    end
    while ! isempty(pending) || any([w.job])
      for k = find([w.job] == 0)
        if isempty(pending)
          break;
        end
        j = pending(1);
        pending(1) = [];
        w(k).job = j;
        w(k).since = time();
        fsave(w(k).to, chunks{j});
        fflush(w(k).to);
      end
      busy = find([w.job]);
      [~, ready] = select([w(busy).from], [], [], 0.2);
      lost = [];
      for k = busy(ready)
        j = w(k).job;
        try
          out = fload(w(k).from);
        catch
          lost(end + 1) = k;
          continue;
        end_try_catch
        speed(end + 1) = chunks{j}.seconds / max(time() - w(k).since, 1e-3);
        w(k).job = 0;
        sink = corpus_collect('chunk', sink, j, out);
      end
      for k = find([w.job])
        if ! any(lost == k) && time() - w(k).since > corpus_limit(o.timeout, chunks{w(k).job}.seconds, speed)
          lost(end + 1) = k;
        end
      end
      for k = lost
        j = w(k).job;
        end_worker(w(k));
        tries(j) = tries(j) + 1;
        what = corpus_describe(sink.files, sink.pieces, chunks, j);
        if tries(j) > o.retries
          warning('f0_corpus:lostworker', 'f0_corpus: a worker was lost holding %s, %d times: given up', ...
                  what, tries(j));
          sink = corpus_collect('chunk', sink, j, corpus_lost(chunks{j}, ...
                                sprintf('its worker was lost %d times', tries(j))));
        else
          warning('f0_corpus:lostworker', 'f0_corpus: a worker was lost holding %s; running it again', what);
          pending = [j, pending];
        end
        w(k) = spawn(w([1:k - 1, k + 1:end]));
      end
    end
  unwind_protect_cleanup
    for k = 1:numel(w)
      end_worker(w(k));
    end
  end_unwind_protect
end

function v = spawn(others)
  % A worker: reads a chunk, writes its result, until its pipe closes.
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
      while true
        c = fload(r1);
        if ! isstruct(c)
          break;                % the client's word to stop
        end
        fsave(w2, corpus_chunk(c));
        fflush(w2);
      end
    catch
    end_try_catch
    __internal_exit__(0);
  end
  fclose(r1);
  fclose(w2);
  v = struct('pid', pid, 'to', w1, 'from', r2, 'job', 0, 'since', 0);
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
