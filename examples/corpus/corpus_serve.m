function corpus_serve(from, to)
% CORPUS_SERVE  A local worker of CORPUS_POOL, in an Octave process of its
% own: reads chunks from the FIFO FROM and writes CORPUS_CHUNK's results to
% the FIFO TO, until the client's word to stop or until the client is gone.
%   Each message from the client is a cell array of chunks (maybe none),
%   the answer to the worker's last result; anything else is the word to
%   stop. A result is written only once the answer to the one before has
%   been read, so the client never finds two in the FIFO (CORPUS_POOL says
%   why); with a chunk in hand the worker reads the answer once that chunk
%   is done, so it never waits for the client while it has work.
  if isempty(which('fload'))
    pkg('load', 'parallel');
  end
  a = fopen(from, 'r');
  b = fopen(to, 'w');
  try
    serve(a, b);
  catch
  end_try_catch
  exit(0);
end

function serve(a, b)
  queue = {};
  m = fload(a);
  while iscell(m)
    queue = [queue, m(:)'];
    if ! isempty(queue)
      out = corpus_chunk(queue{1});
      queue(1) = [];
      fsave(b, out);
      fflush(b);
      while ! isempty(queue)
        out = corpus_chunk(queue{1});
        queue(1) = [];
        m = fload(a);
        if ! iscell(m)
          return;
        end
        queue = [queue, m(:)'];
        fsave(b, out);
        fflush(b);
      end
    end
    m = fload(a);
  end
end
