# add_mex_module(<name> SOURCES <files...> [LIBM] [LINUX_ONLY])
#
# Builds the module file for the platform being built, into MEX_OUTPUT_DIR:
#
#   Linux    <name>.mexa64: exports only mexFunction and
#            mexfilerequiredapiversion (version MEX), needs libmx.so,
#            libmex.so, the C library and, with LIBM, the math library.
#   Windows  <name>.mexw64: a DLL exporting only mexFunction, importing from
#            libmx.dll, libmex.dll and the system's own DLLs.
#   macOS    <name>.mexmaci64: a bundle exporting only _mexFunction and
#            _mexfilerequiredapiversion, linking @rpath/libmx.dylib and
#            @rpath/libmex.dylib (two-level namespace) and libSystem, which
#            also holds the math functions.
#
# No file needs a shared C++ runtime.  A LINUX_ONLY module is built for Linux
# alone.  Also builds <name>_kernel, a static library of the same sources for
# tests and benchmarks that call the kernel directly.
set(MEXHOST_DIR ${CMAKE_CURRENT_LIST_DIR}/../host)
set(MEX_GATEWAY_DIR ${CMAKE_CURRENT_LIST_DIR}/../gateway)
# The vector types, the CPU query, streaming stores and the per-path entries
# of the kernels: everything that differs between instruction sets.
set(MEX_SIMD_DIR ${CMAKE_CURRENT_LIST_DIR}/../simd)
set(MEX_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mex.map)
set(MEX_WINDOWS_DEF ${CMAKE_CURRENT_LIST_DIR}/mexw64.def)
set(MEX_MACOS_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/mexmaci64.exports)
# Where a macOS module looks for libmx.dylib and libmex.dylib: the folder of
# the host program, where the host keeps its libraries.
set(MEX_MACOS_RPATH "@executable_path" CACHE STRING "Run-path of the macOS module files")

# True when the sources call the matrix creation entry outside comments:
# macOS modules that create matrices declare the 64-bit array API.
function(_mex_creates_matrices out)
  set(found FALSE)
  foreach(src ${ARGN})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(READ ${path} text)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    if(text MATCHES "mxCreateDoubleMatrix[ \t\r\n]*\\(")
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(add_mex_module name)
  cmake_parse_arguments(ARG "LIBM;LINUX_ONLY" "" "SOURCES" ${ARGN})
  if(ARG_LINUX_ONLY AND NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()

  if(WIN32)
    # The host of Windows modules calls no mexfilerequiredapiversion.
    add_library(${name} MODULE ${ARG_SOURCES} ${MEX_WINDOWS_DEF})
  else()
    add_library(${name} MODULE ${ARG_SOURCES} ${MEXHOST_DIR}/mexversion.c)
  endif()
  target_include_directories(${name} PRIVATE ${MEX_GATEWAY_DIR} ${MEX_SIMD_DIR} ${MEXHOST_DIR})
  # The module uses nothing of the C++ runtime; mexErrMsgTxt unwinds through
  # its frames, which the unwind tables allow.
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>
                                         -fasynchronous-unwind-tables)
  if(LAGPRIMS_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
  endif()
  target_link_libraries(${name} PRIVATE mx mex)
  if(ARG_LIBM)
    # floor and ceil come from the platform's math library, which the module
    # file then names as needed, not from the compiler's inline expansion.
    target_compile_options(${name} PRIVATE -fno-builtin-floor -fno-builtin-ceil)
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${MEX_OUTPUT_DIR}
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
    SKIP_BUILD_RPATH TRUE)

  if(WIN32)
    # The export directory is named after the output file.  Everything but
    # import libraries is linked statically (the toolchain's -static), so
    # only libmx.dll, libmex.dll and the system's C runtime and kernel DLLs
    # are imported.  The file carries no symbols or debug sections of the
    # runtime's start-up code, and no time stamp, so a rebuild gives the
    # same bytes.
    target_link_options(${name} PRIVATE -s -Wl,--no-insert-timestamp)
    set_target_properties(${name} PROPERTIES SUFFIX ".mexw64")
  elseif(APPLE)
    target_compile_definitions(${name} PRIVATE MEXHOST_API_730)
    _mex_creates_matrices(creates ${ARG_SOURCES})
    if(creates)
      set(array_api 0x07300000)
    else()
      # Nothing size-dependent crosses the host interface.
      set(array_api 0)
    endif()
    target_compile_definitions(${name} PRIVATE MEXHOST_RELEASE=0x0002018A MEXHOST_ARRAY_API=${array_api})
    target_link_options(${name} PRIVATE
      -nostdlib++ -Wl,-exported_symbols_list,${MEX_MACOS_EXPORTS} -Wl,-rpath,${MEX_MACOS_RPATH})
    set_target_properties(${name} PROPERTIES SUFFIX ".mexmaci64" LINK_DEPENDS ${MEX_MACOS_EXPORTS})
  else()
    target_compile_definitions(${name} PRIVATE MEXHOST_RELEASE=0x0002016B MEXHOST_ARRAY_API=0x07000000)
    if(ARG_LIBM)
      target_link_libraries(${name} PRIVATE m)
    endif()
    # lld writes no symbol for the version node itself, and without the start
    # files no weak references to the C++ runtime or profiler come along: the
    # dynamic symbol table holds the two entries and the host operations used.
    target_link_options(${name} PRIVATE
      -fuse-ld=lld -nostartfiles
      -Wl,--version-script=${MEX_VERSION_SCRIPT} -Wl,--as-needed -Wl,-z,defs
      -static-libgcc -static-libstdc++)
    set_target_properties(${name} PROPERTIES SUFFIX ".mexa64" LINK_DEPENDS ${MEX_VERSION_SCRIPT})
  endif()

  add_library(${name}_kernel STATIC ${ARG_SOURCES})
  target_include_directories(${name}_kernel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${MEX_GATEWAY_DIR} ${MEX_SIMD_DIR}
                                                   ${MEXHOST_DIR})
  target_link_libraries(${name}_kernel PUBLIC mx mex)
  if(ARG_LIBM)
    target_compile_options(${name}_kernel PRIVATE -fno-builtin-floor -fno-builtin-ceil)
    # Elsewhere the math functions live in the C runtime or libSystem.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      target_link_libraries(${name}_kernel PUBLIC m)
    endif()
  endif()

  set_property(GLOBAL APPEND PROPERTY MEX_MODULES ${name})
endfunction()

# Each build lists the module files it delivers in mex_modules.txt, for the
# toolbox folder (cmake/Toolbox.cmake) to check that none is missing.
function(_mex_write_module_list)
  get_property(modules GLOBAL PROPERTY MEX_MODULES)
  set(files "")
  foreach(m ${modules})
    get_target_property(suffix ${m} SUFFIX)
    string(APPEND files "${m}${suffix}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/mex_modules.txt "${files}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _mex_write_module_list)
