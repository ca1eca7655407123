## vertexfit in Octave: values and offsets as new matrices; zero, one or two
## outputs; X untouched.

%!shared X, V6, S6
%! X = [3; 1; 2; 2; 0; 4];
%! V6 = [3; 0.9583333333333334; 2; 2; -0.08333333333333333; 4];
%! S6 = [0; 0.16666666666666666; 0; 0; -0.16666666666666666; 0];

%!test  # two, one and no outputs; X unchanged
%! [V, S] = vertexfit(X);
%! assert_bits(V, V6);
%! assert_bits(S, S6);
%! V = vertexfit(X);
%! assert_bits(V, V6);
%! vertexfit(X);
%! assert_bits(ans, V6);
%! assert_bits(X, [3; 1; 2; 2; 0; 4]);

%!test  # the worked examples of tests/facts/vertexfit.cpp, to the bit: columns,
%! ## flat stretches, a symmetric minimum, neighbours summed first, NaN, Inf, no columns
%! check_worked('vertexfit');

%!test  # every refusal
%! cases = {
%!   1, {X, X},         'vertexFit requires one input argument.'
%!   3, {X, X},         'vertexFit requires one input argument.'
%!   0, {},             'vertexFit requires one input argument.'
%!   3, {X},            'vertexFit requires one or two output arguments'
%!   2, {zeros(2, 4)},  'number of rows should be 3 or more'
%!   1, {zeros(0, 4)},  'number of rows should be 3 or more'
%! };
%! kinds = bad_kinds(X);
%! short = bad_kinds([1 2; 3 4]);
%! for k = 1:numel(kinds)
%!   cases(end + 1, :) = {2, kinds(k), 'vertexFit requires that X be a matrix of doubles'};
%!   cases(end + 1, :) = {1, short(k), 'vertexFit requires that X be a matrix of doubles'};
%! end
%! for i = 1:rows(cases)
%!   expect_failure('vertexfit', cases{i, 1}, cases{i, 2}, cases{i, 3});
%! end

%!error <^vertexfit: vertexFit requires one input argument\.$> vertexfit()
%!error <^vertexfit: vertexFit requires one or two output arguments$> [a, b, c] = vertexfit([1; 0; 1])
%!error <^vertexfit: number of rows should be 3 or more$> vertexfit([1; 2])
