## build_lagprims: every module compiled from source with Octave's own mex
## into a folder of its own, with the help texts beside the module files.

%!test
%! out = tempname();
%! src = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'toolbox');
%! modules = strsplit(getenv('LAGPRIMS_MODULES'));
%! addpath(src);
%! unwind_protect
%!   log = evalc('build_lagprims(out)');
%!   addpath(out);
%!   built = dir(fullfile(out, '*.mex'));
%!   assert(sort(strrep({built.name}, '.mex', '')), sort(modules));
%!   for i = 1:numel(modules)
%!     assert(which(modules{i}), fullfile(out, [modules{i} '.mex']));
%!     assert(exist(fullfile(out, [modules{i} '.m']), 'file'), 2);
%!     check_help_example(modules{i});
%!   end
%! unwind_protect_cleanup
%!   rmpath(out);
%!   rmpath(src);
%!   confirm_recursive_rmdir(false, 'local');
%!   if exist(out, 'dir')
%!     rmdir(out, 's');
%!   end
%! end_unwind_protect
