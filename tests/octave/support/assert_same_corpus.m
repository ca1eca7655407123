function assert_same_corpus(observed, expected)
% ASSERT_SAME_CORPUS  Two results of f0_corpus hold the same files in the
% same order and, file by file, the same frames with the same bits.
  assert(size(observed), size(expected));
  assert(fieldnames(observed), fieldnames(expected));
  for i = 1:numel(expected)
    o = observed(i);
    e = expected(i);
    assert(o.file, e.file);
    assert(o.fs, e.fs);
    try
      assert_bits(o.t, e.t);
      assert_bits(o.f0, e.f0);
      assert(islogical(o.voiced) && isequal(o.voiced, e.voiced), 'voicing differs');
      assert(isequal(o.start, e.start) && isequal(o.stretch, e.stretch) && ...
             isequal(o.stretches, e.stretches), 'frames or stretches differ');
    catch err
      error('%s: %s', e.file, err.message);
    end_try_catch
  end
end
