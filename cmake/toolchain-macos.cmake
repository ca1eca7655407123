# macOS x64 bundles with clang and lld's Mach-O linker.  There is no macOS
# SDK here: cmake/macos-sdk stands in for the little of it a module needs
# (the floor and ceil declarations and a link stub of libSystem).  The files
# are built and checked for structure; nothing built here runs.
set(CMAKE_SYSTEM_NAME Darwin)
# Darwin 19 is macOS 10.15, the oldest system the files are made for.
set(CMAKE_SYSTEM_VERSION 19.0.0)
# CMake learns run-path support from sw_vers, which only a Mac has.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/macos-rules.cmake)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_OSX_ARCHITECTURES x86_64)
set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)
set(CMAKE_OSX_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/macos-sdk)

set(triple x86_64-apple-macos10.15)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${triple})

# The x86-64 baseline, as on the other platforms (clang's macOS default
# would allow SSE4.1); no C++ library headers but the stand-in ones.
set(CMAKE_C_FLAGS_INIT "-march=x86-64")
set(CMAKE_CXX_FLAGS_INIT "-march=x86-64 -nostdinc++ -isystem ${CMAKE_CURRENT_LIST_DIR}/macos-sdk/usr/include/c++")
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
