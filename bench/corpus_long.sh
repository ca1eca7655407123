#!/usr/bin/env bash
# corpus_long.sh: one hour of espeak-ng speech at 16 kHz and at 44.1 kHz
# through the corpus runner and through f0_wav (bench/corpus_long.m). Not a
# test; run after a release build. The files (115 MB and 318 MB) are made in
# a folder of /var/tmp and removed afterwards.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
run=$(mktemp -d /var/tmp/lagprims-long.XXXXXX)
trap 'rm -rf "$run"' EXIT
timeout 300 bash "$src/tests/octave/support/make_corpus.sh" "$run/make" 1 > /dev/null
len=$(soxi -D "$run/make/long.wav")
reps=$(awk -v l="$len" 'BEGIN { print int(3600 / l) }')
for rate in 16000 44100; do
  sox "$run/make/long.wav" -r $rate "$run/one_$rate.wav"
  sox "$run/one_$rate.wav" "$run/hour_$rate.wav" repeat "$reps"
  rm "$run/one_$rate.wav"
done
CORPUS_LONG_FILES="$run/hour_16000.wav $run/hour_44100.wav" \
  timeout 1800 octave-cli --norc --no-history --quiet "$src/bench/corpus_long.m"
