function ncalls = check_worked(name)
% CHECK_WORKED  Run every worked example of module NAME, as its facts file
% (tests/facts/NAME.cpp) states it, in Octave: each argument of its own
% (FRESH), the created outputs or the argument written in place compared
% bit for bit with the stated results.  The calls come from
% tests/worked/worked.txt, which the build writes from the facts files.
% Returns how many calls ran.
  file = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'worked', 'worked.txt');
  lines = strsplit(fileread(file), "\n");
  calls = {};
  for i = 1:numel(lines)
    w = strsplit(strtrim(lines{i}));
    if isempty(w{1}) || w{1}(1) == '#'
      continue;
    end
    switch w{1}
      case 'call'
        calls{end + 1} = struct('module', w{2}, 'nargout', str2double(w{3}), 'inplace', str2double(w{4}), ...
                                'what', strjoin(w(5:end), ' '), 'args', {{}}, 'results', {{}});
      case 'arg'
        calls{end}.args{end + 1} = matrix_of(w);
      case 'result'
        calls{end}.results{end + 1} = matrix_of(w);
    end
  end
  ncalls = 0;
  for i = 1:numel(calls)
    c = calls{i};
    if ! strcmp(c.module, name)
      continue;
    end
    ncalls += 1;
    args = cellfun(@fresh, c.args, 'UniformOutput', false);
    out = cell(1, c.nargout);
    if c.nargout == 0
      feval(name, args{:});
      got = {args{c.inplace}};
    else
      [out{:}] = feval(name, args{:});
      got = out;
    end
    for k = 1:numel(c.results)
      try
        assert_bits(got{k}, c.results{k});
      catch err
        error('%s, worked example "%s", result %d: %s', name, c.what, k, err.message);
      end
    end
  end
  assert(ncalls > 0, '%s has no worked examples in %s', name, file);
end

function m = matrix_of(w)
  rows = str2double(w{2});
  cols = str2double(w{3});
  m = zeros(rows, cols);
  if rows * cols > 0
    m(:) = hex2num(w(4:end)(:));
  end
end
