function assert_bits(observed, expected)
% ASSERT_BITS  OBSERVED and EXPECTED are real doubles of the same size with
% the same bits, -0 and +0 told apart; a NaN matches any NaN.
  assert(isa(observed, 'double') && isreal(observed), 'not a real double');
  assert(size(observed), size(expected));
  nan_o = isnan(observed(:));
  nan_e = isnan(expected(:));
  if any(nan_o ~= nan_e)
    error('NaN at %s, expected at %s', mat2str(find(nan_o)'), mat2str(find(nan_e)'));
  end
  o = typecast(observed(~nan_o), 'uint64');
  e = typecast(double(expected(~nan_e)), 'uint64');
  bad = find(o ~= e, 1);
  if ~isempty(bad)
    v = observed(~nan_o);
    w = expected(~nan_e);
    error('element %d of the non-NaN values: %.17g (bits %s), expected %.17g (bits %s)', ...
          bad, v(bad), dec2hex(o(bad)), w(bad), dec2hex(e(bad)));
  end
end
