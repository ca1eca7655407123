## lagsquares in Octave: R, a variable of the caller's own, holds the
## results afterwards; every refusal leaves it as it was.

%!shared X, Y, L
%! X = [1; 2; 3; 4; 5; 6];
%! Y = ones(6, 1);
%! L = [0 1; 2 0];

%!test  # the worked examples of tests/facts/lagsquares.cpp, to the bit
%! check_worked('lagsquares');

%!test  # lag -0.5 truncates to 0; the length test passes at equality
%! R = zeros(2, 2);
%! lagsquares(X, Y, R, [0 1; 2 -0.5]);
%! assert_bits(R, [0 1; 1 4]);
%! R = zeros(2, 1);
%! lagsquares([1; 2; 3; 4; 5], zeros(8, 1), R, [3; 0]);
%! assert_bits(R, [16; 25]);

%!test  # one signal passed twice; a NaN spoils only the blocks that hold it
%! R = zeros(2, 1);
%! lagsquares(X, X, R, [0; 1]);
%! assert_bits(R, [1; 1]);
%! R = zeros(2, 2);
%! lagsquares([1; 2; NaN; 4; 5; 6], Y, R, [0 2; 0 0], 2);
%! assert_bits(R, [1 NaN; NaN 41]);

%!test  # block sums are added in increasing t: 1 + 1 + 1e16, not 1e16 + 1 + 1
%! R = zeros(1);
%! lagsquares([1; 1; 1e8], zeros(3, 1), R, [0; 0], 3);
%! assert_bits(R, 10000000000000002);

%!test  # the write goes into R's storage: a copy made by B = R changes too,
%! ## while a range is a temporary whose results are lost
%! R = zeros(2, 2);
%! B = R;
%! lagsquares(X, Y, R, L);
%! assert_bits(B, [0 1; 1 4]);
%! R = 5:6;
%! lagsquares(X, Y, R, L);
%! assert(R, [5 6]);

%!test  # a variable assigned straight from a constant shares the constant's
%! ## storage: the write changes the constant, seen when the line runs again
%! for i = 1:2
%!   R = [1 2; 3 4];
%!   seen{i} = fresh(R);
%!   lagsquares(X, Y, R, L);
%! end
%! assert_bits(seen{2}, [0 1; 1 4]);

%!test  # the line printed before each of the two length errors; R unchanged
%! R = fresh([-1 -2; -3 -4]);
%! expect_failure('lagsquares', 0, {X, Y, R, L, 3}, 'LAGSQUARES: Y data too short', ...
%!                sprintf('mr*N: 6, ymax: 2, my: 6\n'));
%! R = fresh([-1; -2]);
%! expect_failure('lagsquares', 0, {[1; 2; 3; 4; 5], zeros(8, 1), R, [4; 0]}, ...
%!                'LAGSQUARES: X data too short', sprintf('mr*N: 2, xmax: 4, mx: 5\n'));

%!test  # every other refusal, nothing printed, R unchanged
%! R = fresh([-1 -2; -3 -4]);
%! e = zeros(2, 0);
%! cases = {
%!   {X, Y, R},                   'LAGSQUARES takes 4 or 5 input arguments'
%!   {X, Y, R, L, 1, 1},          'LAGSQUARES takes 4 or 5 input arguments'
%!   {X', single(Y), R, L},       'LAGSQUARES: Y should be doubles'
%!   {X, Y, R, L, []},            'LAGSQUARES: N should not be empty'
%!   {X', Y, R, L},               'LAGSQUARES: X and Y should be column vectors'
%!   {X, [Y Y], R, L},            'LAGSQUARES: X and Y should be column vectors'
%!   {X, Y, R, [L L]},            'LAGSQUARES: result and lag matrices should have same number of columns'
%!   {X, Y, R, [L; 0 0]},         'LAGSQUARES: lags should be a two row matrix'
%!   {X, Y, e, e},                'LAGSQUARES: one of the input matrices is empty'
%!   {zeros(0, 1), Y, R, L},      'LAGSQUARES: one of the input matrices is empty'
%!   {X, Y, R, [0 -1; 2 0]},      'LAGSQUARES: LAGS should be non-negative'
%!   {X, Y, R, [NaN 1; 2 0]},     'LAGSQUARES: LAGS should be non-negative'
%!   {X, Y, R, [0 1; 2 -1]},      'LAGSQUARES: LAGS should be non-negative'
%!   {X, Y, R, L, 2^30},          'LAGSQUARES: mr*N is too large'
%! };
%! kinds = bad_kinds(X);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {{kinds{k}, Y, R, L}, 'LAGSQUARES: X should be doubles'};
%!   cases(end + 1, :) = {{X, kinds{k}, R, L}, 'LAGSQUARES: Y should be doubles'};
%!   cases(end + 1, :) = {{X, Y, kinds{k}, L}, 'LAGSQUARES: R should be doubles'};
%!   cases(end + 1, :) = {{X, Y, R, kinds{k}}, 'LAGSQUARES: LAGS should be doubles'};
%!   cases(end + 1, :) = {{X, Y, R, L, kinds{k}}, 'LAGSQUARES: N should double'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('lagsquares', 0, cases{i, 1}, cases{i, 2});
%! end
%! assert_bits(R, [-1 -2; -3 -4]);

%!error <^lagsquares: LAGSQUARES takes 4 or 5 input arguments$> lagsquares()
%!error <^lagsquares: LAGSQUARES: X should be doubles$> lagsquares(single(X), 'y', {}, L)
%!error <^lagsquares: LAGSQUARES: N should double$> lagsquares(X, Y, zeros(2), L, int8(2))
