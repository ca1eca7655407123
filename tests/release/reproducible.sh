#!/usr/bin/env bash
# The release command twice, from two clones of the tree in folders of
# different names and depths, and every byte of every release file (and of
# the Octave .mex files the builds make) compared.  The second run changes
# what reproducible-builds practice changes: another user (nobody, when
# root), umask 0002 against 0022, another time zone, locale and language,
# a clock 400 days ahead (faketime, when installed), one build job against
# two, one CPU against all the test may use.  On a difference it names the
# file and shows where (diffoscope when installed, else cmp).  The tree is
# taken as it is, uncommitted changes included: its files are committed in
# the first clone.  Then it checks what
# the files must hold, and that a signature made with a throwaway key of
# each tool verifies and fails on a changed SHA256SUMS.
#
#   LAGPRIMS_SOURCE_DIR=<tree> bash tests/release/reproducible.sh
set -euo pipefail
src=${LAGPRIMS_SOURCE_DIR:?}
# The release builds every platform: without the cross compilers (a machine
# that has not run scripts/setup.sh, the chroots) there is nothing to test.
for tool in x86_64-w64-mingw32-g++-posix clang ld.lld zip unzip git; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing (scripts/setup.sh installs it)"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lagprims-repro.XXXXXX")
chmod 0755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL at line $LINENO: $BASH_COMMAND" >&2' ERR

# The tree as it is, in a clone: its tracked and untracked (not ignored)
# files replace the clone's and are committed when they differ.
one=$tmp/a/lagprims
git clone -q "$src" "$one"
git -C "$one" ls-files -z | (cd "$one" && xargs -0 rm -f)
(cd "$src" && git ls-files -z -co --exclude-standard | while IFS= read -r -d '' f; do
   if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done | tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$one"
git -C "$one" add -A
if ! git -C "$one" diff --cached --quiet; then
  git -C "$one" -c user.name=test -c user.email=test@localhost commit -q -m "the tree as it is"
fi
version=$(sed -n 's/^project(lagprims VERSION \([0-9.]*\) .*/\1/p' "$one/CMakeLists.txt")
name=lagprims-$version

# Run 1: this user, umask 0022, UTC, the C locale, two jobs.
start=$(date +%s)
(umask 0022; cd "$one" && env TZ=UTC LC_ALL=C CMAKE_BUILD_PARALLEL_LEVEL=2 \
   bash scripts/release.sh --out "$tmp/a/out" --workdir "$tmp/a/work") > "$tmp/run1.log" 2>&1 ||
  { cat "$tmp/run1.log"; fail "the first release run failed"; }
echo "run 1: $(($(date +%s) - start)) s"

# Run 2: a clone of the first (the same commit) elsewhere, deeper, as
# another user where one can be taken.
two=$tmp/second-run/with/a/longer/path/lagprims
mkdir -p "$(dirname "$two")" "$tmp/second-run/home"
git clone -q "$one" "$two"
as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
  chown -R nobody "$tmp/second-run"
  as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  # git refuses a checkout of another user's unless told it is safe.
  git_safe=(GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0='*')
  echo "run 2 as nobody"
else
  git_safe=()
  echo "run 2 as $(id -un) (not root: no other user)"
fi
# One CPU where run 1 had more: a linker that splits its work by the number
# of CPUs must not write that into a file.
cpus=()
if command -v taskset > /dev/null && [ "$(nproc)" -gt 1 ]; then
  cpus=(taskset -c "$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')")
  echo "run 2 on one CPU (run 1: $(nproc))"
fi
clock=()
if command -v faketime > /dev/null; then
  clock=(faketime -f +400d)
  echo "run 2 with a clock 400 days ahead"
fi
start=$(date +%s)
(umask 0002; cd "$two" && "${as[@]}" env -u SOURCE_DATE_EPOCH HOME="$tmp/second-run/home" "${git_safe[@]}" \
   TZ=Asia/Kathmandu LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=C.UTF-8 CMAKE_BUILD_PARALLEL_LEVEL=1 \
   "${cpus[@]}" "${clock[@]}" bash scripts/release.sh --out "$tmp/second-run/out" --workdir "$tmp/second-run/work") \
   > "$tmp/run2.log" 2>&1 || { cat "$tmp/run2.log"; fail "the second release run failed"; }
echo "run 2: $(($(date +%s) - start)) s"

# Every byte: the release files, and the .mex files the Linux build made.
compare() {  # compare FILE1 FILE2
  cmp -s "$1" "$2" && return 0
  echo "DIFFERENT: ${1#"$tmp"/} and ${2#"$tmp"/}"
  if command -v diffoscope > /dev/null; then
    diffoscope --text - "$1" "$2" | head -n 80 || true
  else
    cmp -l "$1" "$2" | head -n 20 || true
  fi
  return 1
}
same=0
different=0
list1=$(cd "$tmp/a/out" && ls)
list2=$(cd "$tmp/second-run/out" && ls)
[ "$list1" = "$list2" ] || fail "the runs made different files: $list1 / $list2"
mex1=$tmp/a/work/$name/build/release/toolbox
mex2=$tmp/second-run/work/$name/build/release/toolbox
pairs=()
for f in $list1; do pairs+=("$tmp/a/out/$f" "$tmp/second-run/out/$f"); done
for f in $(cd "$mex1" && ls -- *.mex 2> /dev/null); do pairs+=("$mex1/$f" "$mex2/$f"); done
set -- "${pairs[@]}"
while [ $# -gt 0 ]; do
  if compare "$1" "$2"; then same=$((same + 1)); else different=$((different + 1)); fi
  shift 2
done
echo "$same files identical, $different different"
[ "$different" -eq 0 ] || fail "the two runs differ"
cat "$tmp/a/out/SHA256SUMS"

# What the files hold.
out=$tmp/a/out
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
[ "$(cd "$out" && ls)" = "$(printf '%s\n' SHA256SUMS "$name-buildinfo.txt" "$name-matlab.zip" \
   "$name-octave-index.yaml" "$name-source.tar.gz" "$name.tar.gz")" ] || fail "unexpected release files: $(ls "$out")"
zipnames=$(unzip -Z1 "$out/$name-matlab.zip")
for f in LICENSE NEWS README.txt Contents.m lagprims_selftest.m lagprims_bitpatterns.txt; do
  grep -qx "$name/$f" <<< "$zipnames" || fail "the zip holds no $name/$f"
done
[ "$(grep -c '\.mex[a-z0-9]*$' <<< "$zipnames")" -eq 33 ] || fail "the zip holds $(grep -c '\.mex' <<< "$zipnames") module files, not 33"
! grep -v "^$name/" <<< "$zipnames" || fail "zip entries outside $name/"
cmp -s <(unzip -p "$out/$name-matlab.zip" "$name/LICENSE") "$src/LICENSE" || fail "the zip's LICENSE is not LICENSE"
[ "$(unzip -p "$out/$name-matlab.zip" "$name/README.txt" | head -n 1)" = "lagprims $version for MATLAB (and GNU Octave)" ] ||
  fail "the folder's README.txt does not name version $version"
# Every entry of both archives: modes 0644 and 0755 only, owner 0/0.
unzip -Zl "$out/$name-matlab.zip" | awk 'NR > 2 && /^[-d]/ && $1 != "-rw-r--r--" && $1 != "drwxr-xr-x" { bad = 1; print }
                                        END { exit bad }' || fail "zip entries with other modes"
tar -tvzf "$out/$name.tar.gz" | awk '$2 != "0/0" || ($1 != "-rw-r--r--" && $1 != "drwxr-xr-x") { bad = 1; print } END { exit bad }' ||
  fail "package entries with other modes or owners"
commit=$(git -C "$one" rev-parse HEAD)
sde=$(git -C "$one" log -1 --format=%ct)
desc=$(tar -xOzf "$out/$name.tar.gz" lagprims/DESCRIPTION)
grep -qx "Version: $version" <<< "$desc" || fail "DESCRIPTION states another version"
grep -qx "Date: $(date -u -d "@$sde" +%Y-%m-%d)" <<< "$desc" || fail "DESCRIPTION's Date is not the commit's day"
tar -xOzf "$out/$name.tar.gz" lagprims/NEWS | cmp -s - "$src/NEWS" || fail "the package's NEWS is not NEWS"
grep -q "sha256: \"$(sha256sum < "$out/$name.tar.gz" | cut -d' ' -f1)\"" "$out/$name-octave-index.yaml" ||
  fail "the index entry's sha256 is not the package's"
tar -xOzf "$out/$name-source.tar.gz" "$name/.git_archival.txt" | grep -qx "node: $commit" ||
  fail "the source archive does not name its commit"
tar -xOzf "$out/$name-source.tar.gz" "$name/LICENSE" | cmp -s - "$src/LICENSE" || fail "the source archive has no LICENSE"
grep -qx "source: commit $commit" "$out/$name-buildinfo.txt" || fail "the build record names another commit"
grep -q "^SOURCE_DATE_EPOCH: $sde " "$out/$name-buildinfo.txt" || fail "the build record names another SOURCE_DATE_EPOCH"
! grep -q "$tmp" "$out/$name-buildinfo.txt" || fail "the build record names a build folder"

# The refusals, before anything is built: a checkout with changes, a tag
# that is not the version, and (until CMakeLists.txt names them) a tagged
# release without the home page or the maintainer's contact.
refused() {  # refused MESSAGE: release.sh in the first clone stops, saying MESSAGE
  local log
  if log=$(cd "$one" && bash scripts/release.sh --out "$tmp/refused" 2>&1); then
    fail "release.sh went on where it should have said: $1"
  fi
  grep -qF "$1" <<< "$log" || fail "release.sh stopped, but did not say \"$1\": $log"
}
touch "$one/stray"
refused "the checkout has changes"
rm "$one/stray"
git -C "$one" tag v9.9.9
refused "HEAD is tagged v9.9.9, but CMakeLists.txt states version $version"
git -C "$one" tag -d v9.9.9 > /dev/null
if ! grep -q '^set(LAGPRIMS_HOMEPAGE "..*")$' "$one/CMakeLists.txt"; then
  git -C "$one" tag "v$version"
  refused "CMakeLists.txt names no LAGPRIMS_HOMEPAGE"
  git -C "$one" tag -d "v$version" > /dev/null
fi

# Signatures with throwaway keys; a changed SHA256SUMS fails each check.
keys=$tmp/keys
mkdir -p "$keys"
signed=0
check_signature() {  # check_signature TOOL VERIFY-COMMAND...
  local tool=$1
  shift
  "$@" > /dev/null 2>&1 || fail "$tool: the signature of SHA256SUMS does not verify"
  cp "$out/SHA256SUMS" "$keys/SHA256SUMS.good"
  sed -i '1s/^./x/' "$out/SHA256SUMS"  # x is no hex digit: the line always changes
  ! "$@" > /dev/null 2>&1 || fail "$tool: a changed SHA256SUMS verified"
  cp "$keys/SHA256SUMS.good" "$out/SHA256SUMS"
  signed=$((signed + 1))
}
if command -v minisign > /dev/null; then
  minisign -G -W -p "$keys/m.pub" -s "$keys/m.key" > /dev/null
  bash "$src/scripts/release_sign.sh" "$out/SHA256SUMS" "minisign:$keys/m.key" 2> /dev/null < /dev/null
  check_signature minisign minisign -V -p "$keys/m.pub" -m "$out/SHA256SUMS"
fi
if command -v signify-openbsd > /dev/null; then
  signify-openbsd -G -n -p "$keys/s.pub" -s "$keys/s.sec"
  bash "$src/scripts/release_sign.sh" "$out/SHA256SUMS" "signify:$keys/s.sec" 2> /dev/null
  check_signature signify signify-openbsd -V -q -p "$keys/s.pub" -m "$out/SHA256SUMS"
fi
if command -v gpg > /dev/null; then
  export GNUPGHOME=$keys/gnupg
  mkdir -m 0700 "$GNUPGHOME"
  gpg --batch --quiet --passphrase '' --quick-generate-key "lagprims test <test@localhost>" ed25519 sign never 2> /dev/null
  bash "$src/scripts/release_sign.sh" "$out/SHA256SUMS" "gpg:test@localhost" 2> /dev/null
  check_signature gpg gpg --batch --verify "$out/SHA256SUMS.asc" "$out/SHA256SUMS"
  gpgconf --kill all 2> /dev/null || true
fi
echo "signatures checked: $signed"
echo "reproducible: every release file and .mex file of the two runs is identical"
