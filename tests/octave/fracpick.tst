## fracpick in Octave: IDX, a variable of the caller's own, holds the values
## afterwards; every refusal leaves it as it was.

%!shared X
%! X = [10; 20; 40];

%!test  # the worked examples of tests/facts/fracpick.cpp, to the bit
%! check_worked('fracpick');

%!test  # no positions: nothing written
%! IDX = fresh(zeros(0, 1));
%! fracpick(X, IDX);
%! assert(size(IDX), [0 1]);
%! IDX = fresh(zeros(3, 0));
%! fracpick(X, IDX);
%! assert(size(IDX), [3 0]);

%!test  # every refusal; IDX unchanged
%! IDX = fresh([0.5; 1.5]);
%! cases = {
%!   {X},                 'FRACPICK takes 2 input arguments'
%!   {X, IDX, IDX},       'FRACPICK takes 2 input arguments'
%!   {X', IDX},           'FRACPICK: X and IDX should be column vectors'
%!   {X, IDX'},           'FRACPICK: X and IDX should be column vectors'
%!   {5, IDX},            'FRACPICK: X should have at least two samples'
%!   {zeros(3, 0), IDX},  'FRACPICK: X should have at least two samples'
%!   {X', single(IDX)},   'FRACPICK: Y should be doubles'
%! };
%! kinds = bad_kinds(IDX);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {{kinds{k}, IDX}, 'FRACPICK: X should be doubles'};
%!   cases(end + 1, :) = {{X, kinds{k}}, 'FRACPICK: Y should be doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('fracpick', 0, cases{i, 1}, cases{i, 2});
%! end
%! assert_bits(IDX, [0.5; 1.5]);

%!error <^fracpick: FRACPICK takes 2 input arguments$> fracpick([1; 2])
%!error <^fracpick: FRACPICK: Y should be doubles$> fracpick([1; 2], [1i; 2])
%!error <^fracpick: FRACPICK: X should have at least two samples$> fracpick(5, 1)
