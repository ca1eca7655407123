#!/usr/bin/env bash
# The README's Octave-only route, scripts/octave_install.sh, run as a user
# runs it but with a HOME and a build folder of its own, so that the real
# user's packages are never touched.  Afterwards a new Octave loads the
# package from that HOME, a function works, `help lagprims` shows the
# overview and the package carries the licence.
set -euo pipefail
src=${LAGPRIMS_SOURCE_DIR:?}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home
mkdir -p "$HOME"

if ! LAGPRIMS_OCTAVE_BUILD=$tmp/build bash "$src/scripts/octave_install.sh" > "$tmp/log" 2>&1; then
  cat "$tmp/log"
  exit 1
fi
grep -qx '  pkg load lagprims' "$tmp/log"
# The folder the package went to, as the script names it.
folder=$(sed -n 's/^package folder: //p' "$tmp/log")
[ -d "$folder" ] && [ "${folder#"$HOME"/}" != "$folder" ]

# The demo finds the installed package by itself: nothing else is on the path.
(cd "$tmp" && octave-cli --norc --no-history --quiet \
   --eval "demo_png = '$tmp/demo.png'; run('$src/demo/demo.m')" > "$tmp/demo.log" 2>&1) || { cat "$tmp/demo.log"; exit 1; }
grep -q 'lagsquares(x, x, R, lags' "$tmp/demo.log"

octave-cli --norc --no-history --quiet --eval "
  pkg load lagprims
  x = [1 2 3]';
  meanscale(x);
  assert(isequal(x', [1 1 1.2]));
  assert(strncmp(which('meanscale'), getenv('HOME'), numel(getenv('HOME'))));
  overview = get_help_text_from_file(fullfile('$src', 'toolbox', 'Contents.m'));
  assert(! isempty(strfind(evalc('help lagprims'), overview)));
  info = pkg('list', 'lagprims');
  assert(strcmp(info{1}.license, 'BSD-3-Clause'));
  assert(isequal(fileread(fullfile(info{1}.dir, 'packinfo', 'COPYING')), fileread(fullfile('$src', 'LICENSE'))));
  printf('installed in %s\n', info{1}.dir);"
