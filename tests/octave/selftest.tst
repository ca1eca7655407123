## lagprims_selftest on the build tree's module files: every module passes;
## a changed stored bit fails that module alone, naming it and both values;
## a module without a file on the path is skipped, not failed.

%!shared table, modules
%! table = fullfile(getenv('LAGPRIMS_TOOLBOX'), 'lagprims_bitpatterns.txt');
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));

%!function edited = edit_table (table, pattern, replacement)
%!  text = fileread(table);
%!  edited = [tempname() '.txt'];
%!  fid = fopen(edited, 'w');
%!  fwrite(fid, regexprep(text, pattern, replacement, 'once', 'lineanchors'));
%!  fclose(fid);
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
%! edited = edit_table(table, '^(call meanscale .*\nin .*\narg 1 1 1 )3ff0000000000000$', '$13ff0000000000001');
%! unwind_protect
%!   printed = evalc('ok = lagprims_selftest(edited);');
%! unwind_protect_cleanup
%!   delete(edited);
%! end_unwind_protect
%! assert(! ok);
%! assert(! isempty(regexp(printed, '^meanscale +FAILED at call 1 of \d+ \(1x1, line \d+ of the table\): argument 1 element 1 is 3ff0000000000000, expected 3ff0000000000001$', 'once', 'lineanchors')), printed);
%! assert(! isempty(regexp(printed, sprintf('^%d passed, 1 failed$', numel(modules) - 1), 'once', 'lineanchors')), printed);

%!test  # a module without a file on the path is skipped
%! edited = edit_table(table, '^call boxblur ', 'call nosuchmodule ');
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
