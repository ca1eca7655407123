# Puts the toolbox folder together: every module file of the Linux, Windows
# and macOS (x86-64 and arm64) builds, the help files, the licence, NEWS and
# a README, in one flat folder lagprims-<version>/ that works on the MATLAB
# path of any of these platforms (each host picks the file with its own
# extension), and lagprims-<version>-matlab.zip of it.  The files are copied
# as they are: an arm64 file's signature covers every byte of it.  The zip
# depends only on the files and on SOURCE_DATE_EPOCH (from the environment,
# else the time the first build was configured with: its commit's), so the
# same builds give the same bytes (Archive.cmake).
#
#   cmake -P cmake/Toolbox.cmake
#
# Variables (-D): BUILDS, the build folders (default build/release,
# build/windows, build/macos, build/macos-arm64); HELP_DIR, the folder of the help .m files and
# Contents.m (default toolbox/); OUT, where the folder and the zip go
# (default build/dist).
cmake_minimum_required(VERSION 3.25)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT BUILDS)
  set(BUILDS ${source}/build/release ${source}/build/windows ${source}/build/macos ${source}/build/macos-arm64)
endif()
if(NOT HELP_DIR)
  set(HELP_DIR ${source}/toolbox)
endif()
if(NOT OUT)
  set(OUT ${source}/build/dist)
endif()
list(GET BUILDS 0 first_build)
if(NOT EXISTS ${first_build}/CMakeCache.txt)
  message(FATAL_ERROR "${first_build} is not configured: run scripts/setup.sh (or configure and build its preset)")
endif()
file(STRINGS ${first_build}/CMakeCache.txt version REGEX "^CMAKE_PROJECT_VERSION:")
string(REGEX REPLACE "^[^=]*=" "" version "${version}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  file(STRINGS ${first_build}/CMakeCache.txt epoch REGEX "^LAGPRIMS_SOURCE_DATE_EPOCH:")
  string(REGEX REPLACE "^[^=]*=" "" epoch "${epoch}")
endif()
set(name lagprims-${version})
set(folder ${OUT}/${name})
set(zip ${OUT}/${name}-matlab.zip)

file(REMOVE_RECURSE ${folder} ${zip})
file(MAKE_DIRECTORY ${folder})

set(count 0)
set(functions "")
foreach(build ${BUILDS})
  if(NOT EXISTS ${build}/mex_modules.txt)
    message(FATAL_ERROR "${build} is not configured: run scripts/setup.sh (or configure and build its preset)")
  endif()
  file(STRINGS ${build}/mex_modules.txt files)
  foreach(f ${files})
    if(NOT EXISTS ${build}/toolbox/${f})
      message(FATAL_ERROR "${build}/toolbox/${f} is missing: build that preset first")
    endif()
    if(EXISTS ${folder}/${f})
      message(FATAL_ERROR "${f} comes from two builds")
    endif()
    file(COPY ${build}/toolbox/${f} DESTINATION ${folder})
    math(EXPR count "${count} + 1")
    get_filename_component(function ${f} NAME_WE)
    list(APPEND functions ${function})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES functions)

# The help texts: each function's .m file and Contents.m.  A MEX file wins
# over the .m file of the same name, and help reads the .m file.  The
# source build script stays behind: it needs the sources.
set(help ${HELP_DIR}/Contents.m)
# The self-test and the table it reads (the tests' own file).
list(APPEND help ${HELP_DIR}/lagprims_selftest.m ${source}/tests/bitpatterns/lagprims_bitpatterns.txt)
foreach(function ${functions})
  list(APPEND help ${HELP_DIR}/${function}.m)
endforeach()
# The pitch tracker built on the modules, with its help.
file(GLOB pitch ${source}/examples/pitch/*.m)
list(APPEND help ${pitch})
foreach(file ${help})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: every function needs its help text")
  endif()
endforeach()
file(COPY ${help} DESTINATION ${folder})
list(LENGTH help nhelp)

# What a binary redistribution must carry (BSD-3-Clause: the notice), what
# changed, and how to use the folder.
set(documents ${source}/LICENSE ${source}/NEWS)
file(COPY ${documents} DESTINATION ${folder})
configure_file(${source}/package/README-matlab.txt.in ${folder}/README.txt @ONLY)

include(${CMAKE_CURRENT_LIST_DIR}/Archive.cmake)
lagprims_archive(OUTPUT ${zip} DIRECTORY ${OUT} ROOT ${name} EPOCH ${epoch})
message(STATUS "Toolbox folder: ${folder} (${count} module files, ${nhelp} help files), archive ${zip}")
