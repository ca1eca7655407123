## lowspot in Octave: a new row of 1-based indices; exactly one output.

%!shared X
%! X = [4 2 3 1 5 1 6];

%!test  # the worked rows of tests/facts/lowspot.cpp, to the bit
%! check_worked('lowspot');

%!test  # every refusal: no output and two outputs fail
%! I = 3 * ones(1, 7);
%! cases = {
%!   1, {X},                  'LOWSPOT requires two input arguments'
%!   0, {X, I, I},            'LOWSPOT requires two input arguments'
%!   0, {X, I},               'LOWSPOT requires one output argument'
%!   2, {X, I},               'LOWSPOT requires one output argument'
%!   1, {[X; X], [I; I]},     'LOWSPOT X should be row vector'
%!   1, {5, 3},               'LOWSPOT X should be row vector'
%!   1, {X', I'},             'LOWSPOT X should be row vector'
%!   1, {zeros(0, 3), I},     'LOWSPOT X should be row vector'
%!   1, {X, [I 3]},           'LOWSPOT: INTERVAL should be of same size as X'
%!   1, {X, I'},              'LOWSPOT: INTERVAL should be of same size as X'
%!   1, {X', complex(I')},    'LOWSPOT X should be matrix of doubles'
%! };
%! kinds = bad_kinds(X);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {1, {kinds{k}, I}, 'LOWSPOT: X should be matrix of doubles'};
%!   cases(end + 1, :) = {1, {X, kinds{k}}, 'LOWSPOT X should be matrix of doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('lowspot', cases{i, 1}, cases{i, 2}, cases{i, 3});
%! end

%!error <^lowspot: LOWSPOT requires one output argument$> lowspot([1 2], [1 1])
%!error <^lowspot: LOWSPOT requires two input arguments$> [a, b] = lowspot(1, 2, 3)
%!error <^lowspot: LOWSPOT X should be row vector$> k = lowspot([1; 2], [1; 1])
