function run_octave_test(file)
% RUN_OCTAVE_TEST  Run the test blocks of FILE with the build's toolbox
% folder on the path; exit with status 0 only when every block passes.
  addpath(getenv('LAGPRIMS_TOOLBOX'));
  [npass, ntests] = test(file, 'normal', stdout);
  printf('%s: %d of %d passed\n', file, npass, ntests);
  exit(double(ntests == 0 || npass < ntests));
end
