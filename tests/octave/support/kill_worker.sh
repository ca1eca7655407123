#!/bin/sh
# kill_worker.sh PID DELAY: after DELAY seconds, SIGKILLs one child of PID
# that runs the same program as PID (a forked worker, not a shell).
sleep "$2"
comm=$(ps -o comm= -p "$1")
victim=$(ps --ppid "$1" -o pid=,comm= | awk -v c="$comm" '$2 == c { print $1; exit }')
[ -n "$victim" ] && kill -9 "$victim"
