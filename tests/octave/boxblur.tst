## boxblur in Octave: a new matrix, full length or trimmed; X untouched.

%!shared X4, X5
%! X4 = [1; 2; 3; 4];
%! X5 = [1; 2; 3; 4; 5];

%!test  # the worked columns of tests/facts/boxblur.cpp, full and trimmed, to the bit
%! check_worked('boxblur');

%!test  # two passes of width 3: E = 4 rows more, trimming drops 2 at each end
%! Y = boxblur(X4, 3, 2);
%! assert(Y, [1/9; 4/9; 10/9; 2; 22/9; 20/9; 11/9; 4/9], 1e-15);
%! assert_bits(boxblur(X4, 3, 2, 'trim'), Y(3:6));

%!test  # widths and pass counts truncate; any fourth argument trims
%! assert_bits(boxblur(X5, 2.9), boxblur(X5, 2));
%! assert_bits(boxblur(X5, 2, 1.9), boxblur(X5, 2, 1));
%! for trim = {false, 0, 'no', [], {}}
%!   assert_bits(boxblur(X5, 3, 2, trim{1}), boxblur(X5, 3, 2, 1));
%! end

%!test  # columns on their own; no columns give an R-by-0 result; X unchanged
%! X = [X4, 10 * X4];
%! assert_bits(boxblur(X, 2), [boxblur(X4, 2), boxblur(10 * X4, 2)]);
%! assert_bits(X, [X4, 10 * X4]);
%! assert(size(boxblur(zeros(4, 0), 3, 2)), [8 0]);

%!test  # with no output requested the result is ANS
%! boxblur(X4, 2);
%! assert_bits(ans, [0.5; 1.5; 2.5; 3.5; 2]);

%!test  # every refusal
%! cases = {
%!   1, {X4},                  'BOXBLUR takes at least 2 and most 4 input arguments'
%!   1, {X4, 2, 1, 1, 1},      'BOXBLUR takes at least 2 and most 4 input arguments'
%!   2, {X4},                  'BOXBLUR takes at least 2 and most 4 input arguments'
%!   2, {X4, 2},               'BOXBLUR allows at most 1 output argument'
%!   1, {X4', 2},              'BOXBLUR: X should be a column vector or matrix of doubles'
%!   1, {zeros(0, 3), 2},      'BOXBLUR: X should be a column vector or matrix of doubles'
%!   1, {X4, 0.5},             'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, [2 3]},           'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, []},              'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, NaN},             'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, Inf},             'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, 3e9},             'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, single(2)},       'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, int8(2)},         'BOXBLUR: SMOOTH should be a positive scalar'
%!   1, {X4, 2, 0.5},          'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2, -1},           'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2, NaN},          'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2, 3e9},          'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2, [1 2]},        'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2, int8(2)},      'BOXBLUR: NPASSES should be a positive scalar'
%!   1, {X4, 2^30, 4},         'BOXBLUR: SMOOTH and NPASSES are too large for X'
%!   1, {X4, 2^31 - 1},        'BOXBLUR: SMOOTH and NPASSES are too large for X'
%! };
%! kinds = bad_kinds(X4);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {1, {kinds{k}, 2}, 'BOXBLUR: X should be a column vector or matrix of doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('boxblur', cases{i, 1}, cases{i, 2}, cases{i, 3});
%! end

%!error <^boxblur: BOXBLUR takes at least 2 and most 4 input arguments$> boxblur([1; 2])
%!error <^boxblur: BOXBLUR allows at most 1 output argument$> [a, b] = boxblur([1; 2], 2)
%!error <^boxblur: BOXBLUR: SMOOTH should be a positive scalar$> boxblur([1; 2], 0.5)
