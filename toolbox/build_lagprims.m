function build_lagprims(outdir)
%BUILD_LAGPRIMS  Compile all nine modules from source with this host's MEX.
%   BUILD_LAGPRIMS compiles every module into the folder that holds this
%   file, beside the help texts, so that folder is ready to be added to the
%   path. Use it where no module file is shipped for your platform (Apple
%   silicon, Linux on ARM, a newer host).
%
%   BUILD_LAGPRIMS(OUTDIR) compiles into OUTDIR instead and copies the help
%   texts there too, and LAGPRIMS_SELFTEST with its table; add OUTDIR to the
%   path afterwards.
%
%   Run LAGPRIMS_SELFTEST after building: it checks every module against
%   the stored results, to the last bit.
%
%   It works in MATLAB and in GNU Octave and needs GCC or Clang with C++17
%   set up for MEX (in MATLAB: mex -setup C++; on Windows that is MinGW-w64,
%   which MATLAB supports as an add-on: Microsoft's compiler does not take
%   the sources, and the script stops before compiling with it). Flags of
%   its own come after any the environment or the MEX configuration adds
%   (CXXFLAGS, LDFLAGS): no fusing of a multiplication and an addition into
%   one rounding and nothing of -ffast-math or -Ofast, when compiling and
%   when linking, so the results are the same to the last bit as on every
%   other platform whatever those flags hold. MATLAB modules use the
%   32-bit-size matrix API on Linux and Windows and the 64-bit one on
%   macOS, the forms the shipped module files have.
%
%   Example:
%     build_lagprims(tempname)
%
%   See also LAGPRIMS_SELFTEST, MEX, CONTENTS.

  here = fileparts(mfilename('fullpath'));
  root = fileparts(here);
  if nargin < 1 || isempty(outdir)
    outdir = here;
  end
  if ~exist(outdir, 'dir')
    mkdir(outdir);
  end

  % One row per module: its name and its sources, relative to the source
  % tree. Every module also includes the shared gateway header and the
  % headers of simd/, which hold what differs between instruction sets.
  modules = {
    'lagsquares',  {'lagdomain/lagsquares.cpp'}
    'meanscale',   {'lagdomain/meanscale.cpp'}
    'slidetotal',  {'running/slidetotal.cpp'}
    'boxblur',     {'running/boxblur.cpp'}
    'troughpick',  {'picking/troughpick.cpp', 'picking/dip_gateway.cpp', 'picking/dip_scan.cpp'}
    'troughpick2', {'picking/troughpick2.cpp', 'picking/dip_gateway.cpp', 'picking/dip_scan.cpp'}
    'lowspot',     {'picking/lowspot.cpp'}
    'vertexfit',   {'picking/vertexfit.cpp'}
    'fracpick',    {'interp/fracpick.cpp'}
  };

  octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
  [compile, link] = exactness_flags();
  if octave
    % mkoctfile takes its flags from the environment when set, else its
    % own; CXXFLAGS comes on the compile and the link line, LDFLAGS after
    % it on the link line.
    oldcxx = getenv('CXXFLAGS');
    oldld = getenv('LDFLAGS');
    restore = onCleanup(@() set_flags(oldcxx, oldld));
    set_flags([strtrim(mkoctfile('-p', 'CXXFLAGS')) ' ' compile], ...
              [strtrim(mkoctfile('-p', 'LDFLAGS')) ' ' link]);
  else
    if ispc
      check_compiler();
    end
    flags = matlab_flags(compile, link);
  end

  for i = 1:size(modules, 1)
    name = modules{i, 1};
    srcs = fullfile(root, modules{i, 2});
    incs = unique([{fullfile(root, 'gateway'), fullfile(root, 'simd')}, cellfun(@fileparts, srcs, 'UniformOutput', false)]);
    incs = strcat('-I', incs);
    fprintf('building %s\n', name);
    if octave
      mex('-o', fullfile(outdir, [name '.mex']), incs{:}, srcs{:});
    else
      mex(flags{:}, '-outdir', outdir, '-output', name, incs{:}, srcs{:});
    end
  end

  % The help texts sit beside the module files: HELP reads the .m file,
  % while a call runs the module, which wins over an .m file of its name.
  if ~strcmp(canonical(outdir), canonical(here))
    for i = 1:size(modules, 1)
      copyfile(fullfile(here, [modules{i, 1} '.m']), outdir);
    end
    copyfile(fullfile(here, 'Contents.m'), outdir);
    % The self-test and the table it reads, so that the folder checks
    % itself.
    copyfile(fullfile(here, 'lagprims_selftest.m'), outdir);
    copyfile(fullfile(root, 'tests', 'bitpatterns', 'lagprims_bitpatterns.txt'), outdir);
  end
  fprintf('modules built in %s\n', outdir);
end

function flags = matlab_flags(compile, link)
  % Linux and Windows modules use the 32-bit-size API, whose matrix
  % creation is mxCreateDoubleMatrix_700; macOS modules the 64-bit one
  % (mxCreateDoubleMatrix_730).
  if ismac
    flags = {'-largeArrayDims'};
  else
    flags = {'-compatibleArrayDims'};
  end
  % MEX puts the optimisation flags after the others on both lines, so
  % ours go at the end of each.
  flags = [flags, {['CXXFLAGS=$CXXFLAGS -std=c++17 ' compile], ...
                   ['CXXOPTIMFLAGS=$CXXOPTIMFLAGS ' compile], ...
                   ['LDFLAGS=$LDFLAGS ' link], ...
                   ['LDOPTIMFLAGS=$LDOPTIMFLAGS ' link]}];
end

function set_flags(cxxflags, ldflags)
  setenv('CXXFLAGS', cxxflags);
  setenv('LDFLAGS', ldflags);
end

function p = canonical(p)
  % The same folder written two ways (relative, trailing separator).
  old = pwd;
  cd(p);
  p = pwd;
  cd(old);
end
