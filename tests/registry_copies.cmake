# The copies of the module list that must live outside the build, checked
# against the registry (the add_mex_module calls, written out by the build
# as mex_registry.cmake):
#   toolbox/build_lagprims.m  its table of modules and their sources: the
#                             same modules (in any order), each from the
#                             same sources in the same order.
#   the counts in the texts   how many modules there are, in the words
#                             of the help and the README (the docs say
#                             "every module" instead).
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

# The counts, as the texts write them.
set(number_words one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen
                 sixteen seventeen eighteen nineteen twenty)
function(number_word n out)
  math(EXPR i "${n} - 1")
  list(GET number_words ${i} word)
  set(${out} ${word} PARENT_SCOPE)
endfunction()
list(LENGTH MEX_REGISTRY modules)
number_word(${modules} all)
string(SUBSTRING ${all} 0 1 first)
string(TOUPPER ${first} first)
string(SUBSTRING ${all} 1 -1 rest)
# file | the words, with spaces standing for any white space (the texts wrap)
set(counts
  toolbox/Contents.m "compiles all ${all}"
  toolbox/build_lagprims.m "Compile all ${all} modules"
  README.md "${first}${rest} numerical primitives")
while(counts)
  list(POP_FRONT counts file words)
  file(READ ${SOURCE_DIR}/${file} text)
  string(REGEX REPLACE "[ \t\n%]+" " " text "${text}")
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${file} does not say \"${words}\", which the registry's ${modules} modules make")
    set(failed TRUE)
  endif()
endwhile()

if(failed)
  message(FATAL_ERROR "the copies of the module list do not match the registry (cmake/MexModule.cmake)")
endif()
message(STATUS "toolbox/build_lagprims.m builds the ${MEX_REGISTRY} modules from the registry's sources, "
               "and the texts count ${modules} modules")
