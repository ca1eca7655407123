#!/bin/sh
# Runs a Windows test program under Wine for ctest.  The prefix lives in the
# build tree (next to CMakeCache.txt, found from the program's path), so no
# user's ~/.wine is touched; the host DLLs are found through WINEPATH.
set -e
exe=$1
dir=$(cd "$(dirname "$exe")" && pwd)
build=$dir
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || { echo "wine-run.sh: $exe is not in a build tree" >&2; exit 2; }
export WINEPREFIX="${LAGPRIMS_WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
# No Mono or Gecko: the tests are console programs.  No debugger either: a
# crashing program then simply fails, where winedbg could hang the run.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEPATH="$build/host"
# One wineserver serves the whole test run and stays up for a minute after
# the last program: a server started by a program ends when that program
# does, and a program that starts as it goes away can exit having run
# nothing. Starting one while one runs fails harmlessly.
keep_server() { wineserver -p60 >/dev/null 2>&1 || true; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One start creates the prefix; a lock keeps parallel tests from racing.
  ( flock 9; [ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1 ) 9>"$WINEPREFIX.lock"
fi
keep_server
# Before the server was kept up, Wine now and then exited at once, having
# run nothing and said nothing (about once in a thousand starts in a
# parallel run). Every test program prints before it can fail, so a failure
# with no output at all is still run once more, and said so on stderr; a
# program that fails for itself fails the second time too.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  rc=0
  wine "$@" > "$out" 2> "$err" || rc=$?
  [ "$rc" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] || break
  [ "$attempt" = 2 ] || echo "wine-run.sh: wine exited with $rc having printed nothing; running it once more" >&2
  keep_server
done
cat "$out"
cat "$err" >&2
exit "$rc"
