#!/usr/bin/env bash
# The Octave side on the Debian releases after the host's own.  For each
# release named (default: trixie and sid, that is Debian 13 and unstable), in
# a chroot made with debootstrap from Debian's packages, a fresh copy of this
# tree
#   1. takes the Octave-only route, scripts/octave_install.sh, as a new user
#      would: it installs what it needs there, makes and installs the package
#      and ends with its self-test;
#   2. gets the Linux build's packages (scripts/packages.sh) and runs the
#      release preset's configure and build (-Werror, tests and benchmark
#      included: the release's GCC and Google Benchmark) and its Octave tests,
#      ctest -L octave -LE corpus (LAGPRIMS_CHROOT_CTEST holds other ctest options, e.g.
#      "-LE memcheck" for every test of the release preset);
#   3. runs lagprims_selftest on the modules the CMake build made.
# LAGPRIMS_CHROOT_RELEASE=<folder of scripts/release.sh's files> also
# installs that release's Octave package from a loopback URL, after its
# checksum (tests/octave/url_install.sh), in each chroot.
# It prints each chroot's Debian, Octave, GCC, Google Benchmark and CMake
# versions.  Runs as root (debootstrap, chroot, mount), through sudo otherwise.
#
#   bash scripts/debian_chroots.sh [RELEASE...]
#
# The chroots are kept between runs in $LAGPRIMS_CACHE/chroots/<release>
# (default .cache/ in the source tree, which git ignores).  On a new machine
# each is made afresh: debootstrap takes about a minute with deb.debian.org,
# and the first run then installs Octave and the build's packages into it
# (300 to 400 MB to download, 2 to 4 minutes); on 2 cores the first run of
# both releases took 17 minutes, a later one 9.5 minutes (docs/hosts.md has
# the figures).  A chroot stays as it was made;
# an old one of unstable tests an old unstable: remove the folder to take
# today's.  LAGPRIMS_DEBIAN_MIRROR names another mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
cache=${LAGPRIMS_CACHE:-$source_dir/.cache}
mirror=${LAGPRIMS_DEBIAN_MIRROR:-http://deb.debian.org/debian}
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(trixie sid)

# debootstrap, chroot and mount need root: through sudo, as the install
# scripts do, when not root already.
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=LAGPRIMS_CACHE,LAGPRIMS_DEBIAN_MIRROR,LAGPRIMS_CHROOT_CTEST,LAGPRIMS_CHROOT_RELEASE,SOURCE_DATE_EPOCH,CMAKE_BUILD_PARALLEL_LEVEL,CTEST_PARALLEL_LEVEL \
       bash "$source_dir/scripts/${0##*/}" "$@"
fi

# Everything below runs in a mount namespace of its own: whatever is mounted
# there (the chroots' /proc and /dev, and what debootstrap mounts) goes away
# with the last process of the namespace, even when the script is killed.
# The trap unmounts in order besides, so that nothing stays mounted while the
# next release runs.
if [ "${LAGPRIMS_CHROOT_NAMESPACE:-}" != "$$" ]; then
  exec unshare --mount --propagation private \
       bash -c 'LAGPRIMS_CHROOT_NAMESPACE=$$ exec bash "$0" "$@"' "$source_dir/scripts/${0##*/}" "$@"
fi

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

mount_at() {  # mount_at TARGET MOUNT-ARGS...
  local target=$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
}

# Fails when anything is mounted at or below $1: a folder is removed only then.
nothing_mounted_in() {
  local dir
  dir=$(realpath -m "$1")
  if awk -v d="$dir" '$2 == d || index($2, d "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    echo "debian_chroots.sh: something is still mounted in $dir; not touching it" >&2
    return 1
  fi
}

seconds_since() { echo $(($(date +%s) - $1)); }

make_chroot() {  # make_chroot RELEASE ROOT
  local release=$1 root=$2 start
  [ -e "$root/.lagprims-ready" ] && return 0
  start=$(date +%s)
  echo "== $release: making the chroot $root with debootstrap from $mirror"
  mkdir -p "$(dirname "$root")"
  nothing_mounted_in "$root.new"
  rm -rf --one-file-system "$root.new"
  # A half-made chroot stays under .new and is made again next time.
  debootstrap --variant=minbase "$release" "$root.new" "$mirror"
  if [ "$release" = sid ] || [ "$release" = unstable ]; then
    # Unstable's Release file is valid for about a week from when it was
    # signed; a mirror or proxy that serves it a little late, or a kept chroot
    # updated again, would make apt refuse it as expired.  This chroot only
    # builds and tests, so it takes such an index knowingly: the signatures
    # are still checked, only the date is not.  The released Debians keep
    # apt's check.
    echo 'Acquire::Check-Valid-Until "false";' > "$root.new/etc/apt/apt.conf.d/99lagprims-valid-until"
  fi
  echo 'APT::Install-Recommends "false";' > "$root.new/etc/apt/apt.conf.d/99lagprims-no-recommends"
  touch "$root.new/.lagprims-ready"
  mv "$root.new" "$root"
  echo "== $release: chroot made in $(seconds_since "$start") s"
}

# /proc, and a /dev of its own with the few devices a build uses, so that
# nothing in the chroot can reach the host's devices.
mount_chroot() {  # mount_chroot ROOT
  local root=$1 node
  mount_at "$root/proc" -t proc proc
  mount_at "$root/dev" -t tmpfs -o mode=0755,nosuid tmpfs
  for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    IFS=: read -r name major minor <<< "$node"
    mknod -m 0666 "$root/dev/$name" c "$major" "$minor"
  done
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  chmod 1777 "$root/dev/shm"
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
}

# What runs inside the chroot, in a copy of the tree at /work/lagprims, with
# HOME a fresh folder beside it: no Octave package or setting of an earlier
# run is seen.
read -r -d '' inside <<'EOF' || true
set -euo pipefail
cd /work/lagprims
step() { echo; echo "== $release: $*"; }
step "Octave-only route: bash scripts/octave_install.sh"
start=$(date +%s)
bash scripts/octave_install.sh
echo "== $release: Octave-only route passed in $(($(date +%s) - start)) s"

step "packages of the Linux build"
. scripts/packages.sh
. scripts/install_missing.sh
install_missing "${linux_packages[@]}"
. /etc/os-release
echo "== $release: $PRETTY_NAME; $(octave-cli --version | head -n 1); $(g++ --version | head -n 1);" \
     "Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev); $(cmake --version | head -n 1)"

if [ -d /work/release ]; then
  step "the release's Octave package from a loopback URL (LAGPRIMS_CHROOT_RELEASE)"
  LAGPRIMS_RELEASE_DIR=/work/release bash tests/octave/url_install.sh
fi

export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# The corpus tests (label corpus) need Octave's parallel package and network
# namespaces inside the chroot; the host's own run covers them, and the
# chroots test the modules, the package and the pitch example on each Octave.
chroot_ctest=${LAGPRIMS_CHROOT_CTEST:--L octave -LE corpus}
step "release preset: configure, build, ctest $chroot_ctest"
start=$(date +%s)
cmake --preset release
cmake --build --preset release
# shellcheck disable=SC2086
# Not through the test preset: its label filter would replace this one.
ctest --test-dir build/release --output-on-failure $chroot_ctest
echo "== $release: release preset passed in $(($(date +%s) - start)) s"

step "lagprims_selftest on the modules of build/release/toolbox"
octave-cli --norc --no-history --quiet --eval "
  addpath('build/release/toolbox');
  assert(strcmp(which('lagsquares'), fullfile(pwd, 'build', 'release', 'toolbox', 'lagsquares.mex')));
  exit(~lagprims_selftest());"
EOF

total_start=$(date +%s)
for release in "${releases[@]}"; do
  release_start=$(date +%s)
  root=$cache/chroots/$release
  make_chroot "$release" "$root"
  mount_chroot "$root"
  # The host's name servers, for apt.  The chroot's own file goes first: were
  # it a symbolic link, copying onto it would write where it points, outside.
  rm -f "$root/etc/resolv.conf"
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"

  nothing_mounted_in "$root/work"
  rm -rf --one-file-system "$root/work"
  mkdir -p "$root/work/lagprims" "$root/work/home"
  # The tree as it is (also what is not committed yet), without its builds,
  # caches and git data.
  tar -C "$source_dir" --exclude=./build --exclude=./.cache --exclude=./.git -cf - . |
    tar -C "$root/work/lagprims" -xf -
  if [ -n "${LAGPRIMS_CHROOT_RELEASE:-}" ]; then
    mkdir -p "$root/work/release"
    cp "$LAGPRIMS_CHROOT_RELEASE"/* "$root/work/release/"
  fi

  env_vars=(HOME=/work/home USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
            release="$release" LAGPRIMS_OCTAVE=ON)
  # The copy has no git data: the commit's time goes along, so that the
  # package made there carries the same date (and, from the same commit,
  # the same bytes) as the host's.
  sde=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null || true)}
  [ -z "$sde" ] || env_vars+=("SOURCE_DATE_EPOCH=$sde")
  for v in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL LAGPRIMS_CHROOT_CTEST; do
    [ -z "${!v:-}" ] || env_vars+=("$v=${!v}")
  done
  chroot "$root" /usr/bin/env -i "${env_vars[@]}" bash -c "$inside"
  unmount_all
  nothing_mounted_in "$root"
  echo "== $release: passed in $(seconds_since "$release_start") s"
done
echo "== Debian chroots (${releases[*]}): all passed in $(seconds_since "$total_start") s"
