function [compile, link] = exactness_flags()
%EXACTNESS_FLAGS  Flags that every source build puts after the user's own.
%   [COMPILE, LINK] = EXACTNESS_FLAGS() gives the compiler flags that come
%   last on the compile line and the flags that come last on the link line,
%   so that nothing a user's CXXFLAGS, LDFLAGS or MEX configuration holds
%   can change a result. Both GCC and Clang take them; the last of two
%   opposite flags wins.
%
%   Compile: no fused multiply-add (-ffp-contract=off) and none of what
%   -ffast-math turns on. A later -O3 replaces an -Ofast, which
%   -fno-fast-math alone does not fully undo: Clang still assumes flushed
%   subnormals after it.
%
%   Link: GCC links crtfastmath.o into a shared object linked with -Ofast,
%   -ffast-math or -funsafe-math-optimizations; its constructor turns on
%   flush-to-zero for the whole host process when the module loads,
%   changing every later result in it. Each of the three is undone here.
%
%   cmake/OctavePackage.cmake reads the two lines below for the Octave
%   package's Makefile: keep each a single quoted string.

  compile = '-O3 -ffp-contract=off -fno-fast-math';
  link = '-O3 -fno-fast-math -fno-unsafe-math-optimizations';
end
