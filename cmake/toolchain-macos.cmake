# macOS bundles with clang and lld's Mach-O linker: x86-64 by default, arm64
# when MACOS_ARCH is arm64 (toolchain-macos-arm64.cmake).  There is no macOS
# SDK here: cmake/macos-sdk stands in for the little of it a module needs
# (the floor and ceil declarations and a link stub of libSystem).  The files
# are built and checked for structure; nothing built here runs.
if(NOT MACOS_ARCH)
  set(MACOS_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_NAME Darwin)
# CMake learns run-path support from sw_vers, which only a Mac has.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/macos-rules.cmake)
set(CMAKE_OSX_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/macos-sdk)
if(MACOS_ARCH STREQUAL "arm64")
  # macOS 11 (Darwin 20) is the first system for Apple silicon.
  set(CMAKE_SYSTEM_VERSION 20.0.0)
  set(CMAKE_SYSTEM_PROCESSOR arm64)
  set(CMAKE_OSX_ARCHITECTURES arm64)
  set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0)
  set(triple arm64-apple-macos11)
  # Advanced SIMD is part of every arm64 CPU: no flag needed for it.
  set(arch_flags "")
else()
  # Darwin 19 is macOS 10.15, the oldest system the files are made for.
  set(CMAKE_SYSTEM_VERSION 19.0.0)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(CMAKE_OSX_ARCHITECTURES x86_64)
  set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)
  set(triple x86_64-apple-macos10.15)
  # The x86-64 baseline, as on the other platforms (clang's macOS default
  # would allow SSE4.1).
  set(arch_flags "-march=x86-64")
endif()

set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# No C++ library headers but the stand-in ones.
set(CMAKE_C_FLAGS_INIT "${arch_flags}")
set(CMAKE_CXX_FLAGS_INIT "${arch_flags} -nostdinc++ -isystem ${CMAKE_CURRENT_LIST_DIR}/macos-sdk/usr/include/c++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld")
# The C++ flags above reach the link lines too, where they do nothing.
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wno-unused-command-line-argument")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wno-unused-command-line-argument")

set(CMAKE_FIND_ROOT_PATH ${CMAKE_OSX_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No program can be run to check the compilers, so test them as libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
