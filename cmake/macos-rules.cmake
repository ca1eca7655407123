# Read after CMake's Darwin platform files (see toolchain-macos.cmake): the
# run-path flag that they set only after asking sw_vers.
set(CMAKE_SHARED_LIBRARY_RUNTIME_C_FLAG "-Wl,-rpath,")
set(CMAKE_SHARED_LIBRARY_RUNTIME_CXX_FLAG "-Wl,-rpath,")
