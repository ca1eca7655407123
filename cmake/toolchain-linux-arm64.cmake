# Linux on 64-bit Arm (aarch64) with Debian's cross compiler
# (g++-aarch64-linux-gnu, libc6-dev-arm64-cross).  The stand-in host, the
# module files and the test programs are built for aarch64; ctest runs the
# programs under qemu-aarch64 (qemu-user), with the target's C library and
# dynamic linker taken from Debian's cross tree.  The module files keep the
# Linux form (.mexa64, the same exports and imports); they serve the tests
# here and are not part of the toolbox folder.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(LAGPRIMS_ARM64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH ${LAGPRIMS_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The module files are linked by lld, as on x86-64; the cross GCC looks for
# the linker -fuse-ld=lld names only under its own prefix or in -B folders,
# so one holds a link to the system's ld.lld.
find_program(LAGPRIMS_LD_LLD ld.lld)
if(NOT LAGPRIMS_LD_LLD)
  message(FATAL_ERROR "ld.lld not found: install Debian's lld")
endif()
set(lagprims_lld_dir ${CMAKE_BINARY_DIR}/lld-for-gcc)
file(MAKE_DIRECTORY ${lagprims_lld_dir})
file(CREATE_LINK ${LAGPRIMS_LD_LLD} ${lagprims_lld_dir}/ld.lld SYMBOLIC)
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-B${lagprims_lld_dir}")

# GCC for aarch64 fuses a*b + c into one rounding wherever it may (in its
# GNU modes by default); the project's -ffp-contract=off, which every
# target gets, forbids that here as on every other platform.

find_program(LAGPRIMS_QEMU_AARCH64 qemu-aarch64)
if(NOT LAGPRIMS_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64 not found: install Debian's qemu-user to run the aarch64 tests")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${LAGPRIMS_QEMU_AARCH64};-L;${LAGPRIMS_ARM64_SYSROOT})
