## The section "What each function returns" of docs/functions.md (the longer
## per-function sections the README links to): every worked example
## in it (a ```matlab block) is run, and each result it states is checked
## exactly, as the help texts' examples are (check_example).

%!test
%! text = fileread(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'docs', 'functions.md'));
%! lines = strsplit(text, "\n", "CollapseDelimiters", false);
%! first = find(strcmp(lines, '## What each function returns'));
%! assert(numel(first), 1, 'docs/functions.md has no section "What each function returns"');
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
%!     check_example(sprintf('docs/functions.md, %s (line %d)', heading, block), lines(block + 1:i - 1));
%!     block = [];
%!     examples = examples + 1;
%!   end
%! end
%! assert(isempty(block), 'docs/functions.md: a ```matlab block is not closed');
%! assert(examples > 0, 'docs/functions.md: "What each function returns" shows no example');

%!test  # every page of docs/ is linked from the README, the front door
%! src = getenv('LAGPRIMS_SOURCE_DIR');
%! readme = fileread(fullfile(src, 'README.md'));
%! pages = dir(fullfile(src, 'docs', '*.md'));
%! assert(numel(pages) > 0);
%! for i = 1:numel(pages)
%!   assert(! isempty(strfind(readme, ['](docs/' pages(i).name ')'])), ['README.md does not link docs/' pages(i).name]);
%! end

%!test  # the maintainers' map is linked from the README, and every file it links exists
%! src = getenv('LAGPRIMS_SOURCE_DIR');
%! readme = fileread(fullfile(src, 'README.md'));
%! assert(! isempty(strfind(readme, '](CONTRIBUTING.md)')), 'README.md does not link CONTRIBUTING.md');
%! map = fileread(fullfile(src, 'CONTRIBUTING.md'));
%! links = regexp(map, '\]\(([^)#:]+)(#[^)]*)?\)', 'tokens');
%! assert(numel(links) > 0);
%! for i = 1:numel(links)
%!   assert(exist(fullfile(src, links{i}{1}), 'file') > 0, ['CONTRIBUTING.md links ' links{i}{1} ', which does not exist']);
%! end
