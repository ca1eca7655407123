function check_help_example(name)
% CHECK_HELP_EXAMPLE  Run the example in NAME's help text, in a workspace of
% its own, and compare each variable named on a line "% VAR is VALUE" (or
% "% VAR is now VALUE") exactly with VALUE.
  lines = strsplit(get_help_text(name), "\n", "CollapseDelimiters", false);
  start = find(~cellfun(@isempty, regexp(lines, '^\s*Example:\s*$', 'once')), 1);
  assert(~isempty(start), '%s: its help text has no example', name);
  code = {};
  checks = cell(0, 2);
  for i = start + 1:numel(lines)
    if isempty(strtrim(lines{i}))
      break;
    end
    tok = regexp(lines{i}, '^\s*%\s*(\w+) is (?:now )?(.*\S)\s*$', 'tokens', 'once');
    if isempty(tok)
      code{end + 1} = lines{i};
    else
      checks(end + 1, :) = tok;
    end
  end
  assert(~isempty(code) && ~isempty(checks), '%s: its example states no result', name);
  run_example(name, strjoin(code, "\n"), checks);
end

function run_example(name__, code__, checks__)
  eval(code__);
  for i__ = 1:rows(checks__)
    got__ = eval(checks__{i__, 1});
    want__ = eval(checks__{i__, 2});
    assert(isequal(size(got__), size(want__)) && isequal(got__, want__), ...
           '%s example: %s is %s, its help text says %s', name__, checks__{i__, 1}, ...
           mat2str(got__, 17), checks__{i__, 2});
  end
end
