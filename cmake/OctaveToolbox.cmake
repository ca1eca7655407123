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
# The pitch tracker built on the modules ships beside them, with its help.
file(GLOB lagprims_pitch_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../examples/pitch/*.m)
list(APPEND lagprims_help_files ${lagprims_pitch_files})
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

# The Octave modules are built as the host's own `mkoctfile --mex` builds a
# MEX file, so that whatever an Octave requires of its MEX files reaches them
# (Octave 11 refuses one without the SOVERSION marker that its mkoctfile links
# into each, from a source of its own and liboctmex):
#   compile  CMake's compiler with the flags of mkoctfile's own compile line,
#            read from `mkoctfile --mex --dry-run -v` at configure time, after
#            the project's warnings and before the exactness flags of
#            toolbox/private/exactness_flags.m;
#   link     mkoctfile itself, given the objects, with CXXFLAGS and LDFLAGS
#            its own and then the exactness flags, as the package's Makefile
#            does: it adds its extra objects, libraries and link flags.
# The MATLAB module files (add_mex_module) are built without any of this.

# Sets, in the caller's scope, lagprims_mkoctfile_compile (options),
# lagprims_mkoctfile_includes (absolute include folders) and
# lagprims_mkoctfile_env (CXXFLAGS=... and LDFLAGS=... for the link).
macro(lagprims_read_mkoctfile)
  set(probe_dir ${PROJECT_BINARY_DIR}/mkoctfile-probe)
  file(MAKE_DIRECTORY ${probe_dir})
  file(WRITE ${probe_dir}/probe.cpp "")
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} --mex --dry-run -v -o probe.mex probe.cpp
                  WORKING_DIRECTORY ${probe_dir}
                  OUTPUT_VARIABLE probe_out ERROR_VARIABLE probe_err
                  RESULT_VARIABLE probe_failed)
  if(probe_failed)
    message(FATAL_ERROR "mkoctfile --mex --dry-run -v failed:\n${probe_out}${probe_err}")
  endif()
  set(lagprims_mkoctfile_compile)
  set(lagprims_mkoctfile_includes)
  set(compile_line)
  string(REPLACE "\n" ";" probe_lines "${probe_out}${probe_err}")
  foreach(line IN LISTS probe_lines)
    if(line MATCHES " -c " AND line MATCHES " probe\\.cpp( |$)")
      set(compile_line "${line}")
    endif()
  endforeach()
  if(NOT compile_line)
    message(FATAL_ERROR "no compile line for probe.cpp in the output of mkoctfile --mex --dry-run -v:\n"
                        "${probe_out}${probe_err}")
  endif()
  # Every word but the compiler, -c, the source and the object; include
  # folders become system include folders, so that the project's warnings
  # do not apply to Octave's headers, and a relative one (mkoctfile's -I.,
  # the folder it runs in) is left out.
  separate_arguments(words UNIX_COMMAND "${compile_line}")
  list(POP_FRONT words)
  set(skip_next OFF)
  foreach(word IN LISTS words)
    if(skip_next)
      set(skip_next OFF)
    elseif(word STREQUAL "-o")
      set(skip_next ON)
    elseif(word STREQUAL "-c" OR word STREQUAL "probe.cpp")
    elseif(word MATCHES "^-I(.+)$")
      if(IS_ABSOLUTE "${CMAKE_MATCH_1}")
        get_filename_component(dir "${CMAKE_MATCH_1}" ABSOLUTE)
        list(APPEND lagprims_mkoctfile_includes ${dir})
      endif()
    else()
      list(APPEND lagprims_mkoctfile_compile "${word}")
    endif()
  endforeach()
  foreach(var CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} -p ${var}
                    OUTPUT_VARIABLE mkoctfile_${var} OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # mkoctfile compiles with -g, so the debug data (and with them the
  # build-id) would name the folders built in: mapped to fixed names, the
  # same sources give the same .mex files wherever they are built.  Octave
  # 11's mkoctfile compiles a C file of its own, with a new random name, into
  # each at the link: as the package's Makefile does (OctavePackage.cmake),
  # it gets no debug data or link-time optimisation, and the result no local
  # symbols, so that the name goes nowhere.
  set(lagprims_prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  list(JOIN lagprims_prefix_maps " " prefix_maps)
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} -p CFLAGS
                  OUTPUT_VARIABLE mkoctfile_CFLAGS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(lagprims_mkoctfile_env "CXXFLAGS=${mkoctfile_CXXFLAGS} ${prefix_maps} ${exact_compile}"
                             "CFLAGS=${mkoctfile_CFLAGS} ${reproducible_cflags}"
                             "LDFLAGS=${mkoctfile_LDFLAGS} ${reproducible_ldflags} ${exact_link}")
  string(REPLACE ";" " " shown "${lagprims_mkoctfile_compile}")
  message(STATUS "Octave modules: mkoctfile's compile flags: ${shown}")
endmacro()

# lagprims_add_octave_mex(<target> <mex file> [LIBM] SOURCES <files...>
#                         [INCLUDE_DIRS <dirs...>] [OPTIONS <options...>]
#                         [DEFINITIONS <definitions...>])
# Builds <mex file> from the sources: <target>_objects compiles them,
# <target> links them with mkoctfile (LIBM: and the math library).
function(lagprims_add_octave_mex target mex)
  cmake_parse_arguments(ARG "LIBM" "" "SOURCES;INCLUDE_DIRS;OPTIONS;DEFINITIONS" ${ARGN})
  add_library(${target}_objects OBJECT ${ARG_SOURCES})
  target_include_directories(${target}_objects PRIVATE ${ARG_INCLUDE_DIRS})
  target_compile_definitions(${target}_objects PRIVATE ${ARG_DEFINITIONS})
  target_include_directories(${target}_objects SYSTEM PRIVATE ${lagprims_mkoctfile_includes})
  # One group: CMake drops a repeated option, which here would leave an
  # earlier -fno-fast-math before a later fast-math option of mkoctfile's.
  target_compile_options(${target}_objects PRIVATE ${ARG_OPTIONS} ${lagprims_mkoctfile_compile} ${lagprims_prefix_maps}
                                                 "SHELL:${exact_compile}")
  set_target_properties(${target}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set(libs)
  if(ARG_LIBM)
    set(libs -lm)
  endif()
  get_filename_component(name ${mex} NAME)
  add_custom_command(OUTPUT ${mex}
                     COMMAND ${CMAKE_COMMAND} -E env ${lagprims_mkoctfile_env}
                             ${MKOCTFILE_EXECUTABLE} --mex -o ${mex} $<TARGET_OBJECTS:${target}_objects> ${libs}
                     DEPENDS $<TARGET_OBJECTS:${target}_objects>
                     COMMENT "Linking the Octave module ${name} with mkoctfile"
                     COMMAND_EXPAND_LISTS VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${mex})
endfunction()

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
                        "(Debian and Ubuntu: apt-get install octave octave-dev)")
  else()
    message(STATUS "Octave modules: mkoctfile or octave-cli not found, skipped")
  endif()
endif()

if(LAGPRIMS_WITH_OCTAVE)
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} --version
                  ERROR_VARIABLE octave_version OUTPUT_VARIABLE octave_version_out
                  ERROR_STRIP_TRAILING_WHITESPACE)
  message(STATUS "Octave modules: ${octave_version}${octave_version_out}")
  lagprims_read_mkoctfile()
  # Every module's name.mex in <dir>, each target <name>_octave<suffix>, with
  # the definitions given after the suffix (the test build on the baseline
  # path, tests/octave/CMakeLists.txt, gives one).  The kernel library's
  # options, not its definitions: MEX_NO_ENTRY would leave the module without
  # its mexFunction.
  function(lagprims_add_octave_modules dir suffix)
    foreach(name IN LISTS lagprims_modules)
      lagprims_module_sources(${name} srcs incs)
      get_target_property(opts ${name}_kernel COMPILE_OPTIONS)
      if(NOT opts)
        set(opts)
      endif()
      get_target_property(libs ${name}_kernel LINK_LIBRARIES)
      set(libm)
      if(m IN_LIST libs)
        set(libm LIBM)
      endif()
      lagprims_add_octave_mex(${name}_octave${suffix} ${dir}/${name}.mex ${libm}
                              SOURCES ${srcs} INCLUDE_DIRS ${incs} OPTIONS ${opts} DEFINITIONS ${ARGN})
    endforeach()
  endfunction()
  lagprims_add_octave_modules(${MEX_OUTPUT_DIR} "")

  if(LAGPRIMS_TESTS)
    add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tests/octave ${PROJECT_BINARY_DIR}/tests/octave)
  endif()
  # The benchmark build's literal-loop modules, for the Octave timing.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    include(${CMAKE_CURRENT_LIST_DIR}/../bench/LiteralModules.cmake)
  endif()
endif()
