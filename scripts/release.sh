#!/usr/bin/env bash
# Makes the release files of the commit checked out, in one folder:
#
#   lagprims-<version>-matlab.zip          the folder lagprims-<version>/: the
#                                          33 module files, help texts,
#                                          Contents.m, lagprims_selftest and its
#                                          table, LICENSE, NEWS, README.txt
#   lagprims-<version>.tar.gz              the GNU Octave package
#   lagprims-<version>-octave-index.yaml   its entry for the Octave package
#                                          index, with the tarball's sha256
#   lagprims-<version>-source.tar.gz       git archive of the commit
#   lagprims-<version>-buildinfo.txt       the build record: commit,
#                                          SOURCE_DATE_EPOCH, every compiler,
#                                          linker and SDK, the build commands
#   SHA256SUMS                             the SHA-256 of each of these
#   SHA256SUMS.{minisig,sig,asc}           with --sign: its detached signature
#
#   bash scripts/release.sh [--out DIR] [--workdir DIR] [--sign TOOL:KEY]
#
# It runs in a clean git checkout (nothing changed or untracked that git
# does not ignore): every file is built from the commit's own archive,
# unpacked into a new folder (--workdir, else a temporary one, removed
# afterwards), never from the checkout.  At a tag v<version> (the version of
# CMakeLists.txt) it makes a release, and refuses while CMakeLists.txt names
# no home page or maintainer contact; at any other commit a snapshot, said so
# in the build record.  The output folder (default
# build/releases/lagprims-<version>) is made afresh.
#
# Every file depends only on the commit, SOURCE_DATE_EPOCH (default: the
# commit's time) and the toolchain the build record names: whoever builds
# the same commit with the same Debian packages gets the same bytes, in any
# folder, as any user, under any umask, time zone, locale or clock
# (tests/release/reproducible.sh checks it).
#
# --sign TOOL:KEY signs SHA256SUMS with a key of the maintainer's, which
# never enters the tree: minisign:SECRET_KEY_FILE, signify:SECRET_KEY_FILE
# (signify-openbsd) or gpg:KEY_ID.  The tool asks for the key's passphrase.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
out=
workdir=
sign=
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --workdir) workdir=$2; shift 2 ;;
    --sign) sign=$2; shift 2 ;;
    *) echo "usage: bash scripts/release.sh [--out DIR] [--workdir DIR] [--sign TOOL:KEY]" >&2; exit 2 ;;
  esac
done
say() { echo "release.sh: $*" >&2; }
fail() { say "$*"; exit 1; }

# The facts of CMakeLists.txt: the version, the home page and the maintainer.
fact() {  # fact NAME: the quoted value of set(NAME "...")
  sed -n "s/^set($1 \"\\(.*\\)\")\$/\\1/p" CMakeLists.txt
}
version=$(sed -n 's/^project(lagprims VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "CMakeLists.txt states no version (project(lagprims VERSION x.y.z ...))"
homepage=$(fact LAGPRIMS_HOMEPAGE)
maintainer=$(fact LAGPRIMS_MAINTAINER)
name=lagprims-$version

git rev-parse --verify -q HEAD > /dev/null || fail "not a git checkout with a commit"
[ "$(git rev-parse --show-toplevel)" = "$source_dir" ] || fail "$source_dir is not the top of a git checkout"
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
  git status --short >&2
  fail "the checkout has changes: a release is made from a commit; commit or stash them first"
fi
commit=$(git rev-parse HEAD)
tag=
for t in $(git tag --points-at HEAD); do
  case $t in
    "v$version") tag=$t ;;
    v[0-9]*) fail "HEAD is tagged $t, but CMakeLists.txt states version $version" ;;
  esac
done
if [ -n "$tag" ]; then
  kind="release (tag $tag)"
  [ -n "$homepage" ] || fail "CMakeLists.txt names no LAGPRIMS_HOMEPAGE: the package's Url and the index entry need it"
  [[ $maintainer == *"<"*@*">" ]] || fail "LAGPRIMS_MAINTAINER in CMakeLists.txt has no contact (\"Name <address>\")"
else
  kind="snapshot (no tag v$version at this commit)"
  say "no tag v$version at $commit: making a snapshot"
fi

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || fail "SOURCE_DATE_EPOCH is \"$SOURCE_DATE_EPOCH\", not a count of seconds"
out=${out:-$source_dir/build/releases/$name}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Only an earlier release's files are cleared away; anything else stops it.
for f in "$out"/* "$out"/.[!.]*; do
  [ -e "$f" ] || continue
  case ${f##*/} in
    lagprims-*|SHA256SUMS*) ;;
    *) fail "$out holds ${f##*/}, which is no release file: give an empty or new --out" ;;
  esac
done
rm -f "$out"/lagprims-* "$out"/SHA256SUMS*
if [ -n "$workdir" ]; then
  mkdir -p "$workdir"
  workdir=$(cd "$workdir" && pwd)
  [ -z "$(ls -A "$workdir")" ] || fail "--workdir $workdir is not empty"
else
  workdir=$(mktemp -d "${TMPDIR:-/tmp}/lagprims-release.XXXXXX")
  trap 'rm -rf "$workdir"' EXIT
fi
# Nothing of the builder's settings reaches a file: the time zone and locale
# do not enter the archives (Archive.cmake writes in UTC, C locale), and a
# zero umask would be the only way to leak modes, which every archive sets.
export LC_ALL=C TZ=UTC0

# 1. The source archive: git archive of the commit, with the settings that
# could differ between checkouts fixed (file modes from tar.umask, line
# ends), .git_archival.txt filled in with the commit and its time.
say "$kind of lagprims $version at $commit, SOURCE_DATE_EPOCH $SOURCE_DATE_EPOCH"
git -c tar.umask=022 -c core.autocrlf=false -c core.eol=lf \
    archive --format=tar --prefix="$name/" HEAD | gzip -n -9 > "$out/$name-source.tar.gz"

# 2. Every build from that archive.
tar -xzf "$out/$name-source.tar.gz" -C "$workdir"
src=$workdir/$name
octave=OFF
if command -v mkoctfile > /dev/null; then
  octave=ON
fi
presets=(windows macos macos-arm64 release)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
for preset in "${presets[@]}"; do
  say "building the $preset module files"
  # Only the module files (and for Linux the Octave package and .mex files):
  # the tests and benchmarks are no part of a release.
  cmake -S "$src" --preset "$preset" -DLAGPRIMS_TESTS=OFF -DLAGPRIMS_OCTAVE=$octave \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > "$workdir/$preset.log"
  targets=$(sed 's/\.[^.]*$//' "$src/build/$preset/mex_modules.txt")
  if [ "$preset" = release ]; then
    targets="$targets octave_package"
    [ "$octave" = OFF ] || targets="$targets $(sed 's/\..*$/_octave/' "$src/build/$preset/mex_modules.txt")"
  fi
  # shellcheck disable=SC2086
  cmake --build "$src/build/$preset" -j "$jobs" --target $targets >> "$workdir/$preset.log"
done

# 3. The MATLAB folder and zip, the Octave package and its index entry.
builds=()
for preset in release windows macos macos-arm64; do builds+=("$src/build/$preset"); done
(IFS=';'; cmake "-DBUILDS=${builds[*]}" "-DOUT=$workdir/dist" -P "$src/cmake/Toolbox.cmake") > "$workdir/toolbox.log"
cp "$workdir/dist/$name-matlab.zip" "$out/"
cp "$src/build/release/package/$name.tar.gz" "$src/build/release/package/$name-octave-index.yaml" "$out/"

# 4. The build record: what the bytes depend on, nothing of the machine
# beyond its toolchain (no folder, user, host name or time of the build).
tool_line() {  # tool_line PROGRAM: its version line and the Debian package it comes from
  local path package version
  path=$(command -v "$1") || { echo "  $1: not installed"; return; }
  path=$(realpath "$path")
  package=$(dpkg -S "$path" 2> /dev/null | head -n 1 | cut -d: -f1) || package=
  if [ -n "$package" ]; then
    version=$(dpkg-query -W -f='${Version}' "$package")
    package=" (Debian $package $version)"
  fi
  echo "  $1: $("$1" --version 2>&1 | head -n 1)$package"
}
debian_package() {  # debian_package NAME: its version, when installed
  local version
  if version=$(dpkg-query -W -f='${Version}' "$1" 2> /dev/null) && [ -n "$version" ]; then
    echo "  $1 $version"
  fi
}
record=$out/$name-buildinfo.txt
{
  echo "lagprims $version: build record"
  echo
  echo "kind: $kind"
  echo "source: commit $commit"
  echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
  echo "source archive: git archive --prefix=$name/ (tar.umask 022, core.autocrlf false), gzip -n -9"
  echo "release command: scripts/release.sh of that commit"
  echo
  echo "system: $(. /etc/os-release && echo "$PRETTY_NAME"), $(dpkg --print-architecture)"
  echo
  echo "tools:"
  for tool in cc c++ clang clang++ ld.lld x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-g++-posix \
              x86_64-w64-mingw32-ld cmake ninja git tar gzip zip; do
    tool_line "$tool"
  done
  echo
  echo "libraries and SDKs:"
  echo "  Linux: the C library the modules link (libc.so.6, libm.so.6) and GCC's static C++ runtime:"
  for p in libc6-dev "libstdc++-$(c++ -dumpversion | cut -d. -f1)-dev" "libgcc-$(c++ -dumpversion | cut -d. -f1)-dev"; do
    debian_package "$p"
  done
  echo "  Windows: mingw-w64's headers, C runtime and static GCC runtime:"
  for p in mingw-w64-x86-64-dev mingw-w64-common gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix gcc-mingw-w64-base; do
    debian_package "$p"
  done
  echo "  macOS: no Apple SDK; the stand-in cmake/macos-sdk of the source (declarations and libSystem.tbd),"
  echo "         targets x86_64-apple-macos10.15 and arm64-apple-macos11"
  echo "  The MATLAB and Octave APIs: the stand-in host/ of the source (mex.h, matrix.h, libmx, libmex)"
  echo
  echo "build options: the CMake presets (CMakePresets.json) windows, macos, macos-arm64 and release,"
  echo "with -DLAGPRIMS_TESTS=OFF -DLAGPRIMS_OCTAVE=$octave; every command that made a module file"
  echo "(<source> is the unpacked source archive):"
  for preset in "${presets[@]}"; do
    echo
    echo "[$preset] CMAKE_BUILD_TYPE $(sed -n 's/^CMAKE_BUILD_TYPE:[^=]*=//p' "$src/build/$preset/CMakeCache.txt")"
    while read -r file; do
      ninja -C "$src/build/$preset" -t commands "${file%.*}" | sed "s|$src|<source>|g; s|^|  |"
    done < "$src/build/$preset/mex_modules.txt" | LC_ALL=C sort -u
  done
} > "$record"

# 5. The checksums, and the signature when asked.
(cd "$out" && LC_ALL=C ls | grep -v '^SHA256SUMS' | xargs sha256sum) > "$out/SHA256SUMS"
if [ -n "$sign" ]; then
  bash "$source_dir/scripts/release_sign.sh" "$out/SHA256SUMS" "$sign"
fi
(cd "$out" && sha256sum --quiet -c SHA256SUMS)
say "the files of lagprims $version are in $out:"
(cd "$out" && ls -l) >&2
echo
cat "$out/SHA256SUMS"
