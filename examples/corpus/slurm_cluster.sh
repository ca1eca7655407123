#!/bin/bash
# The corpus on Octave servers started on a Slurm allocation: one server on
# every allocated node but the first, where this script (the client) runs.
#   sbatch --nodes=4 examples/corpus/slurm_cluster.sh /shared/speech /shared/f0
# The servers are started with srun on the nodes of SLURM_JOB_NODELIST and
# ended when the job ends, whatever way it ends; each node's cores
# (SLURM_CPUS_ON_NODE) become its workers. The output folder keeps every
# recording done: a job cut short by its time limit is simply submitted
# again and goes on where it stopped.
#
# Ports: the parallel package's client connects to ports 12501 and 12502
# only, so two servers cannot share a node. The job takes its nodes whole
# (--exclusive) and checks that nothing listens on those ports before it
# starts; a node where something does fails the job with its name. The
# servers run without authentication (Debian's package has no TLS): the
# nodes' network must be private to the cluster.
#SBATCH --nodes=3
#SBATCH --ntasks-per-node=1
#SBATCH --exclusive
#SBATCH --time=04:00:00
#SBATCH --job-name=f0_corpus
set -euo pipefail
sources=${1:?usage: slurm_cluster.sh SOURCES OUTPUT}
output=${2:?usage: slurm_cluster.sh SOURCES OUTPUT}
root=${LAGPRIMS_ROOT:-${SLURM_SUBMIT_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}}
toolbox=${LAGPRIMS_TOOLBOX:-$root/build/release/toolbox}
octave=$(command -v octave-cli)
pserver=${LAGPRIMS_PSERVER:-/usr/libexec/octave-pserver}

mapfile -t nodes < <(scontrol show hostnames "$SLURM_JOB_NODELIST")
client=$(hostname -s)
servers=()
for n in "${nodes[@]}"; do
  [ "${n%%.*}" = "$client" ] || servers+=("$n")
done
if [ "${#servers[@]}" = 0 ]; then
  echo "slurm_cluster.sh: no node besides the client's; ask for --nodes=2 or more" >&2
  exit 1
fi
list=$(IFS=,; echo "${servers[*]}")
step=(srun --nodes="${#servers[@]}" --ntasks-per-node=1 --nodelist="$list" --overlap)

# Nothing may listen on the package's ports already.
"${step[@]}" bash -c 'if ss -ltnH "( sport = :12501 or sport = :12502 )" | grep -q .; then
  echo "slurm_cluster.sh: $(hostname): port 12501 or 12502 is in use" >&2; exit 1; fi'

# The servers: each detaches and writes its PID file; the step lives as
# long as the server does, so Slurm ends both when the job ends.
"${step[@]}" bash -c '
  pidfile=/tmp/.octave-$(hostname).pid
  rm -f "$pidfile"
  "$0" --octave-binary="$1" --no-auth
  for t in $(seq 1 100); do [ -s "$pidfile" ] && break; sleep 0.1; done
  trap "kill -KILL \$(cat $pidfile 2> /dev/null) \$! 2> /dev/null; rm -f $pidfile; exit" EXIT TERM
  while kill -0 "$(cat "$pidfile")" 2> /dev/null; do sleep 5 & wait $!; done' "$pserver" "$octave" &
servers_step=$!
trap 'kill "$servers_step" 2> /dev/null; wait "$servers_step" 2> /dev/null || true' EXIT

# Every server listening within a minute.
for n in "${servers[@]}"; do
  for t in $(seq 1 600); do
    if timeout 1 bash -c "exec 3<>/dev/tcp/$n/12502" 2> /dev/null; then break; fi
    if [ "$t" = 600 ]; then echo "slurm_cluster.sh: no server on $n after 60 s" >&2; exit 1; fi
    sleep 0.1
  done
done

hosts=$(printf "'%s', " "${servers[@]}")
"$octave" --norc --no-history --quiet --eval "
  addpath('$root/examples/pitch', '$root/examples/corpus', '$toolbox');
  pkg load parallel
  [~, lost, bad] = f0_corpus('$sources', f0_options(), 'engine', 'cluster', ...
                             'hosts', {${hosts%, }}, 'workers', ${SLURM_CPUS_ON_NODE:-1}, ...
                             'output', '$output');"
