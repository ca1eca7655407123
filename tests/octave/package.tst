## The Octave package built by the normal build: installed into a prefix of
## its own, loaded, each function called once (its help example, with the
## help text and the module file both from the package), then uninstalled.

%!test
%! tarball = getenv('LAGPRIMS_PACKAGE');
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));
%! prefix = tempname();
%! mkdir(prefix);
%! rmpath(getenv('LAGPRIMS_TOOLBOX'));
%! pkg('prefix', prefix, prefix);
%! pkg('local_list', fullfile(prefix, 'octave_packages'));
%! unwind_protect
%!   evalc('pkg(''install'', tarball)');
%!   pkg('load', 'lagprims');
%!   for i = 1:numel(modules)
%!     assert(strncmp(which(modules{i}), prefix, numel(prefix)), modules{i});
%!     assert(exist(modules{i}), 3);
%!     check_help_example(modules{i});
%!   end
%!   ## The package's own self-test over the table it ships.
%!   assert(strncmp(which('lagprims_selftest'), prefix, numel(prefix)));
%!   printed = evalc('passed = lagprims_selftest();');
%!   assert(passed, printed);
%!   pkg('unload', 'lagprims');
%!   pkg('uninstall', 'lagprims');
%!   assert(isempty(pkg('list')));
%!   assert(isempty(dir(fullfile(prefix, 'lagprims*'))));
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(prefix, 's');
%! end_unwind_protect
