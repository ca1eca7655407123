function check_help_example(name)
% CHECK_HELP_EXAMPLE  Run every example in NAME's help text (a block that
% begins with a line "Example:", or "Example, WHAT IT SHOWS:", and ends at
% a blank line), each in a workspace of its own, and check each result it
% states (see CHECK_EXAMPLE).
  lines = strsplit(get_help_text(name), "\n", "CollapseDelimiters", false);
  starts = find(~cellfun(@isempty, regexp(lines, '^\s*Example(,[^:]*)?:\s*$', 'once')));
  assert(~isempty(starts), '%s: its help text has no example', name);
  for s = starts
    stop = s;
    while stop < numel(lines) && ~isempty(strtrim(lines{stop + 1}))
      stop = stop + 1;
    end
    assert(stop > s, '%s: an empty example', name);
    check_example(sprintf('%s, %s', name, regexprep(strtrim(lines{s}), ':$', '')), lines(s + 1:stop));
  end
end
