## pkg install runs this before it builds the modules: they are compiled on
## the user's machine with make and the C++ compiler mkoctfile names, and
## without either the build would stop with a shell's "not found".
function pre_install (desc)
  [status, ~] = system ("make --version");
  if (status != 0)
    error (["lagprims: installing the package needs make, which is not on this system's path. " ...
            "On Debian and Ubuntu: sudo apt-get install make g++"]);
  endif
  [cxx, status] = mkoctfile ("-p", "CXX");
  cxx = strtrim (cxx);
  if (status == 0 && ! isempty (cxx))
    [status, ~] = system ([cxx " --version"]);
  endif
  if (status != 0)
    error (["lagprims: installing the package needs a C++17 compiler (mkoctfile names \"%s\"), " ...
            "which is not on this system's path. On Debian and Ubuntu: sudo apt-get install g++"], cxx);
  endif
endfunction
