## The .m files of the MATLAB folder (the modules' help files and the pitch
## tracker) hold only what MATLAB reads as well: no Octave-only operators,
## comments, block ends, strings or functions. Strings and comments are
## taken out first, so text in them may say anything.

%!function bad = octave_only(file)
%!  text = fileread(file);
%!  rules = {'[-+*/]=',        'an in-place operator';
%!           '!',              'a ! for not';
%!           '#',              'a # comment';
%!           '"',              'a double-quoted string';
%!           '\+\+',           'an increment';
%!           '\<(endif|endfor|endwhile|endfunction|endswitch|end_try_catch|unwind_protect)\>', 'a block end of Octave''s';
%!           '\<(columns|rows|printf|puts|fputs|fdisp)\s*\(', 'a function MATLAB lacks'};
%!  bad = {};
%!  lines = regexp(text, "\n", "split");
%!  for i = 1:numel(lines)
%!    % A quote opens a string unless it follows what it would transpose.
%!    s = regexprep(lines{i}, '(?<![\w\)\]\}\.''])''([^'']|'''')*''', '''''');
%!    s = regexprep(s, '%.*$', '');
%!    for r = 1:rows(rules)
%!      [hit, name] = regexp(s, rules{r, 1}, 'match', 'tokens', 'once');
%!      if isempty(hit)
%!        continue;
%!      end
%!      % a variable of that name (the candidates' ROWS) is no call
%!      if ! isempty(name) && ! isempty(regexp(text, ['(\[|,)\s*' name{1} '\s*[,\]]|^\s*' name{1} '\s*(\([^)]*\))?\s*=[^=]'], 'once', 'lineanchors'))
%!        continue;
%!      end
%!      bad{end + 1} = sprintf('%s:%d: %s', file, i, rules{r, 2});
%!    end
%!  end
%!endfunction

%!test
%! root = getenv('LAGPRIMS_SOURCE_DIR');
%! files = [glob(fullfile(root, 'toolbox', '*.m')); glob(fullfile(root, 'examples', 'pitch', '*.m'))];
%! assert(numel(files) > 10);
%! bad = {};
%! for i = 1:numel(files)
%!   bad = [bad, octave_only(files{i})];
%! end
%! assert(isempty(bad), strjoin(bad, "\n"));

%!test  # each rule finds what it is for, and strings, comments and transposes pass
%! f = [tempname() '.m'];
%! cases = {'x += 1;', 1; 'if !a, end', 1; 'y = 2; # note', 1; 's = "a";', 1; 'i++;', 1;
%!          'endif', 1; 'n = columns(x);', 1;
%!          'x = a'' * b'';', 0; 's = ''a += "#" !'';', 0; 'y = 1; % x += 1 # !', 0; 'c = a ~= b;', 0;
%!          'q = {x.''};', 0};
%! unwind_protect
%!   for i = 1:rows(cases)
%!     fid = fopen(f, 'w'); fputs(fid, cases{i, 1}); fclose(fid);
%!     assert((numel(octave_only(f)) > 0) == cases{i, 2}, 'wrong for: %s', cases{i, 1});
%!   end
%! unwind_protect_cleanup
%!   unlink(f);
%! end_unwind_protect
