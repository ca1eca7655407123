function s = corpus_spin(n)
% CORPUS_SPIN  N additions in a loop: work that touches no memory, for
% bench/corpus_scaling.m's measure of what the machine's free cores give.
  s = 0;
  for i = 1:n
    s = s + i;
  end
end
