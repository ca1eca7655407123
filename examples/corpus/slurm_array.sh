#!/bin/sh
# A Slurm job array over a corpus, no servers: each task analyses its share
# of the files (every TASKS-th, by name) on the cores Slurm gave it and
# writes its results into one shared output folder, with a manifest of its
# own; a task that was killed or timed out is simply started again, and
# goes on where it stopped. Afterwards, f0_corpus(SOURCES, [], 'output',
# OUTPUT) anywhere finds every file done and returns them all.
#   sbatch --array=1-50 examples/corpus/slurm_array.sh /shared/speech /shared/f0
# (any number of tasks: each reads the count from SLURM_ARRAY_TASK_COUNT).
#SBATCH --cpus-per-task=4
#SBATCH --time=01:00:00
#SBATCH --job-name=f0_corpus
set -eu
sources=${1:?usage: slurm_array.sh SOURCES OUTPUT}
output=${2:?usage: slurm_array.sh SOURCES OUTPUT}
# The source tree: where this script is (sbatch runs a copy of it, so the
# tree is named by LAGPRIMS_ROOT there, or taken from the submit folder).
root=${LAGPRIMS_ROOT:-${SLURM_SUBMIT_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}}
toolbox=${LAGPRIMS_TOOLBOX:-$root/build/release/toolbox}
task=${SLURM_ARRAY_TASK_ID:?not a task of a job array (SLURM_ARRAY_TASK_ID is not set)}
tasks=${SLURM_ARRAY_TASK_COUNT:?SLURM_ARRAY_TASK_COUNT is not set}
workers=${SLURM_CPUS_PER_TASK:-1}
exec octave-cli --norc --no-history --quiet --eval "
  addpath('$root/examples/pitch', '$root/examples/corpus', '$toolbox');
  f0_corpus('$sources', f0_options(), 'engine', 'parcellfun', 'workers', $workers, ...
            'share', [$task, $tasks], 'output', '$output');"
