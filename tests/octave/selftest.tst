## lagprims_selftest on the build tree's module files: every module passes;
## a changed stored bit fails that module alone, naming it and both values;
## a module without a file on the path is skipped, not failed.

%!shared table, modules
%! table = fullfile(getenv('LAGPRIMS_TOOLBOX'), 'lagprims_bitpatterns.txt');
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));

%!function edited = edit_table (table, patterns, replacement)
%!  ## The table is edited line by line: a regular expression over all of it
%!  ## (623 KB) would end wherever PCRE's match limit lies.  PATTERNS match
%!  ## consecutive lines, from the first line where they all do; the last of
%!  ## these lines is rewritten.
%!  lines = strsplit(fileread(table), "\n");
%!  n = numel(patterns);
%!  at = 0;
%!  for i = find(! cellfun(@isempty, regexp(lines(1:end - n + 1), patterns{1}, 'once')))
%!    if all(cellfun(@(p, l) ! isempty(regexp(l, p, 'once')), patterns, lines(i:i + n - 1)))
%!      at = i + n - 1;
%!      break;
%!    end
%!  end
%!  assert(at > 0, 'no lines of %s match %s', table, strjoin(patterns, ' / '));
%!  lines{at} = regexprep(lines{at}, patterns{end}, replacement, 'once');
%!  edited = [tempname() '.txt'];
%!  fid = fopen(edited, 'w');
%!  unwind_protect
%!    fputs(fid, strjoin(lines, "\n"));
%!  unwind_protect_cleanup
%!    fclose(fid);
%!  end_unwind_protect
%!endfunction

%!test  # every module passes, one line each and the count
%! printed = evalc('ok = lagprims_selftest();');
%! assert(ok, printed);
%! for i = 1:numel(modules)
%!   assert(! isempty(regexp(printed, ['^' modules{i} ' +passed \(\d+ calls\)$'], 'once', 'lineanchors')), printed);
%! end
%! assert(! isempty(regexp(printed, sprintf('^%d passed, 0 failed\n$', numel(modules)), 'once', 'lineanchors')), printed);

%!test  # the table is the one the C++ tests read, copied
%! assert(fileread(table), fileread(fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'bitpatterns', 'lagprims_bitpatterns.txt')));

%!test  # one changed bit in a stored meanscale result fails meanscale alone
%! ## The first meanscale call is 1x1: its result 1 becomes 1 + eps.
%! edited = edit_table(table, {'^call meanscale ', '^in ', '^(arg 1 1 1 )3ff0000000000000$'}, '$13ff0000000000001');
%! unwind_protect
%!   printed = evalc('ok = lagprims_selftest(edited);');
%! unwind_protect_cleanup
%!   delete(edited);
%! end_unwind_protect
%! assert(! ok);
%! assert(! isempty(regexp(printed, '^meanscale +FAILED at call 1 of \d+ \(1x1, line \d+ of the table\): argument 1 element 1 is 3ff0000000000000, expected 3ff0000000000001$', 'once', 'lineanchors')), printed);
%! assert(! isempty(regexp(printed, sprintf('^%d passed, 1 failed$', numel(modules) - 1), 'once', 'lineanchors')), printed);

%!test  # a module without a file on the path is skipped
%! edited = edit_table(table, {'^call boxblur '}, 'call nosuchmodule ');
%! unwind_protect
%!   printed = evalc('ok = lagprims_selftest(edited);');
%! unwind_protect_cleanup
%!   delete(edited);
%! end_unwind_protect
%! assert(ok, printed);
%! assert(! isempty(regexp(printed, '^nosuchmodule +skipped', 'once', 'lineanchors')), printed);
%! assert(! isempty(regexp(printed, sprintf('^%d passed, 0 failed$', numel(modules)), 'once', 'lineanchors')), printed);

%!test  # written for MATLAB as well: no syntax that only Octave reads
%! text = fileread(fullfile(getenv('LAGPRIMS_TOOLBOX'), 'lagprims_selftest.m'));
%! code = regexprep(text, '''[^''\n]*''', '''''');   # string contents aside
%! code = regexprep(code, '%[^\n]*', '');           # comments aside
%! assert(isempty(regexp(text, '^\s*#', 'once', 'lineanchors')));
%! assert(isempty(regexp(code, '(!=|!\s*[a-z(]|\+\+|--|\+=|-=|#|\<end(function|if|for|while|switch)\>|\<printf\>|")', 'once')), code);
