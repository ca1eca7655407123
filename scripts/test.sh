#!/usr/bin/env bash
# Second command of the quick start: the whole test suite: the Windows files
# under Wine, then on the optimised Linux build and once more under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows module tests under Wine, the macOS build (structure checks
# need its files), then the Linux suite with the structure checks of all
# three platforms' files.
cmake --workflow --preset windows
cmake --workflow --preset macos
cmake --workflow --preset release
cmake --workflow --preset sanitize
