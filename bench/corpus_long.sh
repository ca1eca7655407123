#!/usr/bin/env bash
# corpus_long.sh: one hour of espeak-ng speech at 16 kHz and at 44.1 kHz
# through the corpus runner and through f0_wav (bench/corpus_long.m). Not a
# test; run after a release build. The files (115 MB and 318 MB) are made in
# a folder of /var/tmp and removed afterwards.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
run=$(mktemp -d /var/tmp/lagprims-long.XXXXXX)
trap 'rm -rf "$run"' EXIT
bash "$src/bench/hour_files.sh" "$run"
CORPUS_LONG_FILES="$run/hour_16000.wav $run/hour_44100.wav" \
  timeout 1800 octave-cli --norc --no-history --quiet "$src/bench/corpus_long.m"
