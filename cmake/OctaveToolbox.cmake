# The user-facing toolbox: help texts beside the module files, the GNU Octave
# build of every module (name.mex beside name.mexa64), the Octave package
# tarball and the Octave test suite.  Included after every add_mex_module
# call: the module list is the global MEX_MODULES property, so a new module
# needs nothing here, only its help text toolbox/<name>.m and its Octave
# tests tests/octave/<name>.tst.
#
# LAGPRIMS_OCTAVE: AUTO builds the Octave parts when mkoctfile and
# octave-cli are found, ON requires them, OFF skips them.  The environment
# variable of the same name, when set, overrides the cache (CI sets ON).
set(LAGPRIMS_OCTAVE AUTO CACHE STRING "Build and test the GNU Octave modules: AUTO, ON or OFF")
set_property(CACHE LAGPRIMS_OCTAVE PROPERTY STRINGS AUTO ON OFF)

set(LAGPRIMS_TOOLBOX_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../toolbox)
get_filename_component(LAGPRIMS_TOOLBOX_SOURCE_DIR ${LAGPRIMS_TOOLBOX_SOURCE_DIR} ABSOLUTE)
get_property(lagprims_modules GLOBAL PROPERTY MEX_MODULES)

# Help texts: every .m file of toolbox/ (one per function, and Contents.m),
# copied beside the module files so that the folder users add to the path
# is complete.  The build script stays in the source tree, where it finds
# the sources.
file(GLOB lagprims_help_files CONFIGURE_DEPENDS ${LAGPRIMS_TOOLBOX_SOURCE_DIR}/*.m)
list(REMOVE_ITEM lagprims_help_files ${LAGPRIMS_TOOLBOX_SOURCE_DIR}/build_lagprims.m)
# The table lagprims_selftest reads goes beside it, into the folder and the
# package: the file the tests read, copied.
list(APPEND lagprims_help_files ${LAGPRIMS_BITPATTERNS_FILE})
foreach(name IN LISTS lagprims_modules)
  if(NOT EXISTS ${LAGPRIMS_TOOLBOX_SOURCE_DIR}/${name}.m)
    message(FATAL_ERROR "module ${name} has no help text toolbox/${name}.m")
  endif()
endforeach()
set(lagprims_help_copies)
foreach(file IN LISTS lagprims_help_files)
  get_filename_component(base ${file} NAME)
  add_custom_command(OUTPUT ${MEX_OUTPUT_DIR}/${base}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${MEX_OUTPUT_DIR}/${base}
                     DEPENDS ${file} VERBATIM)
  list(APPEND lagprims_help_copies ${MEX_OUTPUT_DIR}/${base})
endforeach()
# Octave's HELP looks up a function, not a folder's Contents.m as MATLAB
# does, so the overview also goes into a help-only lagprims.m, made from
# Contents.m: `help lagprims` then shows it in Octave too.
set(lagprims_overview ${LAGPRIMS_TOOLBOX_SOURCE_DIR}/Contents.m)
add_custom_command(OUTPUT ${MEX_OUTPUT_DIR}/${PROJECT_NAME}.m
                   COMMAND ${CMAKE_COMMAND} -E copy ${lagprims_overview} ${MEX_OUTPUT_DIR}/${PROJECT_NAME}.m
                   DEPENDS ${lagprims_overview} VERBATIM)
list(APPEND lagprims_help_copies ${MEX_OUTPUT_DIR}/${PROJECT_NAME}.m)
add_custom_target(toolbox_help ALL DEPENDS ${lagprims_help_copies})

# Sources and include folders of a module, taken from its kernel library
# (the same sources as the module file).  The stand-in host's folder is left
# out: its mex.h must not hide the real host's.
function(lagprims_module_sources name out_sources out_includes)
  get_target_property(srcs ${name}_kernel SOURCES)
  get_target_property(dir ${name}_kernel SOURCE_DIR)
  get_target_property(incs ${name}_kernel INCLUDE_DIRECTORIES)
  set(abs)
  foreach(s IN LISTS srcs)
    get_filename_component(s ${s} ABSOLUTE BASE_DIR ${dir})
    list(APPEND abs ${s})
  endforeach()
  get_filename_component(hostdir ${MEXHOST_DIR} ABSOLUTE)
  set(keep)
  foreach(i IN LISTS incs)
    get_filename_component(i ${i} ABSOLUTE)
    if(NOT i STREQUAL hostdir)
      list(APPEND keep ${i})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES keep)
  set(${out_sources} ${abs} PARENT_SCOPE)
  set(${out_includes} ${keep} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/OctavePackage.cmake)

# Octave itself.
set(lagprims_octave_mode ${LAGPRIMS_OCTAVE})
if(DEFINED ENV{LAGPRIMS_OCTAVE})
  set(lagprims_octave_mode $ENV{LAGPRIMS_OCTAVE})
endif()
string(TOUPPER "${lagprims_octave_mode}" lagprims_octave_mode)
set(LAGPRIMS_WITH_OCTAVE OFF)
if(lagprims_octave_mode STREQUAL "OFF")
  message(STATUS "Octave modules: off")
elseif(LAGPRIMS_SANITIZE OR LAGPRIMS_FUZZ)
  # A sanitized module cannot be loaded into an uninstrumented octave-cli.
  message(STATUS "Octave modules: skipped in the sanitizer and fuzz builds")
else()
  find_program(MKOCTFILE_EXECUTABLE mkoctfile)
  find_program(OCTAVE_CLI_EXECUTABLE octave-cli)
  if(MKOCTFILE_EXECUTABLE AND OCTAVE_CLI_EXECUTABLE)
    set(LAGPRIMS_WITH_OCTAVE ON)
  elseif(lagprims_octave_mode STREQUAL "ON")
    message(FATAL_ERROR "LAGPRIMS_OCTAVE is ON but mkoctfile or octave-cli is missing "
                        "(Debian: apt-get install octave liboctave-dev)")
  else()
    message(STATUS "Octave modules: mkoctfile or octave-cli not found, skipped")
  endif()
endif()

if(LAGPRIMS_WITH_OCTAVE)
  # The include folders mkoctfile compiles a MEX file with; the flags of its
  # link step (-shared -Wl,-Bsymbolic) come with them.  The host's
  # libraries are not linked: Octave resolves the MEX interface when it
  # loads the file.
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} -p OCTINCLUDEDIR
                  OUTPUT_VARIABLE octave_include_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} --version
                  ERROR_VARIABLE octave_version OUTPUT_VARIABLE octave_version_out
                  ERROR_STRIP_TRAILING_WHITESPACE)
  message(STATUS "Octave modules: ${octave_version}${octave_version_out}")
  get_filename_component(octave_include_parent ${octave_include_dir}/.. ABSOLUTE)

  foreach(name IN LISTS lagprims_modules)
    lagprims_module_sources(${name} srcs incs)
    add_library(${name}_octave MODULE ${srcs})
    target_include_directories(${name}_octave PRIVATE ${incs})
    target_include_directories(${name}_octave SYSTEM PRIVATE ${octave_include_parent} ${octave_include_dir})
    # The module's own compile options (the top-level ones come anyway) and
    # the math library where the module uses it.
    get_target_property(opts ${name}_kernel COMPILE_OPTIONS)
    if(opts)
      target_compile_options(${name}_octave PRIVATE ${opts})
    endif()
    get_target_property(libs ${name}_kernel LINK_LIBRARIES)
    if(m IN_LIST libs)
      target_link_libraries(${name}_octave PRIVATE m)
    endif()
    target_link_options(${name}_octave PRIVATE -Wl,-Bsymbolic)
    set_target_properties(${name}_octave PROPERTIES
      OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
      LIBRARY_OUTPUT_DIRECTORY ${MEX_OUTPUT_DIR})
  endforeach()

  if(LAGPRIMS_TESTS)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/octave ${PROJECT_BINARY_DIR}/tests/octave)
  endif()
  # The benchmark build's literal-loop modules, for the Octave timing.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    include(${CMAKE_CURRENT_LIST_DIR}/../bench/LiteralModules.cmake)
  endif()
endif()
