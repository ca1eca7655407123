## The demo script runs through and shows every module at work, and draws
## what it found into a PNG where Octave can draw without a display (through
## gnuplot); where it cannot, the numbers come all the same with the reason
## for no figure.

%!function out = run_demo (demo_png)
%!  out = evalc('run(fullfile(getenv(''LAGPRIMS_SOURCE_DIR''), ''demo'', ''demo.m''))');
%!  modules = strsplit(getenv('LAGPRIMS_MODULES'));
%!  for i = 1:numel(modules)
%!    assert(! isempty(strfind(out, [modules{i} '('])), modules{i});
%!  end
%!endfunction

%!test  # with gnuplot: the figure, 1000 x 750 pixels
%! png = [tempname() '.png'];
%! unwind_protect
%!   out = run_demo(png);
%!   assert(! isempty(strfind(out, sprintf('\nFigure written to %s\n', png))), out);
%!   fid = fopen(png, 'r');
%!   head = fread(fid, 24, 'uint8=>uint8')';
%!   fclose(fid);
%!   assert(head(1:8), uint8([137 80 78 71 13 10 26 10]));
%!   size_px = double(head(17:24)) * kron(eye(2), 256 .^ (3:-1:0)');
%!   assert(size_px, [1000 750]);
%! unwind_protect_cleanup
%!   if exist(png, 'file')
%!     delete(png);
%!   end
%! end_unwind_protect

%!test  # no gnuplot program and no display: numbers only, and why
%! png = [tempname() '.png'];
%! old_gnuplot = gnuplot_binary('/nonexistent/gnuplot');
%! old_display = getenv('DISPLAY');
%! setenv('DISPLAY', '');
%! unwind_protect
%!   out = run_demo(png);
%! unwind_protect_cleanup
%!   gnuplot_binary(old_gnuplot);
%!   setenv('DISPLAY', old_display);
%! end_unwind_protect
%! assert(! isempty(strfind(out, ['No figure: Octave has no plotting toolkit that draws without ' ...
%!                                'a display here: install gnuplot (Debian: gnuplot-nox)'])), out);
%! assert(isempty(strfind(out, 'Figure written')), out);
%! assert(! exist(png, 'file'));
