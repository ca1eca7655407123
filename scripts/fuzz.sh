#!/usr/bin/env bash
# Long fuzz runs: builds the fuzz preset and runs each named target (all of
# them without names) for the given seconds, at most JOBS at a time, from
# the seeds and tests/fuzz/regressions/<name> (inputs of past findings).  Each
# target keeps its corpus in build/fuzz/long/corpus/<name>, its log in
# build/fuzz/long/<name>.log and any finding in build/fuzz/long/findings/.
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=4
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=build/fuzz/tests/fuzz
out=build/fuzz/long
mkdir -p "$out/findings"
"$bin/fuzz_seeds" "$out/seeds" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do
    name=${f##*/fuzz_}
    [ "$name" = seeds ] || targets+=("$name")
  done
fi

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
  local name=$1
  local dirs=("$out/corpus/$name" "$out/seeds/$name")
  [ -d "tests/fuzz/regressions/$name" ] && dirs+=("tests/fuzz/regressions/$name")
  mkdir -p "$out/corpus/$name"
  if "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$name-" "${dirs[@]}" >"$out/$name.log" 2>&1; then
    echo "$name: $(grep -m1 'Done' "$out/$name.log")"
  else
    echo "$name: FINDING, see $out/$name.log"
    return 1
  fi
}
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$name" | tee -a "$out/summary.txt" &
done
wait
! grep -q FINDING <(tail -n ${#targets[@]} "$out/summary.txt")
