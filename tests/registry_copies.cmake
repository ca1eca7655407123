# The copies of the module list that must live outside the build, checked
# against the registry (the add_mex_module calls, written out by the build
# as mex_registry.cmake):
#   toolbox/build_lagprims.m  its table of modules and their sources: the
#                             same modules (in any order), each from the
#                             same sources in the same order.
#
#   cmake -DREGISTRY=<build>/registry/mex_registry.cmake -DSOURCE_DIR=<tree> -P registry_copies.cmake
cmake_minimum_required(VERSION 3.25)
include(${REGISTRY})

file(READ ${SOURCE_DIR}/toolbox/build_lagprims.m script)
# The rows of "modules = { ... };": 'name', {'source', ...}
if(NOT script MATCHES "\n[ \t]*modules = {\n(.*)\n[ \t]*};")
  message(FATAL_ERROR "toolbox/build_lagprims.m: no table \"modules = { ... };\" found")
endif()
string(REPLACE "\n" ";" rows "${CMAKE_MATCH_1}")
set(names)
set(failed FALSE)
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^[ \t]*'([A-Za-z0-9_]+)',[ \t]*{(.*)}[ \t]*$")
    message(SEND_ERROR "toolbox/build_lagprims.m: row not understood: ${row}")
    set(failed TRUE)
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "'[^']+'" sources "${CMAKE_MATCH_2}")
  string(REPLACE "'" "" sources "${sources}")
  list(APPEND names ${name})
  if(NOT name IN_LIST MEX_REGISTRY)
    message(SEND_ERROR "toolbox/build_lagprims.m builds ${name}, which the registry does not hold")
    set(failed TRUE)
  elseif(NOT sources STREQUAL "${MEX_REGISTRY_SOURCES_${name}}")
    message(SEND_ERROR "toolbox/build_lagprims.m builds ${name} from ${sources}, the registry from "
                       "${MEX_REGISTRY_SOURCES_${name}}")
    set(failed TRUE)
  endif()
endforeach()
set(registered ${MEX_REGISTRY})
list(SORT names)
list(SORT registered)
if(NOT names STREQUAL "${registered}")
  message(SEND_ERROR "toolbox/build_lagprims.m lists the modules ${names}; the registry holds ${MEX_REGISTRY}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "toolbox/build_lagprims.m does not match the registry (cmake/MexModule.cmake)")
endif()
message(STATUS "toolbox/build_lagprims.m builds the ${MEX_REGISTRY} modules from the registry's sources")
