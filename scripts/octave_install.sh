#!/usr/bin/env bash
# The route for GNU Octave users: installs only what building the Octave
# package needs (Octave, its development headers, a C++ compiler, make, and
# CMake, which packs the package from the source tree), makes the package,
# installs it for the current user and checks it.  None of the cross builds,
# emulators or checkers of the full quick start (Wine, mingw-w64, clang,
# valgrind, qemu) is needed or installed.
#
# LAGPRIMS_OCTAVE_BUILD names the build folder (default build/octave).  The
# package goes to the current user's Octave packages, under $HOME.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(octave liboctave-dev g++ make cmake)
. scripts/install_missing.sh
install_missing "${packages[@]}"

# Only the package is built: its tarball holds the sources, and Octave's
# package manager compiles them with mkoctfile on this machine.  Without the
# tests and the benchmark the configure step needs nothing beyond the above.
build=${LAGPRIMS_OCTAVE_BUILD:-build/octave}
cmake -S . -B "$build" -DLAGPRIMS_TESTS=OFF -DLAGPRIMS_OCTAVE=ON
cmake --build "$build" --target octave_package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
tarball=$(cd "$build/package" && pwd)/lagprims-$version.tar.gz

# -local: as root, Octave would otherwise install into the system tree.
octave-cli --norc --no-history --quiet --eval "
  pkg('install', '-local', '$tarball');
  pkg('load', 'lagprims');
  if ~lagprims_selftest()
    exit(1);
  end
  info = pkg('list', 'lagprims');
  printf('package folder: %s\n', info{1}.dir);"

echo
echo "lagprims $version is installed for $(id -un), in the folder named above (the"
echo "package file stays in $tarball). In Octave, load it with"
echo "  pkg load lagprims"
echo "in every session (or put that line in ~/.octaverc), and see the functions with:"
echo "  help lagprims"
