function build_lagprims(outdir)
%BUILD_LAGPRIMS  Compile all nine modules from source with this host's MEX.
%   BUILD_LAGPRIMS compiles every module into the folder that holds this
%   file, beside the help texts, so that folder is ready to be added to the
%   path. Use it where no module file is shipped for your platform (Apple
%   silicon, Linux on ARM, a newer host).
%
%   BUILD_LAGPRIMS(OUTDIR) compiles into OUTDIR instead and copies the help
%   texts there too; add OUTDIR to the path afterwards.
%
%   It works in MATLAB and in GNU Octave and needs a C++17 compiler set up
%   for MEX (in MATLAB: mex -setup C++). Every build turns off the fusing
%   of a multiplication and an addition into one rounding, so the results
%   are the same to the last bit as on every other platform. MATLAB modules
%   use the 32-bit-size matrix API on Linux and Windows and the 64-bit one
%   on macOS, the forms the shipped module files have.
%
%   Example:
%     build_lagprims(tempname)
%
%   See also MEX, CONTENTS.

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
    'troughpick',  {'picking/troughpick.cpp', 'picking/dip_scan.cpp'}
    'troughpick2', {'picking/troughpick2.cpp', 'picking/dip_scan.cpp'}
    'lowspot',     {'picking/lowspot.cpp'}
    'vertexfit',   {'picking/vertexfit.cpp'}
    'fracpick',    {'interp/fracpick.cpp'}
  };

  octave = exist('OCTAVE_VERSION', 'builtin') ~= 0;
  if octave
    % mkoctfile takes its compiler flags from the environment when set.
    old = getenv('CXXFLAGS');
    restore = onCleanup(@() setenv('CXXFLAGS', old));
    setenv('CXXFLAGS', [strtrim(mkoctfile('-p', 'CXXFLAGS')) ' -ffp-contract=off']);
  else
    flags = matlab_flags();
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
  end
  fprintf('modules built in %s\n', outdir);
end

function flags = matlab_flags()
  % Linux and Windows modules use the 32-bit-size API, whose matrix
  % creation is mxCreateDoubleMatrix_700; macOS modules the 64-bit one
  % (mxCreateDoubleMatrix_730).
  if ismac
    flags = {'-largeArrayDims'};
  else
    flags = {'-compatibleArrayDims'};
  end
  msvc = false;
  if ispc
    try
      cc = mex.getCompilerConfigurations('C++', 'Selected');
      msvc = ~isempty(cc) && ~isempty(strfind(cc(1).Manufacturer, 'Microsoft'));
    catch
      msvc = true;
    end
  end
  if msvc
    flags{end + 1} = 'COMPFLAGS=$COMPFLAGS /std:c++17 /fp:precise';
  else
    flags{end + 1} = 'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off';
  end
end

function p = canonical(p)
  % The same folder written two ways (relative, trailing separator).
  old = pwd;
  cd(p);
  p = pwd;
  cd(old);
end
