function corpus_serve(from, to)
% CORPUS_SERVE  A local worker of CORPUS_POOL, in an Octave process of its
% own: reads chunks from the FIFO FROM and writes CORPUS_CHUNK's results to
% the FIFO TO, until the client's word to stop or until the client is gone.
  if isempty(which('fload'))
    pkg('load', 'parallel');
  end
  a = fopen(from, 'r');
  b = fopen(to, 'w');
  try
    while true
      c = fload(a);
      if ! isstruct(c)
        break;
      end
      fsave(b, corpus_chunk(c));
      fflush(b);
    end
  catch
  end_try_catch
  exit(0);
end
