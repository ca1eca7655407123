#!/usr/bin/env bash
# First command of the quick start: installs what a fresh Debian 12 machine
# lacks, builds every module file for Linux, Windows and macOS (x86-64 and
# Apple silicon; and for GNU Octave), puts the MATLAB ones in one toolbox
# folder, and shows the primitives at work in Octave: the demo prints its
# numbers and draws its figure into build/demo.png (gnuplot-nox draws it
# without a display).  espeak-ng and praat serve the pitch example's test:
# spoken sentences, and a reference pitch to compare with.
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/packages.sh
. scripts/install_missing.sh
install_missing "${full_packages[@]}"
clang_runtime=$(clang_runtime_package)
install_missing "$clang_runtime"

# Windows and macOS files first: the Linux build's tests read them too.
for preset in windows macos macos-arm64 release; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
done
cmake -P cmake/Toolbox.cmake
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
echo
echo "Toolbox folder (add it to the MATLAB path): build/dist/lagprims-$version/," \
     "also as build/dist/lagprims-$version-matlab.zip"
ls "build/dist/lagprims-$version"
echo
octave-cli --norc --no-history --quiet demo/demo.m
