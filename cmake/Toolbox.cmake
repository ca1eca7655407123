# Puts the toolbox folder together: every module file of the Linux, Windows
# and macOS builds and the help files, in one flat folder that works on the
# MATLAB path of any of the three platforms (each host picks the file with
# its own extension), and a zip of it.
#
#   cmake -P cmake/Toolbox.cmake                  (from the source folder)
#
# Variables (-D): BUILDS, the build folders (default build/release,
# build/windows, build/macos); HELP_DIR, the folder of the help .m files and
# Contents.m (default toolbox/); OUT, where the folder and the zip go
# (default build/dist).
cmake_minimum_required(VERSION 3.25)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT BUILDS)
  set(BUILDS ${source}/build/release ${source}/build/windows ${source}/build/macos)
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
  endforeach()
endforeach()

# The help texts: one .m file per function and Contents.m.  A MEX file wins
# over the .m file of the same name, and help reads the .m file.
set(help "")
if(IS_DIRECTORY ${HELP_DIR})
  file(GLOB help ${HELP_DIR}/*.m)
endif()
if(help)
  if(NOT EXISTS ${HELP_DIR}/Contents.m)
    message(FATAL_ERROR "${HELP_DIR} has help files but no Contents.m")
  endif()
  file(COPY ${help} DESTINATION ${folder})
  list(LENGTH help nhelp)
  message(STATUS "Help files: ${nhelp} from ${HELP_DIR}")
else()
  message(WARNING "No help files in ${HELP_DIR}: the folder holds the module files only")
endif()

# Zip entries in name order with one fixed time, so the same files give the
# same archive.
file(GLOB entries RELATIVE ${OUT} ${folder}/*)
list(SORT entries)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${name}.zip --format=zip --mtime=2026-01-01 ${entries}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${OUT}/${name}.zip")
endif()
message(STATUS "Toolbox folder: ${folder} (${count} module files), archive ${OUT}/${name}.zip")
