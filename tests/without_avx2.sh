#!/bin/sh
# Runs test programs on an emulated x86-64 CPU without AVX (Nehalem), so the
# baseline path of every kernel is known to run on any x86-64 machine.
# Exit status 77 tells ctest the test was skipped.
qemu=$(command -v qemu-x86_64) || {
  echo "SKIPPED: qemu-x86_64 not found (Debian package qemu-user); the baseline path was not run on a CPU without AVX2"
  exit 77
}
status=0
for t in "$@"; do
  echo "== $t on qemu-x86_64 -cpu Nehalem"
  LAGPRIMS_EXPECT_BASELINE=1 "$qemu" -cpu Nehalem "$t" --gtest_brief=1 || status=1
done
exit $status
