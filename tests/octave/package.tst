## The Octave package built by the normal build: installed into a prefix of
## its own, loaded, each function called once (its help example, with the
## help text and the module file both from the package), its own
## lagprims_selftest run over the table it ships, then uninstalled.  Once
## as it comes, and once under each of two CXXFLAGS common on scientific
## machines, which the package's Makefile must not let change a result.

%!function install_and_check (cxxflags)
%!  tarball = getenv('LAGPRIMS_PACKAGE');
%!  modules = strsplit(getenv('LAGPRIMS_MODULES'));
%!  toolbox = getenv('LAGPRIMS_TOOLBOX');
%!  if any(strcmp(strsplit(path(), pathsep()), toolbox))
%!    rmpath(toolbox);
%!  end
%!  prefix = tempname();
%!  mkdir(prefix);
%!  ## Both package lists in the prefix, which starts empty: the packages of
%!  ## the machine (Debian's octave-* packages, the user's own) stay out of
%!  ## sight and untouched.  The test file runs in an Octave of its own.
%!  pkg('prefix', prefix, prefix);
%!  pkg('local_list', fullfile(prefix, 'octave_packages'));
%!  pkg('global_list', fullfile(prefix, 'octave_packages_global'));
%!  old_cxxflags = getenv('CXXFLAGS');
%!  setenv('CXXFLAGS', cxxflags);
%!  unwind_protect
%!    evalc('pkg(''install'', tarball)');
%!    pkg('load', 'lagprims');
%!    for i = 1:numel(modules)
%!      assert(strncmp(which(modules{i}), prefix, numel(prefix)), modules{i});
%!      assert(exist(modules{i}), 3);
%!      check_help_example(modules{i});
%!    end
%!    check_selftest(prefix);
%!    check_no_fma(fileparts(which(modules{1})));
%!    pkg('unload', 'lagprims');
%!    clear(modules{:});
%!    pkg('uninstall', 'lagprims');
%!    assert(isempty(pkg('list')));
%!    if ! isempty(dir(fullfile(prefix, 'lagprims*')))
%!      [~, listing] = system(sprintf('ls -laR "%s"', prefix));
%!      error('left after uninstall:\n%s', listing);
%!    end
%!  unwind_protect_cleanup
%!    setenv('CXXFLAGS', old_cxxflags);
%!    confirm_recursive_rmdir(false, 'local');
%!    rmdir(prefix, 's');
%!  end_unwind_protect
%!endfunction

%!test install_and_check('');
%!test install_and_check('-O3 -ffast-math -march=native');
%!test install_and_check('-Ofast');

## Without make on the path, pkg install stops before building and says
## what is missing (and how to get it on Debian), not a shell's "not found".
%!test
%!  tarball = getenv('LAGPRIMS_PACKAGE');
%!  bin = tempname();
%!  mkdir(bin);
%!  old_path = getenv('PATH');
%!  for folder = strsplit(old_path, pathsep())
%!    for f = dir(folder{1})'
%!      if ! f.isdir && ! any(strcmp(f.name, {'make', 'gmake'})) && ! exist(fullfile(bin, f.name), 'file')
%!        symlink(fullfile(folder{1}, f.name), fullfile(bin, f.name));
%!      end
%!    end
%!  end
%!  prefix = tempname();
%!  mkdir(prefix);
%!  pkg('prefix', prefix, prefix);
%!  pkg('local_list', fullfile(prefix, 'octave_packages'));
%!  pkg('global_list', fullfile(prefix, 'octave_packages_global'));
%!  setenv('PATH', bin);
%!  unwind_protect
%!    try
%!      evalc('pkg(''install'', tarball)');
%!      error('installed without make');
%!    catch err
%!      assert(! isempty(strfind(err.message, 'lagprims: installing the package needs make')), err.message);
%!    end
%!    assert(isempty(pkg('list')));
%!  unwind_protect_cleanup
%!    setenv('PATH', old_path);
%!    confirm_recursive_rmdir(false, 'local');
%!    rmdir(prefix, 's');
%!    rmdir(bin, 's');
%!  end_unwind_protect
