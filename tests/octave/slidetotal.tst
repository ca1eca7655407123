## slidetotal in Octave: X, a variable of the caller's own, holds the window
## sums afterwards; every refusal leaves it as it was.

%!test  # the worked examples of tests/facts/slidetotal.cpp, to the bit
%! check_worked('slidetotal');

%!test  # N = 1 adds each element to +0; columns restart at +0
%! X = fresh([-0; 1]);
%! slidetotal(X, 1);
%! assert_bits(X, [0; 1]);
%! X = fresh([1 10; 2 20; 3 30]);
%! slidetotal(X, 2);
%! assert_bits(X, [3 30; 5 50; 3 30]);

%!test  # the carried sum: rounding, and Inf - Inf for the rows after an Inf
%! X = fresh([0.1; 0.2; 0.3; 0.4]);
%! slidetotal(X, 2);
%! assert_bits(X(1), 0.30000000000000004);
%! X = fresh([1; Inf; 2; 3; 4]);
%! slidetotal(X, 2);
%! assert_bits(X, [Inf; Inf; NaN; NaN; 4]);

%!test  # no columns: nothing to write
%! X = fresh(zeros(3, 0));
%! slidetotal(X, 2);
%! assert(size(X), [3 0]);

%!test  # every refusal; X unchanged
%! X = fresh([1; 2; 3; 4]);
%! cases = {
%!   {X},                        'SLIDETOTAL takes 2 input arguments'
%!   {X, 2, 2},                  'SLIDETOTAL takes 2 input arguments'
%!   {X, [2 2]},                 'SLIDETOTAL: N should be a scalar'
%!   {X, []},                    'SLIDETOTAL: N should be a scalar'
%!   {X, 4.5},                   'SLIDETOTAL: X should have at least N rows'
%!   {X, 5},                     'SLIDETOTAL: X should have at least N rows'
%!   {X, Inf},                   'SLIDETOTAL: X should have at least N rows'
%!   {zeros(0, 2), 1},           'SLIDETOTAL: X should have at least N rows'
%!   {X, 0.5},                   'SLIDETOTAL: N should be at least 1'
%!   {X, 0},                     'SLIDETOTAL: N should be at least 1'
%!   {X, -1},                    'SLIDETOTAL: N should be at least 1'
%!   {X, -Inf},                  'SLIDETOTAL: N should be at least 1'
%!   {X, NaN},                   'SLIDETOTAL: N should be at least 1'
%!   {complex(X, X), [2 2]},     'SLIDETOTAL: X should be doubles'
%! };
%! kinds = bad_kinds(X);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {{kinds{k}, 2}, 'SLIDETOTAL: X should be doubles'};
%!   cases(end + 1, :) = {{X, kinds{k}}, 'SLIDETOTAL: N should be doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('slidetotal', 0, cases{i, 1}, cases{i, 2});
%! end
%! assert_bits(X, [1; 2; 3; 4]);

%!error <^slidetotal: SLIDETOTAL takes 2 input arguments$> slidetotal([1; 2])
%!error <^slidetotal: SLIDETOTAL: N should be a scalar$> slidetotal([1; 2], [1 1])
%!error <^slidetotal: SLIDETOTAL: X should have at least N rows$> slidetotal([1; 2], 2.5)
