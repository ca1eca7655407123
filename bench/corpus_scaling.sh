#!/usr/bin/env bash
# corpus_scaling.sh [OUT_DIR]: the corpus analysis's scaling, not a test.
# Makes a speech corpus with espeak-ng (CORPUS_BENCH_MINUTES minutes of
# audio, default 120, in one-minute files, links to one), runs
# bench/corpus_scaling.m on 1, 2, 4 and 8 local workers, then (as root) on 1, 2 and 3 Octave servers
# in network namespaces of their own (tests/octave/support/netns_cluster.sh)
# with CORPUS_BENCH_PERNODE workers each (default 4), and draws both into
# OUT_DIR/corpus_scaling.png beside the table OUT_DIR/corpus_scaling.txt
# (OUT_DIR default build/bench). Run from anywhere after a release build;
# best on an idle machine (the table records the load).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$src/build/bench}" && cd "${1:-$src/build/bench}" && pwd)
toolbox=${LAGPRIMS_TOOLBOX:-$src/build/release/toolbox}
minutes=${CORPUS_BENCH_MINUTES:-120}
pernode=${CORPUS_BENCH_PERNODE:-4}
export CORPUS_BENCH_RUNS=${CORPUS_BENCH_RUNS:-2}

. "$src/tests/octave/support/netns_cluster.sh"
# World-readable and outside /tmp, for the servers (nobody, private /tmp).
run=$(mktemp -d /var/tmp/lagprims-bench.XXXXXX)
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
cp "$src/bench/corpus_scaling.m" "$src/bench/corpus_spin.m" "$run/bench/"

# One minute of sentences (three rounds of them), as MINUTES files.
timeout 300 bash "$src/tests/octave/support/make_corpus.sh" "$run/make" 3 > /dev/null
mkdir -p "$run/speech"
for i in $(seq -w 1 "$minutes"); do ln "$run/make/long.wav" "$run/speech/m$i.wav"; done
chmod -R a+rX "$run"

# The table grows in the run's folder, which the client in its namespace
# (with a /tmp of its own) sees too.
table=$run/corpus_scaling.txt
: > "$table"
echo "Local workers:"
(cd "$run" && CORPUS_BENCH_SPEECH="$run/speech" CORPUS_BENCH_OUT="$table" \
   LAGPRIMS_TOOLBOX="$run/toolbox" HOME="$run/home" \
   timeout 1800 octave-cli --norc --no-history --quiet bench/corpus_scaling.m)

if [ "$(id -u)" = 0 ]; then
  echo "Octave servers, $pernode workers each:"
  cluster_up "$run" 3
  (cd "$run" && cluster_client timeout 1800 env CORPUS_BENCH_SPEECH="$run/speech" \
     CORPUS_BENCH_OUT="$table" CORPUS_BENCH_HOSTS="$CLUSTER_HOSTS" \
     CORPUS_BENCH_PERNODE="$pernode" LAGPRIMS_TOOLBOX="$run/toolbox" HOME="$run/home" \
     octave-cli --norc --no-history --quiet bench/corpus_scaling.m)
else
  echo "Octave servers: skipped (network namespaces need root)"
fi

cp "$table" "$out/corpus_scaling.txt"
HOME="$run/home" timeout 300 octave-cli --norc --no-history --quiet \
  --eval "addpath('$src/bench'); corpus_scaling_plot('$out/corpus_scaling.txt', '$out/corpus_scaling.png')"
echo "Table: $out/corpus_scaling.txt; plot: $out/corpus_scaling.png"
