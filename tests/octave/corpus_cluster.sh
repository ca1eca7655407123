#!/usr/bin/env bash
# corpus_cluster.sh CASE: the corpus analysis on real Octave servers, each in
# a network namespace of its own on this machine (see support/netns_cluster.sh),
# two workers (connections) per node, the default timeout:
#   equal   three servers: the cluster's result equals the serial run's bits
#   killed  three servers, the second SIGKILLed mid-run: the run names it and
#           the files it held, finishes on the other two: the serial bits
#   worker  one worker process of the second server SIGKILLed mid-run: only
#           its chunks run again, the node goes on: the serial bits
#   stopped the second server SIGSTOPped mid-run (a node that hangs): given
#           up after the default timeout, named: the serial bits
#   cut     the second server's link taken down mid-run (packets dropped,
#           no error): as stopped
#   held    the client itself stopped (SIGSTOP) for 3 s mid-run while the
#           nodes work, so results wait for it: every node kept, no worker
#           given up: the serial bits
#   noretry the kill with no retry allowed: the files the node held are
#           reported failed, every other file complete with the serial bits
#   down    the third server killed before the run and a host name that
#           does not resolve: both left out: the serial bits
#   slurm   no servers at first: examples/corpus/slurm_cluster.sh run as a
#           batch job with stand-ins for srun and scontrol (support/slurm)
#           starts them on the "allocated" nodes, runs the corpus into an
#           output folder and ends them: every file there, the serial bits,
#           no process left on the nodes
# After every case, each node left has no process but its server: the run
# leaves none behind.
# Needs root (namespaces); exits 77 (ctest skips the test) without it.
# Everything it makes lives in one folder of /var/tmp and in namespaces of its
# own, removed on every exit; every step is bounded in time.
set -euo pipefail
case=${1:?usage: corpus_cluster.sh equal|killed|worker|stopped|cut|held|noretry|down|slurm}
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
   "$here/support/assert_bits.m" "$here/support/slow_track.m" "$run/"
timeout 120 bash "$here/support/make_corpus.sh" "$run/speech" 1 > /dev/null
chmod -R a+rX "$run"

nodes=3
if [ "$case" = slurm ]; then
  # The batch script starts the servers itself, through the stand-ins.
  mkdir -p "$run/support"
  cp -r "$here/support/slurm" "$here/support/netns_cluster.sh" "$run/support/"
  CLUSTER_SERVERS=no
fi
cluster_up "$run" "$nodes" || { cat "$run"/server*.log; exit 1; }

client() {
  (cd "$run" && cluster_client timeout "$1" env HOME="$run/home" CORPUS_CASE="$2" CORPUS_TEST_CHUNK=${CORPUS_TEST_CHUNK:-0.5} \
     CORPUS_HOSTS="$CLUSTER_HOSTS" LAGPRIMS_TOOLBOX="$run/toolbox" \
     octave-cli --norc --no-history --quiet --eval corpus_cluster_client)
}
mkdir -p "$run/home"

# Each node left has no process but its server once the client is gone.
no_orphans() {
  local i n
  for i in $(seq 1 $nodes); do
    [ "$i" = "${1:-0}" ] && continue
    n=$(ip netns pids "$(cluster_ns $i)" | wc -l)
    if [ "$n" != 1 ]; then
      echo "FAIL: node $i has $n processes after the run"
      ps -o pid,ppid,stat,args -p "$(ip netns pids "$(cluster_ns $i)" | paste -sd,)"
      return 1
    fi
  done
  echo "no process left on the nodes but their servers"
}

started=$(date +%s)
case $case in
  equal)
    client 240 equal
    no_orphans
    ;;
  down)
    # The third server is gone before the run: the run goes on without it.
    cluster_kill 3
    client 240 down
    no_orphans 3
    ;;
  slurm)
    mkdir -p "$run/out"
    (cd "$run" && cluster_client timeout 200 env PATH="$run/support/slurm:$PATH" \
       SLURM_JOB_NODELIST="${CLUSTER_HOSTS// /,}" SLURM_CPUS_ON_NODE=2 \
       CLUSTER_ID="$CLUSTER_ID" CLUSTER_DIR="$run" LAGPRIMS_ROOT="$run" \
       LAGPRIMS_TOOLBOX="$run/toolbox" HOME="$run/home" \
       bash "$run/examples/corpus/slurm_cluster.sh" "$run/speech" "$run/out")
    client 120 slurm
    for i in $(seq 1 $nodes); do
      n=$(ip netns pids "$(cluster_ns $i)" | wc -l)
      if [ "$n" != 0 ]; then
        echo "FAIL: node $i has $n processes after the job"
        ps -o pid,ppid,stat,args -p "$(ip netns pids "$(cluster_ns $i)" | paste -sd,)"
        exit 1
      fi
    done
    echo "the job's servers are gone"
    ;;
  killed|noretry|stopped|cut|worker|held)
    # The fault comes once the node works: both its connections are up
    # and the run has gone on for a second (it lasts several).
    victim=2
    vns=$(cluster_ns $victim)
    client 240 "$case" > "$run/client.log" 2>&1 &
    cpid=$!
    killed=no
    for t in $(seq 1 2400); do
      if ! kill -0 "$cpid" 2> /dev/null; then break; fi
      if [ "$(ip netns exec "$vns" ss -tnH state established '( sport = :12502 )' | wc -l)" -ge 2 ]; then
        sleep 1
        if [ "$case" = stopped ]; then
          # A node that hangs: alive, connected, silent.
          ip netns pids "$vns" | xargs -r kill -STOP
          echo "node $victim (lpc${CLUSTER_ID}node$victim) stopped with SIGSTOP"
        elif [ "$case" = cut ]; then
          # A link that drops every packet: no error, no reset.
          ip -n "$vns" link set eth0 down
          echo "node $victim (lpc${CLUSTER_ID}node$victim): link down"
        elif [ "$case" = held ]; then
          # The client busy (here: stopped) while the nodes' results come.
          kill -STOP "$(cat "$run/client.pid")"
          sleep 3
          kill -CONT "$(cat "$run/client.pid")"
          echo "the client stopped for 3 s"
        elif [ "$case" = worker ]; then
          # One worker process of the node, not its server.
          server=$(cat "$run/tmp/lpc${CLUSTER_ID}node$victim/.octave-lpc${CLUSTER_ID}node$victim.pid")
          w=$(ip netns pids "$vns" | grep -v -x "$server" | sort -n | tail -1)
          kill -KILL "$w"
          echo "node $victim (lpc${CLUSTER_ID}node$victim): worker process $w killed with SIGKILL"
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
    [ "$status" = 0 ] || exit "$status"
    case $case in worker|held) no_orphans ;; *) no_orphans $victim ;; esac
    ;;
  *)
    echo "unknown case $case"
    exit 2
    ;;
esac
echo "case $case: $(( $(date +%s) - started )) s"

