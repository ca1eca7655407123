# Sourced by the install scripts: Debian's package names of what each route
# needs.  Every name exists under the same name on Debian 12 (bookworm), 13
# (trixie) and unstable (sid): the Octave headers are octave-dev (Debian 12
# still knows liboctave-dev as an alias, the later releases do not), and clang
# is Debian's unversioned package, which depends on the release's own clang
# (14 on Debian 12, 19 on Debian 13).  The clang runtime matching it,
# libclang-rt-N-dev, is named only once clang is there: clang_runtime_package.

# The Octave-only route: Octave, its headers, a C++ compiler, make, and
# CMake, which packs the package.
octave_packages=(octave octave-dev g++ make cmake)

# The Linux build with its tests, benchmark and demo (the release preset);
# espeak-ng speaks the pitch example's test sentences and Praat measures them.
# python3 serves the package over loopback HTTP for the install-from-URL test.
linux_packages=(cmake ninja-build g++ lld binutils llvm libgtest-dev libgmock-dev libbenchmark-dev
                octave octave-dev make gnuplot-nox fonts-freefont-otf
                espeak-ng praat python3)

# Everything else the full quick start builds and tests with: the Windows,
# macOS and aarch64 cross builds, Wine and qemu, clang, valgrind, and
# debootstrap for the chroots of the newer Debian releases.
# The corpus example: Octave's parallel package, sox to join its test speech,
# and the cluster test's namespaces (iproute2, util-linux).  The pitch
# evaluation: sox degrades its speech; real recordings come from alsa-utils
# (spoken channel names), codec2-examples (its audio files) and
# asterisk-core-sounds-en-wav (telephone prompts).
# The release: zip for the MATLAB archive, and what its test varies and
# checks with (faketime, diffoscope, the three signing tools, unzip).
full_packages=("${linux_packages[@]}" clang valgrind
               g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix googletest wine wine64 qemu-user
               g++-aarch64-linux-gnu libc6-dev-arm64-cross debootstrap
               octave-parallel sox iproute2 util-linux
               alsa-utils codec2-examples asterisk-core-sounds-en-wav
               zip unzip faketime diffoscope-minimal minisign signify-openbsd gnupg)

# libclang-rt-N-dev for the installed clang N (the sanitizer and libFuzzer
# runtimes of the fuzz preset).
clang_runtime_package() {
  local version
  version=$(clang -dumpversion) || return 1
  echo "libclang-rt-${version%%.*}-dev"
}
