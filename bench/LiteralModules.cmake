# Literal-loop modules for the Octave timing (bench/octave_timing.m): for
# every module, NAME_literal.mex, whose gateway is the module's own
# mexFunction, word for word, and whose kernel is the literal loop of
# bench/reference/literal.cpp.  The gateway is copied from the module's
# source at configure time (a change of the source configures again), with
# the one call of the kernel renamed to its literal loop, so a small call of
# the two files differs only in the kernel and what it decides before it
# runs.  Built like the real Octave modules (OctaveToolbox.cmake), into
# bench/literal_modules/ of the build tree only; nothing is installed.
set(lagprims_literal_dir ${PROJECT_BINARY_DIR}/bench/literal_modules)
set(lagprims_literal_targets)
foreach(name IN LISTS lagprims_modules)
  lagprims_module_sources(${name} srcs incs)
  set(main)
  foreach(s IN LISTS srcs)
    get_filename_component(base ${s} NAME_WE)
    if(base STREQUAL name)
      set(main ${s})
    endif()
  endforeach()
  if(NOT main)
    message(FATAL_ERROR "literal module ${name}: no source ${name}.cpp among ${srcs}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${main})
  file(READ ${main} text)
  string(FIND "${text}" "extern \"C\" void mexFunction" at)
  if(at LESS 0)
    message(FATAL_ERROR "literal module ${name}: no mexFunction in ${main}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 gateway)
  # The source's own includes come along, for what the gateway calls (the
  # dip searches' shared gateway steps, say); the module's folder is on the
  # include path, so its relative includes resolve as they do there.
  string(REGEX MATCHALL "#include [<\"][^\n]*" includes "${text}")
  list(JOIN includes "\n" includes)
  # The kernel: the module's name, not part of a longer name, called or
  # passed on to the shared gateway steps.  Exactly once.
  string(REGEX MATCHALL "[^A-Za-z0-9_]${name}[^A-Za-z0-9_]" uses "${gateway}")
  list(LENGTH uses nuses)
  if(NOT nuses EQUAL 1)
    message(FATAL_ERROR "literal module ${name}: the kernel appears ${nuses} times in the mexFunction of ${main}, not once")
  endif()
  string(REGEX REPLACE "([^A-Za-z0-9_])${name}([^A-Za-z0-9_])" "\\1literal_${name}\\2" gateway "${gateway}")
  file(CONFIGURE OUTPUT ${lagprims_literal_dir}/${name}_literal.cpp CONTENT
"// Made by bench/LiteralModules.cmake from ${main}: its mexFunction,
// calling the literal loop literal_${name} instead of the kernel.
#include <math.h>
#include <stdint.h>

${includes}
#include \"gateway.h\"
#include \"literal.h\"

${gateway}")
  # The module's other sources (shared gateway steps, dip_scan) as they are.
  set(others ${srcs})
  list(REMOVE_ITEM others ${main})
  get_target_property(opts ${name}_kernel COMPILE_OPTIONS)
  if(NOT opts)
    set(opts)
  endif()
  lagprims_add_octave_mex(${name}_literal_octave ${lagprims_literal_dir}/${name}_literal.mex LIBM
                          SOURCES ${lagprims_literal_dir}/${name}_literal.cpp ${others}
                                  ${CMAKE_CURRENT_LIST_DIR}/reference/literal.cpp
                          INCLUDE_DIRS ${incs} ${CMAKE_CURRENT_LIST_DIR}/reference OPTIONS ${opts})
  list(APPEND lagprims_literal_targets ${name}_literal_octave)
endforeach()
add_custom_target(literal_modules DEPENDS ${lagprims_literal_targets})
