function expect_failure(name, nout, args, message, printed)
% EXPECT_FAILURE  Call NAME(ARGS{:}) with NOUT outputs and check that it
% fails with Octave's "NAME: " followed by the module's MESSAGE unchanged,
% that it prints PRINTED (default: nothing) first, and that every argument
% still holds what it held: real double arguments are compared bit by bit
% with a copy of their own, so a write into the caller's storage shows.
  if nargin < 5
    printed = '';
  end
  before = cellfun(@snapshot, args, 'UniformOutput', false);
  if nout == 0
    call = sprintf('%s(args{:});', name);
  else
    call = sprintf('[out{1:%d}] = %s(args{:});', nout, name);
  end
  msg = '';
  out = evalc(call, 'msg = lasterr();');
  assert(strcmp(msg, [name ': ' message]), 'got "%s", expected "%s: %s"', msg, name, message);
  assert(strcmp(out, printed), 'printed "%s", expected "%s"', out, printed);
  for i = 1:numel(args)
    assert(isequal(snapshot(args{i}), before{i}), '%s: argument %d changed', message, i);
  end
end

function s = snapshot(x)
  if isa(x, 'double') && isreal(x) && ~issparse(x)
    s = {size(x), typecast(x(:), 'uint64')};
  else
    s = {class(x), x};
  end
end
