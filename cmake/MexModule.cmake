# add_mex_module(<name> SOURCES <files...> [LIBM])
#
# Builds <name>.mexa64 into MEX_OUTPUT_DIR: exports only mexFunction and
# mexfilerequiredapiversion (version MEX), needs libmx.so, libmex.so, the C
# library and, with LIBM, the math library, and no shared C++ runtime.  Also
# builds <name>_kernel, a static library of the same sources for tests and
# benchmarks that call the kernel directly.
set(MEXHOST_DIR ${CMAKE_CURRENT_LIST_DIR}/../host)
set(MEX_GATEWAY_DIR ${CMAKE_CURRENT_LIST_DIR}/../gateway)
set(MEX_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mex.map)

function(add_mex_module name)
  cmake_parse_arguments(ARG "LIBM" "" "SOURCES" ${ARGN})

  add_library(${name} MODULE ${ARG_SOURCES} ${MEXHOST_DIR}/mexversion.c)
  target_include_directories(${name} PRIVATE ${MEX_GATEWAY_DIR} ${MEXHOST_DIR})
  target_compile_definitions(${name} PRIVATE MEXHOST_RELEASE=0x0002016B MEXHOST_ARRAY_API=0x07000000)
  # The module uses nothing of the C++ runtime; mexErrMsgTxt unwinds through
  # its frames, which the unwind tables allow.
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
                                         -fasynchronous-unwind-tables)
  if(LAGPRIMS_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
  endif()
  target_link_libraries(${name} PRIVATE mx mex)
  if(ARG_LIBM)
    target_link_libraries(${name} PRIVATE m)
    # floor and ceil come from the platform's math library, which the module
    # file then names as needed, not from the compiler's inline expansion.
    target_compile_options(${name} PRIVATE -fno-builtin-floor -fno-builtin-ceil)
  endif()
  # lld writes no symbol for the version node itself, and without the start
  # files no weak references to the C++ runtime or profiler come along: the
  # dynamic symbol table holds the two entries and the host operations used.
  target_link_options(${name} PRIVATE
    -fuse-ld=lld -nostartfiles
    -Wl,--version-script=${MEX_VERSION_SCRIPT} -Wl,--as-needed -Wl,-z,defs
    -static-libgcc -static-libstdc++)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".mexa64"
    LIBRARY_OUTPUT_DIRECTORY ${MEX_OUTPUT_DIR}
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    SKIP_BUILD_RPATH TRUE LINK_DEPENDS ${MEX_VERSION_SCRIPT})

  add_library(${name}_kernel STATIC ${ARG_SOURCES})
  target_include_directories(${name}_kernel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${MEX_GATEWAY_DIR} ${MEXHOST_DIR})
  target_link_libraries(${name}_kernel PUBLIC mx mex)
  if(ARG_LIBM)
    target_link_libraries(${name}_kernel PUBLIC m)
    target_compile_options(${name}_kernel PRIVATE -fno-builtin-floor -fno-builtin-ceil)
  endif()

  set_property(GLOBAL APPEND PROPERTY MEX_MODULES ${name})
endfunction()
