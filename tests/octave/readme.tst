## The README's section "What each function returns": every worked example
## in it (a ```matlab block) is run, and each result it states is checked
## exactly, as the help texts' examples are (check_example).

%!test
%! text = fileread(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'README.md'));
%! lines = strsplit(text, "\n", "CollapseDelimiters", false);
%! first = find(strcmp(lines, '## What each function returns'));
%! assert(numel(first), 1, 'README.md has no section "What each function returns"');
%! last = first + find(strncmp(lines(first + 1:end), '## ', 3), 1) - 1;
%! if isempty(last)
%!   last = numel(lines);
%! end
%! heading = '';
%! block = [];
%! examples = 0;
%! for i = first + 1:last
%!   if strncmp(lines{i}, '### ', 4)
%!     heading = lines{i}(5:end);
%!   elseif strcmp(lines{i}, '```matlab')
%!     block = i;
%!   elseif strcmp(lines{i}, '```') && ! isempty(block)
%!     check_example(sprintf('README, %s (line %d)', heading, block), lines(block + 1:i - 1));
%!     block = [];
%!     examples = examples + 1;
%!   end
%! end
%! assert(isempty(block), 'README.md: a ```matlab block is not closed');
%! assert(examples > 0, 'README.md: "What each function returns" shows no example');
