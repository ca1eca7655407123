#!/usr/bin/env bash
# corpus_ceiling.sh [OUT_DIR]: the corpus runner against the machine's
# ceiling, not a test. The ceiling for K workers is K independent serial
# Octave processes started at once, each running the runner serially over
# every K-th file (bench/corpus_share.m): the same work, with nothing
# shared and no one waiting, what the machine gives K processes. Measured in the
# same run, interleaved with the runner on K local workers (1, 2, 4, 8) and
# on CORPUS_BENCH_NODES Octave servers (default 1 2 3) of
# CORPUS_BENCH_PERNODE workers each (default 3; as root, each server in a network namespace of its own on this
# machine, tests/octave/support/netns_cluster.sh), CORPUS_BENCH_ROUNDS
# rounds (default 3), medians kept. Every time is an octave-cli process's
# wall time from start to exit, start-up included for both. The corpus:
# CORPUS_BENCH_FILES links to one recording of espeak-ng speech
# (default 240 of 2 minutes, 8 hours). Writes OUT_DIR/corpus_ceiling.txt
# (default build/bench). Pin it to the cores it may use, e.g.
#   taskset -c 0-10 bash bench/corpus_ceiling.sh
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$src/build/bench}" && cd "${1:-$src/build/bench}" && pwd)
toolbox=${LAGPRIMS_TOOLBOX:-$src/build/release/toolbox}
nfiles=${CORPUS_BENCH_FILES:-240}
pernode=${CORPUS_BENCH_PERNODE:-3}
rounds=${CORPUS_BENCH_ROUNDS:-3}
locals=${CORPUS_BENCH_WORKERS:-1 2 4 8}
nodecounts=${CORPUS_BENCH_NODES:-1 2 3}

. "$src/tests/octave/support/netns_cluster.sh"
run=$(mktemp -d /var/tmp/lagprims-ceiling.XXXXXX)
cleanup() {
  cluster_down
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
chmod 755 "$run"
mkdir -p "$run/toolbox" "$run/examples" "$run/bench" "$run/home"
cp "$toolbox"/*.mex "$run/toolbox/"
cp -r "$src/examples/pitch" "$src/examples/corpus" "$run/examples/"
cp "$src/bench/corpus_share.m" "$run/bench/"
timeout 300 bash "$src/tests/octave/support/make_corpus.sh" "$run/make" 3 > /dev/null
mkdir -p "$run/speech"
for i in $(seq -w 1 "$nfiles"); do ln "$run/make/long.wav" "$run/speech/m$i.wav"; done
chmod -R a+rX "$run"
audio=$(awk -v l="$(soxi -D "$run/make/long.wav")" -v n="$nfiles" 'BEGIN { printf "%.0f", l * n }')

octave_run() {  # octave_run SHARE OF ARGS: one process over its share
  (cd "$run" && CORPUS_BENCH_SPEECH="$run/speech" CORPUS_BENCH_SHARE=$1 CORPUS_BENCH_OF=$2 \
     CORPUS_BENCH_ARGS="$3" LAGPRIMS_TOOLBOX="$run/toolbox" HOME="$run/home" \
     timeout 1800 octave-cli --norc --no-history --quiet bench/corpus_share.m > /dev/null)
}
ceiling() {  # K processes at once; their wall time, the last to end
  local k=$1 i t0 pids=()
  t0=$(date +%s.%N)
  for i in $(seq 1 "$k"); do octave_run "$i" "$k" "" & pids+=($!); done
  for i in "${pids[@]}"; do wait "$i"; done
  awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'
}
runner() {  # one process running the runner with ARGS
  local t0
  t0=$(date +%s.%N)
  "$@"
  awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

rows=()
declare -A C R
for r in $(seq 1 "$rounds"); do
  for k in $locals; do
    C[local $k]+="$(ceiling "$k") "
    R[local $k]+="$(runner octave_run NaN NaN "'engine', 'parcellfun', 'workers', $k") "
    echo "round $r, $k local: ceiling ${C[local $k]}; runner ${R[local $k]}"
  done
done
if [ "$(id -u)" = 0 ]; then
  cluster_up "$run" "$(printf '%s\n' $nodecounts | sort -n | tail -1)"
  hosts=($CLUSTER_HOSTS)
  client_run() {  # client_run NODES
    local h list=""
    for h in "${hosts[@]:0:$1}"; do list="$list, '$h'"; done
    (cd "$run" && cluster_client env CORPUS_BENCH_SPEECH="$run/speech" \
       CORPUS_BENCH_ARGS="'engine', 'cluster', 'workers', $pernode, 'hosts', {${list#, }}" \
       LAGPRIMS_TOOLBOX="$run/toolbox" HOME="$run/home" \
       timeout 1800 octave-cli --norc --no-history --quiet bench/corpus_share.m > /dev/null)
  }
  for r in $(seq 1 "$rounds"); do
    for n in $nodecounts; do
      k=$((n * pernode))
      C[cluster $n]+="$(ceiling "$k") "
      R[cluster $n]+="$(runner client_run "$n") "
      echo "round $r, $n nodes x $pernode: ceiling ${C[cluster $n]}; runner ${R[cluster $n]}"
    done
  done
fi

serial=$(median ${R[local 1]})
{
  echo "# $nfiles files, $audio s of audio; $(nproc) cores usable ($(taskset -pc $$ | sed 's/.*: //')); $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
  echo "# medians of $rounds rounds; efficiency = serial / (workers x time); vs ceiling = ceiling time / runner time"
  printf '%-22s %7s %10s %10s %10s %10s\n' engine workers 'time (s)' 'ceiling(s)' efficiency 'vs ceiling'
  keys=()
  for k in $locals; do keys+=("local $k"); done
  for n in $nodecounts; do keys+=("cluster $n"); done
  for key in "${keys[@]}"; do
    [ -n "${R[$key]:-}" ] || continue
    set -- $key
    if [ "$1" = local ]; then k=$2; name="local workers"; else k=$(($2 * pernode)); name="$2 node(s) x $pernode"; fi
    t=$(median ${R[$key]})
    c=$(median ${C[$key]})
    awk -v n="$name" -v k="$k" -v t="$t" -v c="$c" -v s="$serial" \
      'BEGIN { printf "%-22s %7d %10.2f %10.2f %10.2f %10.2f\n", n, k, t, c, s / (k * t), c / t }'
  done
} | tee "$out/corpus_ceiling.txt"
