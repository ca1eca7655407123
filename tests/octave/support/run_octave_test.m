function run_octave_test(file)
% RUN_OCTAVE_TEST  Run the test blocks of FILE with the build's toolbox
% folder on the path; exit with status 0 only when every block passes.
% LAGPRIMS_MODULES_FIRST: a folder of module files that comes before the
% toolbox folder's (the files built to take the baseline path), whose path
% LAGPRIMS_MODULE_PATH names.
  addpath(getenv('LAGPRIMS_TOOLBOX'));
  where = '';
  if (! isempty(getenv('LAGPRIMS_MODULES_FIRST')))
    addpath(getenv('LAGPRIMS_MODULES_FIRST'));
    where = sprintf(' on the %s path of the modules in %s', getenv('LAGPRIMS_MODULE_PATH'), ...
                    getenv('LAGPRIMS_MODULES_FIRST'));
  end
  [npass, ntests] = test(file, 'normal', stdout);
  printf('%s: %d of %d passed%s\n', file, npass, ntests, where);
  exit(double(ntests == 0 || npass < ntests));
end
