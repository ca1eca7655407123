# The module files once more, built so that every call takes the baseline
# path (SIMD_TEST_BASELINE_ONLY, simd/cpu.h): on an AVX2 machine the shipped
# files take the AVX2 path, and a fault in the baseline path would show only
# in the kernels' paths tests.  These copies, in <build>/baseline, run the
# bit table (baseline_path.*) and the Octave suite (octave_*.baseline_path,
# tests/octave/CMakeLists.txt), so such a fault is named as the baseline
# path of its module.  They are test files only: the toolbox folder and the
# package never hold them, and a shipped module reads no setting of any kind.
set(LAGPRIMS_BASELINE_DIR ${PROJECT_BINARY_DIR}/baseline)
set_property(GLOBAL PROPERTY LAGPRIMS_BASELINE_DIR "")
set(baseline_modules)
if(NOT CMAKE_CROSSCOMPILING AND NOT LAGPRIMS_SANITIZE AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  foreach(name IN LISTS all_modules)
    get_target_property(srcs ${name} SOURCES)
    get_target_property(dir ${name} SOURCE_DIR)
    set(abs)
    foreach(src IN LISTS srcs)
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
      list(APPEND abs ${src})
    endforeach()
    add_library(${name}_baseline MODULE ${abs})
    foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES LINK_OPTIONS)
      get_target_property(value ${name} ${property})
      if(value)
        set_property(TARGET ${name}_baseline PROPERTY ${property} ${value})
      endif()
    endforeach()
    target_compile_definitions(${name}_baseline PRIVATE SIMD_TEST_BASELINE_ONLY)
    get_target_property(suffix ${name} SUFFIX)
    set_target_properties(${name}_baseline PROPERTIES
      OUTPUT_NAME ${name} PREFIX "" SUFFIX ${suffix} LIBRARY_OUTPUT_DIRECTORY ${LAGPRIMS_BASELINE_DIR}
      C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden SKIP_BUILD_RPATH TRUE)
    list(APPEND baseline_modules ${name}_baseline)
  endforeach()
  set_property(GLOBAL PROPERTY LAGPRIMS_BASELINE_DIR ${LAGPRIMS_BASELINE_DIR})
  # Every module file against the bit table, each named as the baseline path
  # of its module.
  add_dependencies(bitpatterns_test ${baseline_modules})
  target_compile_definitions(bitpatterns_test PRIVATE BASELINE_MODULE_DIR="${LAGPRIMS_BASELINE_DIR}")
  discover_tests(bitpatterns_test PREFIX baseline_path. EACH_MODULE */NAME
                 ENVIRONMENT MEXHOST_MODULE_DIR=${LAGPRIMS_BASELINE_DIR})
endif()
