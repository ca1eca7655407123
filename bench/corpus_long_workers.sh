#!/usr/bin/env bash
# corpus_long_workers.sh [OUT_DIR]: one long recording through f0_corpus on
# K local workers that share it (K = CORPUS_LONG_WORKERS, default 1 2 4 8;
# 1 is the serial engine) against Praat's To Pitch (ac) with its own
# threads on the same file, with the same time step, floor and ceiling
# (0.01 s, 75 Hz, 500 Hz). Not a test. One hour of espeak-ng speech
# (tests/octave/support/make_corpus.sh, repeated) at 16 kHz and at 44.1 kHz,
# made in a folder of /var/tmp and removed afterwards. Every figure is the
# wall time of the whole process, start to exit (Octave or Praat starting,
# reading the file, the analysis; the runner's collecting too), in ms per
# second of audio, the median of CORPUS_LONG_RUNS runs (default 3,
# interleaved); for Praat also its To Pitch alone (its stopwatch, reading
# excluded). Pin it to the cores it may use; Praat's threads and the
# workers get the same ones:
#   taskset -c 6-14 bash bench/corpus_long_workers.sh
# Writes OUT_DIR/corpus_long_workers.txt (default build/bench). Checks that
# every K gives the serial run's bits.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$src/build/bench}" && cd "${1:-$src/build/bench}" && pwd)
toolbox=${LAGPRIMS_TOOLBOX:-$src/build/release/toolbox}
workers=${CORPUS_LONG_WORKERS:-1 2 4 8}
runs=${CORPUS_LONG_RUNS:-3}
export LC_ALL=C
run=$(mktemp -d /var/tmp/lagprims-longw.XXXXXX)
trap 'rm -rf "$run"' EXIT
bash "$src/bench/hour_files.sh" "$run"

walltime() {  # seconds a command takes, start to exit; its output to $run/last.txt
  local t0
  t0=$(date +%s.%N)
  "$@" > "$run/last.txt"
  awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }'
}
runner() {  # runner FILE K: the runner on K workers, its frames saved for the check
  local engine="'serial'"
  [ "$2" -gt 1 ] && engine="'parcellfun', 'workers', $2"
  octave-cli --norc --no-history --quiet --eval "
    addpath('$toolbox', '$src/examples/pitch', '$src/examples/corpus');
    r = f0_corpus('$1', f0_options('fmin', 75, 'fmax', 500), 'progress', false, 'engine', $engine);
    f0 = r.f0; voiced = r.voiced; save('-binary', '$run/k$2.bin', 'f0', 'voiced');"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ms() { awk -v t="$1" -v d="$2" 'BEGIN { printf "%.3f", 1000 * t / d }'; }

{
  printf '# %s, cpu family %s, model %s; cores %s (%s usable); medians of %s runs\n' \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
    "$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
    "$(sed -n 's/^model[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
    "$(taskset -pc $$ | sed 's/.*: //')" "$(nproc)" "$runs"
  printf '# ms per second of audio, wall clock of the whole process; Praat ac: 0.01 s, 75-500 Hz\n'
  printf '%-10s %8s' rate audio
  for k in $workers; do printf ' %9s' "K=$k"; done
  printf ' %11s %11s %8s\n' 'Praat wall' 'Praat ac' 'best/Pr'
  for rate in 16000 44100; do
    file=$run/hour_$rate.wav
    dur=$(soxi -D "$file")
    declare -A T=()
    P=()
    A=()
    for r in $(seq 1 "$runs"); do
      for k in $workers; do T[$k]+="$(walltime runner "$file" "$k") "; done
      P+=("$(walltime praat --run "$src/bench/pitch_eval/time_pitch.praat" "$file" 1 0.01 75 500)")
      A+=("$(awk '{ print $1 }' "$run/last.txt")")
    done
    for k in $workers; do
      cmp -s "$run/k1.bin" "$run/k$k.bin" 2> /dev/null || [ ! -f "$run/k1.bin" ] ||
        { echo "K=$k: not the serial bits" >&2; exit 1; }
    done
    printf '%-10s %7.0fs' "$rate Hz" "$dur"
    best=
    for k in $workers; do
      t=$(median ${T[$k]})
      printf ' %9s' "$(ms "$t" "$dur")"
      best=$(awk -v a="${best:-$t}" -v b="$t" 'BEGIN { print (b < a) ? b : a }')
    done
    p=$(median "${P[@]}")
    printf ' %11s %11s %8s\n' "$(ms "$p" "$dur")" "$(ms "$(median "${A[@]}")" "$dur")" \
      "$(awk -v a="$best" -v b="$p" 'BEGIN { printf "%.2f", a / b }')"
    unset T
  done
} | tee "$out/corpus_long_workers.txt"
