# macOS arm64 (Apple silicon) bundles, .mexmaca64: the macOS toolchain for
# arm64-apple-macos11.  lld's Mach-O linker signs every arm64 file it
# writes (an ad-hoc signature, which macOS requires to load arm64 code), so
# nothing may touch a file after the link.
set(MACOS_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-macos.cmake)
