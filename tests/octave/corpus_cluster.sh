#!/usr/bin/env bash
# corpus_cluster.sh CASE: the corpus analysis on real Octave servers, each in
# a network namespace of its own on this machine (see support/netns_cluster.sh).
#   equal   three servers: the cluster's result equals the serial run's bits
#   killed  three servers, one SIGKILLed mid-run: the run names it, finishes
#           on the other two and still equals the serial bits
#   killed_noretry  the same kill with no retry allowed: the run fails
#           naming the node, what it held and what was not analysed
#   stopped three servers, one SIGSTOPped mid-run (a node that hangs): the
#           run gives it up after its timeout, names it, finishes on the
#           other two and still equals the serial bits
#   down    three servers, the third killed before the run: the run leaves
#           it out, says so and still equals the serial bits
# Needs root (namespaces); exits 77 (ctest skips the test) without it.
# Everything it makes lives in one folder of /var/tmp and in namespaces of its
# own, removed on every exit; every step is bounded in time.
set -euo pipefail
case=${1:?usage: corpus_cluster.sh equal|killed|killed_noretry|stopped|down}
here=$(cd "$(dirname "$0")" && pwd)
src=${LAGPRIMS_SOURCE_DIR:-$(cd "$here/../.." && pwd)}
toolbox=${LAGPRIMS_TOOLBOX:?LAGPRIMS_TOOLBOX names the module folder}

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: the cluster test makes network namespaces and needs root"
  exit 77
fi
for tool in ip unshare setpriv espeak-ng sox /usr/libexec/octave-pserver; do
  if ! command -v "$tool" > /dev/null; then
    echo "FAIL: $tool is missing (scripts/setup.sh installs it)"
    exit 1
  fi
done

. "$here/support/netns_cluster.sh"
run=$(mktemp -d /var/tmp/lagprims-cluster.XXXXXX)
cleanup() {
  cluster_down
  rm -rf "$run"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# What the servers read (as nobody) is staged in a world-readable folder:
# the modules, the f0 example, the corpus functions and the speech, under
# the same paths the client uses.
chmod 755 "$run"
mkdir -p "$run/toolbox" "$run/examples"
cp "$toolbox"/*.mex "$run/toolbox/"
cp -r "$src/examples/pitch" "$src/examples/corpus" "$run/examples/"
# The client has a /tmp of its own too, so nothing it runs may stay in the
# source tree, which may lie under /tmp.
cp "$here/support/corpus_cluster_client.m" "$here/support/assert_same_corpus.m" \
   "$here/support/assert_bits.m" "$run/"
timeout 120 bash "$here/support/make_corpus.sh" "$run/speech" 1 > /dev/null
chmod -R a+rX "$run"

nodes=3
cluster_up "$run" "$nodes" || { cat "$run"/server*.log; exit 1; }

client() {
  (cd "$run" && cluster_client timeout "$1" env HOME="$run/home" CORPUS_CASE="$2" \
     CORPUS_HOSTS="$CLUSTER_HOSTS" LAGPRIMS_TOOLBOX="$run/toolbox" \
     octave-cli --norc --no-history --quiet --eval corpus_cluster_client)
}
mkdir -p "$run/home"

case $case in
  equal)
    client 240 equal
    ;;
  down)
    # The third server is gone before the run: the run goes on without it.
    cluster_kill 3
    client 240 down
    ;;
  killed|killed_noretry|stopped)
    # The kill comes once the node works on a call: the client's
    # connection is up and the server has forked workers for the call
    # beside the processes it had when the connection came.
    victim=2
    vns=$(cluster_ns $victim)
    client 240 "$case" > "$run/client.log" 2>&1 &
    cpid=$!
    killed=no
    base=
    for t in $(seq 1 2400); do
      if ! kill -0 "$cpid" 2> /dev/null; then break; fi
      if [ -z "$base" ]; then
        if ip netns exec "$vns" ss -tnH state established '( sport = :12502 )' | grep -q .; then
          sleep 0.2
          base=$(ip netns pids "$vns" | wc -l)
        fi
      elif [ "$(ip netns pids "$vns" | wc -l)" -gt "$base" ]; then
        if [ "$case" = stopped ]; then
          # A node that hangs: alive, connected, silent.
          ip netns pids "$vns" | xargs -r kill -STOP
          echo "node $victim (lpc${CLUSTER_ID}node$victim) stopped with SIGSTOP"
        else
          cluster_kill $victim
          echo "node $victim (lpc${CLUSTER_ID}node$victim) killed with SIGKILL"
        fi
        killed=yes
        break
      fi
      sleep 0.1
    done
    status=0
    wait "$cpid" || status=$?
    cat "$run/client.log"
    if [ "$killed" != yes ]; then
      echo "FAIL: the run ended before the node could be killed"
      exit 1
    fi
    exit "$status"
    ;;
  *)
    echo "unknown case $case"
    exit 2
    ;;
esac
