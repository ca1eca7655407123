#!/usr/bin/env bash
# Second command of the quick start: the whole test suite, once on the
# optimised build and once under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset release
cmake --workflow --preset sanitize
