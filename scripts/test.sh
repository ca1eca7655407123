#!/usr/bin/env bash
# Second command of the quick start: the whole test suite, once on the
# optimised build, once under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer and once under valgrind memcheck; then every
# module's fuzz target for a bounded time (LAGPRIMS_FUZZ_SECONDS, 60 each).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck
cmake --workflow --preset fuzz
