## troughpick in Octave: a new 1-by-N row of 0-based rows; D untouched.

%!shared D
%! D = 5 * ones(12, 3);
%! D(5:12, :) = [3 3 3; 0.8 0.8 0.5; 2 0.5 0.5; 0.6 0.6 2
%!               0.9 0.4 0.3; 0.7 0.7 4; 0.1 0.1 4; 4 4 4];

%!test  # the worked example of tests/facts/troughpick.cpp and its variations:
%! ## the first dip, moved on by deeper values; ranges and thresholds
%! check_worked('troughpick');
%! troughpick(D, [4 12], 1);
%! assert_bits(ans, [5 10 8]);
%! assert_bits(D(5, :), [3 3 3]);
%! assert_bits(troughpick(zeros(0, 3), [0 0], 1), [0 0 0]);
%! assert(size(troughpick(zeros(12, 0), [4 12], 1)), [1 0]);

%!test  # the bounds, printed before their error
%! cases = {
%!   {D, [4 13], 1},             sprintf('4 13\n')
%!   {D, [-1 12], 1},            sprintf('-1 12\n')
%!   {D, [NaN 12], 1},           sprintf('-2147483648 12\n')
%!   {zeros(12, 0), [0 13], 1},  sprintf('0 13\n')
%! };
%! for i = 1:rows(cases)
%!   expect_failure('troughpick', 1, cases{i, 1}, 'TROUGHPICK: bounds are out of bounds', cases{i, 2});
%! end

%!test  # every other refusal
%! B = [4 12];
%! cases = {
%!   {D, B},             'TROUGHPICK requires 3 input arguments'
%!   {D, B, 1, 1},       'TROUGHPICK requires 3 input arguments'
%!   {D, [1 2 3], 1},    'TROUGHPICK: B should be a size 2 vector'
%!   {D, 5, 1},          'TROUGHPICK: B should be a size 2 vector'
%!   {D, [], 1},         'TROUGHPICK: B should be a size 2 vector'
%!   {D, B, [1 2]},      'TROUGHPICK: T should be scalar'
%!   {D, B, []},         'TROUGHPICK: T should be scalar'
%!   {D, [1 2 3], []},   'TROUGHPICK: B should be a size 2 vector'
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
%!   expect_failure('troughpick', 1, cases{i, 1}, cases{i, 2});
%! end

%!error <^troughpick: TROUGHPICK requires 3 input arguments$> troughpick(1, 2)
%!error <^troughpick: TROUGHPICK: T should be scalar$> troughpick(1, [0 1], [])
%!error <^troughpick: TROUGHPICK: bounds are out of bounds$> evalc('troughpick(1, [0 2], 1)')
