# Puts the toolbox folder together: every module file of the Linux, Windows
# and macOS (x86-64 and arm64) builds and the help files, in one flat folder
# that works on the MATLAB path of any of these platforms (each host picks
# the file with its own extension), and a zip of it.  The files are copied
# as they are: an arm64 file's signature covers every byte of it.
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
set(name lagprims)
set(folder ${OUT}/${name})

file(REMOVE_RECURSE ${folder} ${OUT}/${name}.zip)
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

# Zip entries in name order with one fixed time, so the same files give the
# same archive.
file(GLOB entries RELATIVE ${OUT} ${folder}/*)
list(SORT entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip --mtime=2026-01-01 ${entries}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${OUT}/${name}.zip")
endif()
message(STATUS "Toolbox folder: ${folder} (${count} module files, ${nhelp} help files), archive ${OUT}/${name}.zip")
