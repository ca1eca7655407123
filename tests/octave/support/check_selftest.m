function check_selftest(where)
% CHECK_SELFTEST  Run lagprims_selftest, which must come from the folder
% WHERE, on the modules of the path: every module of the build passes, and
% this process still computes with subnormal numbers afterwards (a module
% linked with crtfastmath.o turns on flush-to-zero for the whole process
% when it loads).
  found = which('lagprims_selftest');
  assert(strncmp(found, where, numel(where)), 'lagprims_selftest is %s, not in %s', found, where);
  modules = strsplit(getenv('LAGPRIMS_MODULES'));
  printed = evalc('passed = lagprims_selftest();');
  assert(passed, printed);
  closing = sprintf('^%d passed, 0 failed$', numel(modules));
  assert(~isempty(regexp(printed, closing, 'once', 'lineanchors')), printed);
  tiny = realmin;
  assert(tiny / 4 == pow2(-1024), 'flush-to-zero is on after loading the modules');
end
