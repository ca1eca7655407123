#!/usr/bin/env bash
# Second command of the quick start: the whole test suite: the Windows files
# under Wine, the macOS files' build, then the optimised Linux build (with the
# structure checks of all three platforms' files), once more under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and once
# under valgrind memcheck; the modules once more from clang -O3, GCC -O0 and
# GCC -O2, each checked against the bit-pattern table; then every module's
# fuzz target for a bounded time (LAGPRIMS_FUZZ_SECONDS, 60 each).
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows module tests under Wine, the macOS build (structure checks
# need its files), then the Linux suite with the structure checks of all
# three platforms' files.
cmake --workflow --preset windows
cmake --workflow --preset macos
cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck
# Other compilers and optimisation levels must give the table's bits too.
cmake --workflow --preset clang
cmake --workflow --preset gcc-O0
cmake --workflow --preset gcc-O2
cmake --workflow --preset fuzz
