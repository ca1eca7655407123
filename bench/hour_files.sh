#!/usr/bin/env bash
# hour_files.sh DIR: one hour of espeak-ng speech (the corpus fixture's long
# recording, repeated) as DIR/hour_16000.wav and DIR/hour_44100.wav, for the
# long-file benchmarks. DIR/make holds the fixture it was cut from.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
timeout 300 bash "$src/tests/octave/support/make_corpus.sh" "$dir/make" 1 > /dev/null
len=$(soxi -D "$dir/make/long.wav")
reps=$(awk -v l="$len" 'BEGIN { print int(3600 / l) }')
for rate in 16000 44100; do
  sox -R "$dir/make/long.wav" -r $rate "$dir/one_$rate.wav"
  sox -R "$dir/one_$rate.wav" "$dir/hour_$rate.wav" repeat "$reps"
  rm "$dir/one_$rate.wav"
done
