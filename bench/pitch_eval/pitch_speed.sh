#!/usr/bin/env bash
# Speed and peak memory of a pitch tracker (an examples/pitch folder and
# its module files) against Praat's To Pitch (ac), on espeak-ng speech:
# a 10-minute file at 16 and at 44.1 kHz, and a 1-hour file at 44.1 kHz.
#
#   bash bench/pitch_eval/pitch_speed.sh [PITCHDIR [MODULEDIR [CORE [THREADS]]]]
#
# Per second of audio (reading the file excluded, best of 3 runs): the
# tracker on one core, Praat pinned to the same core, and Praat with its own
# threads on the cores THREADS, and the ratios the goals name: Praat pinned
# at least 3 times the tracker's time, Praat's threads at least the
# tracker's (on one core: workers sharing a long recording would divide it).
# Peak memory (/usr/bin/time -v, Debian's package time): Octave reading the
# hour (the samples as doubles), the tracker through f0_wav on it, and Praat
# reading it and taking its pitch.
# CORE (default 11) and THREADS (default 0-10) are taskset core lists.
# Not a test: it prints figures and the CPU, and fails on nothing slow.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pitchdir=${1:-$root/examples/pitch}
moduledir=${2:-$root/build/release/toolbox}
core=${3:-11}
threads=${4:-0-10}
cache=${LAGPRIMS_PITCH_EVAL_CACHE:-$root/build/pitch_eval}/speed
mkdir -p "$cache"
export LC_ALL=C

# About 40 s of three voices, joined, repeated to 10 minutes, resampled.
if [ ! -f "$cache/hour44k.wav" ]; then
  espeak-ng -v en -p 50 -w "$cache/a.wav" "The quick brown fox jumps over the lazy dog, while seven wizards quietly hum. Nobody knew where the missing letters had gone, and the rain kept falling on the old stone bridge."
  espeak-ng -v en+f3 -p 50 -w "$cache/b.wav" "She sells sea shells by the sea shore on a bright summer morning. Every morning the birds sing loudly in the old oak tree, and the children run down to the water."
  espeak-ng -v en-us -p 40 -w "$cache/c.wav" "We will meet again tomorrow evening at the usual place. Is this the right way to the station, or should we turn left here at the corner by the bakery?"
  sox -V1 -R "$cache/a.wav" "$cache/b.wav" "$cache/c.wav" "$cache/joined.wav"
  for rate in 16000 44100; do
    sox -V1 -R "$cache/joined.wav" -b 16 -r $rate "$cache/ten$rate.wav" repeat 40 trim 0 600
  done
  sox -V1 -R "$cache/ten44100.wav" "$cache/hour44k.wav" repeat 5
  rm -f "$cache/a.wav" "$cache/b.wav" "$cache/c.wav" "$cache/joined.wav"
fi

printf '%s, cpu family %s, model %s; tracker %s\n' \
  "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
  "$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
  "$(sed -n 's/^model[[:space:]]*: //p' /proc/cpuinfo | head -1)" "$pitchdir"
per_second() {  # "seconds duration" -> milliseconds per audio second
  awk '{printf "%.3f", 1000 * $1 / $2}'
}
printf '\n%-8s %22s %22s %22s %14s %14s\n' "10 min" "tracker, core $core" "Praat ac, core $core" \
  "Praat ac, cores $threads" "pinned/ours" "threads/ours"
printf '%-8s %22s %22s %22s %14s %14s\n' "" "ms per audio s" "ms per audio s" "ms per audio s (wall)" \
  "(goal >= 3)" "(goal >= 1)"
for rate in 16000 44100; do
  file=$cache/ten$rate.wav
  ours=$(taskset -c "$core" octave-cli --norc --no-history --quiet "$here/time_tracker.m" \
           "$pitchdir" "$moduledir" "$file" 3 | per_second)
  pinned=$(taskset -c "$core" praat --run "$here/time_pitch.praat" "$file" 3 0.01 75 500 | per_second)
  wall=$(taskset -c "$threads" praat --run "$here/time_pitch.praat" "$file" 3 0.01 75 500 | per_second)
  printf '%-8s %22s %22s %22s %14s %14s\n' "$rate Hz" "$ours" "$pinned" "$wall" \
    "$(awk -v a="$pinned" -v b="$ours" 'BEGIN {printf "%.2f", a / b}')" \
    "$(awk -v a="$wall" -v b="$ours" 'BEGIN {printf "%.2f", a / b}')"
done

peak() {  # peak resident memory in GB of a command
  if ! /usr/bin/time -v "$@" 2> "$cache/time.txt" > /dev/null; then
    echo "failed: $(grep -m1 -i error "$cache/time.txt")"
    return
  fi
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$cache/time.txt" |
    awk '{printf "%.2f GB", $1 / 1e6}'
}
hour=$cache/hour44k.wav
printf '\npeak memory, 1 hour at 44.1 kHz (%s)\n' "$(soxi -d "$hour")"
printf '  %-34s %s\n' "Octave, audioread only" \
  "$(peak taskset -c "$threads" octave-cli --norc --no-history --quiet --eval "x = audioread('$hour');")"
printf '  %-34s %s\n' "tracker, f0_wav" \
  "$(peak taskset -c "$threads" octave-cli --norc --no-history --quiet "$here/time_tracker.m" "$pitchdir" "$moduledir" "$hour" 1 once)"
printf '  %-34s %s\n' "Praat, To Pitch (ac)" \
  "$(peak taskset -c "$threads" praat --run "$here/time_pitch.praat" "$hour" 1 0.01 75 500)"
