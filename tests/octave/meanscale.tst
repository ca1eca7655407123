## meanscale in Octave: X, a variable of the caller's own, holds the
## normalised columns afterwards; every refusal leaves it as it was.

%!test  # the worked examples of tests/facts/meanscale.cpp, to the bit
%! check_worked('meanscale');

%!test  # 0.7 / (1.0 / 3) is 2.1, where 0.7 * 3 / 1.0 would round to 2.0999999999999996
%! X = fresh([9; 0; 0.3; 0.7]);
%! meanscale(X);
%! assert(X(4) == 2.1 && X(4) ~= 0.7 * 3 / 1.0);

%!test  # a contiguous part of X, and a reshaped copy, write into X's storage;
%! ## other parts and a range are temporaries
%! X = fresh([5 2 -1 4]);
%! B = reshape(X, 2, 2);
%! meanscale(X(:));
%! assert_bits(X, [1 1 0 2]);
%! assert_bits(B, [1 0; 1 2]);
%! X = fresh([5 5; 2 2; -1 -1; 4 4]);
%! meanscale(X(2:3, 2));
%! assert_bits(X, [5 5; 2 1; -1 1; 4 4]);
%! meanscale(X([1 3], 1));
%! meanscale(X(2, :));
%! assert_bits(X, [5 5; 2 1; -1 1; 4 4]);
%! X = 1:5;
%! meanscale(X);
%! assert(X, 1:5);

%!test  # asked for an output, the module still only writes X; the error
%! ## about the missing value is Octave's own
%! X = fresh([5; 2; -1; 4]);
%! msg = '';
%! try
%!   Y = meanscale(X);
%! catch err
%!   msg = err.message;
%! end
%! assert(! isempty(msg) && ! strncmp(msg, 'meanscale:', 10), msg);
%! assert_bits(X, [1; 1; 0; 2]);

%!test  # every refusal; X unchanged
%! X = fresh([5; 2; -1; 4]);
%! cases = {
%!   {},            'CUMSUM_INPLACE takes 1 input argument'
%!   {X, X},        'CUMSUM_INPLACE takes 1 input argument'
%!   {zeros(0, 3)}, 'CUMSUM_INPLACE: input matrix is empty'
%!   {zeros(3, 0)}, 'CUMSUM_INPLACE: input matrix is empty'
%!   {[]},          'CUMSUM_INPLACE: input matrix is empty'
%! };
%! kinds = bad_kinds(X);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {kinds(k), 'CUMSUM_INPLACE: X should be doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('meanscale', 0, cases{i, 1}, cases{i, 2});
%! end
%! assert_bits(X, [5; 2; -1; 4]);

%!error <^meanscale: CUMSUM_INPLACE takes 1 input argument$> meanscale()
%!error <^meanscale: CUMSUM_INPLACE: X should be doubles$> meanscale(single([1; 2]))
%!error <^meanscale: CUMSUM_INPLACE: input matrix is empty$> meanscale(zeros(0, 2))
