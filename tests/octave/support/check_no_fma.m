function check_no_fma(folder)
% CHECK_NO_FMA  Every .mex file in FOLDER holds no fused multiply-add
% instruction (tests/no_fma.sh), whatever the flags it was built with
% allowed the compiler to use (-march=native on a CPU with FMA).
  script = fullfile(getenv('LAGPRIMS_SOURCE_DIR'), 'tests', 'no_fma.sh');
  [status, out] = system(sprintf('sh "%s" "%s" "*.mex"', script, folder));
  assert(status == 0, 'fused multiply-add in %s:\n%s', folder, out);
end
