## build_lagprims: every module compiled from source with Octave's own mex
## into a folder of its own, with the help texts, lagprims_selftest and its
## table beside the module files; the self-test passes there.  Once with
## the flags as they come, and once under a user's CXXFLAGS and LDFLAGS that
## would change results if they came last; the script leaves both as it
## found them.

%!function build_and_check (cxxflags, ldflags)
%!  out = tempname();
%!  src = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'toolbox');
%!  modules = strsplit(getenv('LAGPRIMS_MODULES'));
%!  old = {getenv('CXXFLAGS'), getenv('LDFLAGS')};
%!  setenv('CXXFLAGS', cxxflags);
%!  setenv('LDFLAGS', ldflags);
%!  addpath(src);
%!  unwind_protect
%!    log = evalc('build_lagprims(out)');
%!    assert({getenv('CXXFLAGS'), getenv('LDFLAGS')}, {cxxflags, ldflags});
%!    addpath(out);
%!    built = dir(fullfile(out, '*.mex'));
%!    assert(sort(strrep({built.name}, '.mex', '')), sort(modules));
%!    for i = 1:numel(modules)
%!      assert(which(modules{i}), fullfile(out, [modules{i} '.mex']));
%!      assert(exist(fullfile(out, [modules{i} '.m']), 'file'), 2);
%!      check_help_example(modules{i});
%!    end
%!    check_selftest(out);
%!    check_no_fma(out);
%!    clear(modules{:});
%!  unwind_protect_cleanup
%!    setenv('CXXFLAGS', old{1});
%!    setenv('LDFLAGS', old{2});
%!    rmpath(out);
%!    rmpath(src);
%!    confirm_recursive_rmdir(false, 'local');
%!    if exist(out, 'dir')
%!      rmdir(out, 's');
%!    end
%!  end_unwind_protect
%!endfunction

%!test build_and_check('', '');
%!test build_and_check('-O3 -ffast-math -march=native', '-Ofast');
%!test build_and_check('-funsafe-math-optimizations', '');

## On Windows, MATLAB's selected C++ compiler decides: Microsoft's is refused
## before anything compiles, with what to do instead; GCC (MinGW-w64), Clang
## and no selected compiler at all (MEX says so itself) pass.  The compiler
## configuration is a stub that returns what the case sets.

%!function cc = compiler(name, shortname, manufacturer)
%!  cc = struct('Name', name, 'ShortName', shortname, 'Manufacturer', manufacturer, 'Language', 'C++');
%!endfunction

%!test
%! stub = tempname();
%! mkdir(fullfile(stub, '+mex'));
%! fid = fopen(fullfile(stub, '+mex', 'getCompilerConfigurations.m'), 'w');
%! fprintf(fid, ['function cc = getCompilerConfigurations(lang, which)\n' ...
%!               '  global lagprims_stub_cc\n' ...
%!               '  assert(strcmp(lang, ''C++'') && strcmp(which, ''Selected''));\n' ...
%!               '  cc = lagprims_stub_cc;\n' ...
%!               'end\n']);
%! fclose(fid);
%! private = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'toolbox', 'private');
%! addpath(stub, private);
%! global lagprims_stub_cc
%! cases = {compiler('Microsoft Visual C++ 2022', 'MSVCPP170', 'Microsoft'), true
%!          compiler('Microsoft Visual C++ 2019', 'MSVCPP160', 'Microsoft'), true
%!          compiler('MinGW64 Compiler (C++)', 'mingw64-g++', 'GNU'), false
%!          compiler('Clang', 'Clang++', 'Apple'), false
%!          struct('Name', {}, 'ShortName', {}, 'Manufacturer', {}, 'Language', {}), false};
%! unwind_protect
%!   for i = 1:rows(cases)
%!     lagprims_stub_cc = cases{i, 1};
%!     if cases{i, 2}
%!       try
%!         check_compiler();
%!         error('check_compiler let %s through', lagprims_stub_cc.Name);
%!       catch err
%!         assert(err.identifier, 'lagprims:compiler');
%!         for part = {lagprims_stub_cc.Name, 'GCC or Clang', 'MinGW-w64', 'add-on', ...
%!                     'mex -setup C++', 'shipped .mexw64 files need no compiler'}
%!           assert(! isempty(strfind(err.message, part{1})), err.message);
%!         end
%!       end
%!     else
%!       check_compiler();
%!     end
%!   end
%! unwind_protect_cleanup
%!   clear -global lagprims_stub_cc
%!   rmpath(stub, private);
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(stub, 's');
%! end_unwind_protect
