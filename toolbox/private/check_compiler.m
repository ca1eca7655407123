function check_compiler()
%CHECK_COMPILER  Stop before compiling when the selected C++ compiler is Microsoft's.
%   The sources use GCC and Clang vector extensions, which Microsoft's
%   compiler does not accept; MATLAB on Windows builds them with MinGW-w64.
%   Without a selected compiler nothing is decided here: MEX says so
%   itself.

  % feval: Octave would read mex.getCompilerConfigurations as a call of
  % its own mex function.
  cc = feval('mex.getCompilerConfigurations', 'C++', 'Selected');
  if ~isempty(cc) && ~isempty(strfind(cc(1).Manufacturer, 'Microsoft'))
    error('lagprims:compiler', ['build_lagprims: the selected C++ compiler is %s, which does not ' ...
           'accept the GCC and Clang vector extensions of the sources. They need GCC or Clang: ' ...
           'install MinGW-w64, which MATLAB supports as an add-on, and select it with ' ...
           'mex -setup C++. The shipped .mexw64 files need no compiler at all.'], cc(1).Name);
  end
end
