#!/usr/bin/env bash
# Second command of the quick start: the whole test suite: the Windows files
# under Wine, the Linux aarch64 files under qemu-aarch64, the macOS files'
# builds (x86-64 and arm64), then the optimised Linux build (with the
# structure checks of every platform's files), once more under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and once
# under valgrind memcheck; the modules once more from clang -O3, GCC -O0 and
# GCC -O2, each checked against the bit-pattern table; then every module's
# fuzz target for a bounded time (LAGPRIMS_FUZZ_SECONDS, 60 each); last the
# Octave side on Debian 13 and unstable, each in a chroot of its own
# (scripts/debian_chroots.sh; kept in .cache/ or $LAGPRIMS_CACHE).
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows module tests under Wine, the aarch64 ones under qemu, the
# macOS builds (structure checks need their files), then the Linux suite with
# the structure checks of every platform's files.
cmake --workflow --preset windows
cmake --workflow --preset arm64
cmake --workflow --preset macos
cmake --workflow --preset macos-arm64
cmake --workflow --preset release
# The pitch example against Praat on espeak-ng sentences once more, its table
# (frames, gross errors, median cents, module against plain) in the log:
# ctest keeps a passing test's output to itself.
ctest --test-dir build/release -R '^octave_pitch_praat$' --verbose |
  sed -n 's/^[0-9]*: //p' | sed -n '/^voice /,/^de /p'
# The pitch evaluation's summary against Praat ac and cc, and its goals.
ctest --test-dir build/release -R '^octave_pitch_eval$' --verbose |
  sed -n 's/^[0-9]*: //p' | sed -n '/^| material /,/^goals met/p'
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck
# Other compilers and optimisation levels must give the table's bits too.
cmake --workflow --preset clang
cmake --workflow --preset gcc-O0
cmake --workflow --preset gcc-O2
cmake --workflow --preset fuzz
# The Octave-only route, the release build and its Octave tests on the newer
# Debian releases: their Octave, GCC and Google Benchmark.
bash scripts/debian_chroots.sh trixie sid
