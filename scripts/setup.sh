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

packages=(cmake ninja-build g++ lld binutils libgtest-dev libgmock-dev libbenchmark-dev
          octave liboctave-dev make clang-14 libclang-rt-14-dev valgrind
          g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix googletest wine wine64 clang llvm qemu-user
          g++-aarch64-linux-gnu libc6-dev-arm64-cross gnuplot-nox fonts-freefont-otf
          espeak-ng praat)
. scripts/install_missing.sh
# The corpus example: Octave's parallel package, speech to analyse (espeak-ng,
# sox), and its cluster test's namespaces (iproute2, util-linux).
packages+=(octave-parallel espeak-ng sox iproute2 util-linux)
install_missing "${packages[@]}"

# Windows and macOS files first: the Linux build's tests read them too.
for preset in windows macos macos-arm64 release; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
done
cmake -P cmake/Toolbox.cmake
echo
echo "Toolbox folder (add it to the MATLAB path): build/dist/lagprims/, also as build/dist/lagprims.zip"
ls build/dist/lagprims
echo
octave-cli --norc --no-history --quiet demo/demo.m
