# Literal-loop modules for the Octave timing (bench/octave_timing.m): for
# every module, NAME_literal.mex, made of the module's own sources, compiled
# as its kernel library is (without their entry), and an entry that calls
# the module's gateway with the literal loop literal_NAME of
# bench/reference/literal.cpp.  A small call of the two files then differs
# only in the kernel and what it decides before it runs.  Built like the
# real Octave modules (OctaveToolbox.cmake), into bench/literal_modules/ of
# the build tree only; nothing is installed.
set(lagprims_literal_dir ${PROJECT_BINARY_DIR}/bench/literal_modules)
set(lagprims_literal_targets)
foreach(name IN LISTS lagprims_modules)
  lagprims_module_sources(${name} srcs incs)
  set(entry ${lagprims_literal_dir}/${name}_literal_entry.cpp)
  mex_entry_source(${entry} ${name} literal_${name} literal.h)
  get_target_property(opts ${name}_kernel COMPILE_OPTIONS)
  if(NOT opts)
    set(opts)
  endif()
  get_target_property(defs ${name}_kernel COMPILE_DEFINITIONS)
  lagprims_add_octave_mex(${name}_literal_octave ${lagprims_literal_dir}/${name}_literal.mex LIBM
                          SOURCES ${entry} ${srcs} ${CMAKE_CURRENT_LIST_DIR}/reference/literal.cpp
                          INCLUDE_DIRS ${incs} ${CMAKE_CURRENT_LIST_DIR}/reference OPTIONS ${opts}
                          DEFINITIONS ${defs})
  list(APPEND lagprims_literal_targets ${name}_literal_octave)
endforeach()
add_custom_target(literal_modules DEPENDS ${lagprims_literal_targets})
