#!/usr/bin/env bash
# First command of the quick start: installs what a fresh Debian 12 machine
# lacks, builds every module file, and shows the primitives at work in GNU
# Octave.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ lld binutils libgtest-dev libgmock-dev libbenchmark-dev
          octave liboctave-dev make qemu-user)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake --preset release
cmake --build --preset release
echo
echo "Module files: build/release/toolbox/"
ls build/release/toolbox
echo
octave-cli --norc --no-history --quiet demo/demo.m
