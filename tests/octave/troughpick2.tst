## troughpick2 in Octave: the threshold raised by each column's minimum and
## carried from column to column; the checks and messages of troughpick.

%!shared D
%! D = [9 9 9; 9 9 9; 4 6 0.8; 3 1.5 0.2; 2.2 1.2 0.1; 2.4 3 3; 2.0 1.0 -0.5; 5 7 7];

%!test  # the worked example of tests/facts/troughpick2.cpp, thresholds 2.5, 3.5
%! ## and 3.0, and other thresholds and ranges
%! check_worked('troughpick2');
%! troughpick2(D, [2 8], 0.5);
%! assert_bits(ans, [4 3 2]);
%! assert_bits(D(:, 3), [9; 9; 0.8; 0.2; 0.1; 3; -0.5; 7]);

%!test  # one column: troughpick with T plus the column's minimum
%! for c = 1:3
%!   assert_bits(troughpick2(D(:, c), [2 8], 0.5), troughpick(D(:, c), [2 8], 0.5 + min(D(3:8, c))));
%! end

%!test  # every refusal, the bounds error printed first
%! B = [2 8];
%! expect_failure('troughpick2', 1, {D, [2 9], 0.5}, 'TROUGHPICK: bounds are out of bounds', sprintf('2 9\n'));
%! expect_failure('troughpick2', 1, {D, [-1 8], 0.5}, 'TROUGHPICK: bounds are out of bounds', sprintf('-1 8\n'));
%! cases = {
%!   {D, B},             'TROUGHPICK requires 3 input arguments'
%!   {D, B, 1, 1},       'TROUGHPICK requires 3 input arguments'
%!   {D, [1 2 3], 1},    'TROUGHPICK: B should be a size 2 vector'
%!   {D, B, [1 2]},      'TROUGHPICK: T should be scalar'
%! };
%! kinds = bad_kinds(D);
%! kb = bad_kinds(B);
%! kt = bad_kinds(1);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {{kinds{k}, kb{k}, kt{k}}, 'TROUGHPICK: D should be doubles'};
%!   cases(end + 1, :) = {{D, kb{k}, kt{k}}, 'TROUGHPICK: B should be doubles'};
%!   cases(end + 1, :) = {{D, B, kt{k}}, 'TROUGHPICK: T should be double'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('troughpick2', 1, cases{i, 1}, cases{i, 2});
%! end

%!error <^troughpick2: TROUGHPICK requires 3 input arguments$> troughpick2(1, 2)
%!error <^troughpick2: TROUGHPICK: B should be a size 2 vector$> troughpick2(1, 2, 3)
