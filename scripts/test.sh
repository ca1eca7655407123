#!/usr/bin/env bash
# Second command of the quick start: the whole test suite: the Windows files
# under Wine, the Linux aarch64 files under qemu-aarch64, the macOS files'
# builds (x86-64 and arm64), then the optimised Linux build (with the
# structure checks of every platform's files), once more under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and once
# under valgrind memcheck; then every module's fuzz target for a bounded time
# (LAGPRIMS_FUZZ_SECONDS, 60 each).
set -euo pipefail
cd "$(dirname "$0")/.."
# The Windows module tests under Wine, the aarch64 ones under qemu, the
# macOS builds (structure checks need their files), then the Linux suite
# with the structure checks of every platform's files.
cmake --workflow --preset windows
cmake --workflow --preset arm64
cmake --workflow --preset macos
cmake --workflow --preset macos-arm64
cmake --workflow --preset release
cmake --workflow --preset sanitize
cmake --workflow --preset memcheck
cmake --workflow --preset fuzz
