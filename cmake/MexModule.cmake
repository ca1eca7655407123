# add_mex_module(<name> SOURCES <files...> [LIBM] [LINUX_ONLY]
#                (CREATES_MATRICES | INPLACE <argument>))
#
# The one list of the modules: every add_mex_module call registers a module,
# and everything else that needs the list (tests, fuzz targets, benchmarks,
# the toolbox folder, the Octave package and tests) takes it from here.
# CREATES_MATRICES marks a module that returns new matrices
# (mxCreateDoubleMatrix): on macOS such a module declares the 64-bit array
# API; the structure tests check the flag against each file's imports.
# INPLACE <argument> marks one that writes its results into that argument
# (0 for the first) and creates nothing: every module is one or the other,
# and the tests take which argument from here.
# LIBM marks one that calls floor or ceil.  The global property MEX_REGISTRY
# holds every registered module, MEX_MODULES those this platform builds.
#
# Builds the module file for the platform being built, into MEX_OUTPUT_DIR:
#
#   Linux    <name>.mexa64: exports only mexFunction and
#            mexfilerequiredapiversion (version MEX), needs libmx.so,
#            libmex.so, the C library and, with LIBM, the math library.
#   Windows  <name>.mexw64: a DLL exporting only mexFunction, importing from
#            libmx.dll, libmex.dll and the system's own DLLs.
#   macOS    <name>.mexmaci64 (x86-64) or <name>.mexmaca64 (arm64): a
#            bundle exporting only _mexFunction and
#            _mexfilerequiredapiversion, linking @rpath/libmx.dylib and
#            @rpath/libmex.dylib (two-level namespace) and libSystem, which
#            also holds the math functions.  Both architectures declare the
#            same API values.
#
# No file needs a shared C++ runtime.  A LINUX_ONLY module is built for Linux
# alone.  Also builds <name>_kernel, a static library of the same sources
# without the entry (MEX_NO_ENTRY, gateway/gateway.h), for the tests and
# benchmarks that call the kernel or the gateway directly.
#
# The module's source <name>.cpp holds its kernel <name>, its gateway
# <name>_gateway(nlhs, plhs, nrhs, prhs, kernel), which every entry calls,
# and MEX_MODULE_ENTRY(<name>_gateway, <name>); its header <name>.h declares
# the kernel and the gateway.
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

function(add_mex_module name)
  cmake_parse_arguments(ARG "LIBM;LINUX_ONLY;CREATES_MATRICES" "INPLACE" "SOURCES" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_mex_module(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if((ARG_CREATES_MATRICES AND DEFINED ARG_INPLACE) OR (NOT ARG_CREATES_MATRICES AND NOT DEFINED ARG_INPLACE)
     OR (DEFINED ARG_INPLACE AND NOT ARG_INPLACE MATCHES "^[0-9]$"))
    message(FATAL_ERROR "add_mex_module(${name}): give CREATES_MATRICES or INPLACE <argument number from 0>")
  endif()
  if(DEFINED ARG_INPLACE)
    set_property(GLOBAL PROPERTY MEX_REGISTRY_INPLACE_${name} ${ARG_INPLACE})
  else()
    set_property(GLOBAL PROPERTY MEX_REGISTRY_INPLACE_${name} -1)
  endif()
  # The registry holds every module, also those this platform does not build.
  set_property(GLOBAL APPEND PROPERTY MEX_REGISTRY ${name})
  foreach(flag LIBM LINUX_ONLY CREATES_MATRICES)
    if(ARG_${flag})
      set_property(GLOBAL APPEND PROPERTY MEX_REGISTRY_${flag} ${name})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY MEX_REGISTRY_SOURCES_${name} ${ARG_SOURCES})
  set_property(GLOBAL PROPERTY MEX_REGISTRY_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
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
    if(ARG_CREATES_MATRICES)
      set(array_api 0x07300000)
    else()
      # Nothing size-dependent crosses the host interface.
      set(array_api 0)
    endif()
    target_compile_definitions(${name} PRIVATE MEXHOST_RELEASE=0x0002018A MEXHOST_ARRAY_API=${array_api})
    # One linker thread: ld64.lld hashes the file for its LC_UUID in as many
    # pieces as it has threads, so the UUID (and the arm64 signature over
    # it) would follow the number of CPUs of the machine that links.
    target_link_options(${name} PRIVATE
      -nostdlib++ -Wl,-exported_symbols_list,${MEX_MACOS_EXPORTS} -Wl,-rpath,${MEX_MACOS_RPATH}
      -Wl,--threads=1)
    # lld signs an arm64 file as it writes it (ad hoc); no step may change
    # the file afterwards, or the signature no longer matches and macOS
    # refuses to load it.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm64")
      set(suffix ".mexmaca64")
    else()
      set(suffix ".mexmaci64")
    endif()
    set_target_properties(${name} PROPERTIES SUFFIX ${suffix} LINK_DEPENDS ${MEX_MACOS_EXPORTS})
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
  target_compile_definitions(${name}_kernel PRIVATE MEX_NO_ENTRY)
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

# mex_entry_source(<file> <name> <kernel> [<header>...])
# Writes <file>, a mexFunction that calls module <name>'s gateway with
# <kernel> (of the kernel's signature, declared in one of the headers), for
# a program or module file built from <name>_kernel's sources, which carry
# no entry of their own.
function(mex_entry_source file name kernel)
  set(includes "#include \"${name}.h\"\n")
  foreach(header IN LISTS ARGN)
    string(APPEND includes "#include \"${header}\"\n")
  endforeach()
  _mex_write_if_changed(${file}
"// Written by the build (cmake/MexModule.cmake): the entry of ${name} with
// the kernel ${kernel}.  Do not edit.
${includes}
extern \"C\" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  ${name}_gateway(nlhs, plhs, nrhs, prhs, ${kernel});
}
")
endfunction()

# Writes text to file only when it changes, so that what includes it is not
# rebuilt on every configure.
function(_mex_write_if_changed file text)
  file(WRITE ${file}.new "${text}")
  configure_file(${file}.new ${file} COPYONLY)
  file(REMOVE ${file}.new)
endfunction()

# What the registry holds, for the consumers that cannot read CMake's
# properties:
#   mex_modules.txt          the module files this build delivers, for the
#                            toolbox folder (cmake/Toolbox.cmake) to check
#                            that none is missing;
#   registry/mex_registry.h  every registered module, whether this build
#                            makes it, and its flags, for the C++ tests
#                            (MEX_REGISTRY_INCLUDE_DIR);
#   registry/mex_registry.cmake  the same with each module's sources
#                            relative to the source tree, for script-mode
#                            checks (cmake -P).
function(_mex_write_registry)
  get_property(modules GLOBAL PROPERTY MEX_MODULES)
  set(files "")
  foreach(m ${modules})
    get_target_property(suffix ${m} SUFFIX)
    string(APPEND files "${m}${suffix}\n")
  endforeach()
  _mex_write_if_changed(${CMAKE_BINARY_DIR}/mex_modules.txt "${files}")

  get_property(registry GLOBAL PROPERTY MEX_REGISTRY)
  set(rows "")
  set(script "set(MEX_REGISTRY ${registry})\n")
  foreach(flag LIBM LINUX_ONLY CREATES_MATRICES)
    get_property(${flag} GLOBAL PROPERTY MEX_REGISTRY_${flag})
    string(APPEND script "set(MEX_REGISTRY_${flag} ${${flag}})\n")
  endforeach()
  foreach(m ${registry})
    # Whether this build makes the module's file comes first.
    if(m IN_LIST modules)
      set(row "    {\"${m}\", true")
    else()
      set(row "    {\"${m}\", false")
    endif()
    foreach(flag LIBM LINUX_ONLY CREATES_MATRICES)
      if(m IN_LIST ${flag})
        string(APPEND row ", true")
      else()
        string(APPEND row ", false")
      endif()
    endforeach()
    get_property(inplace GLOBAL PROPERTY MEX_REGISTRY_INPLACE_${m})
    string(APPEND rows "${row}, ${inplace}},\n")
    string(APPEND script "set(MEX_REGISTRY_INPLACE_${m} ${inplace})\n")
    get_property(srcs GLOBAL PROPERTY MEX_REGISTRY_SOURCES_${m})
    get_property(dir GLOBAL PROPERTY MEX_REGISTRY_DIR_${m})
    set(rel "")
    foreach(src ${srcs})
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH src ${CMAKE_SOURCE_DIR} ${src})
      list(APPEND rel ${src})
    endforeach()
    string(APPEND script "set(MEX_REGISTRY_SOURCES_${m} ${rel})\n")
  endforeach()
  _mex_write_if_changed(${MEX_REGISTRY_INCLUDE_DIR}/mex_registry.h
"// Written by the build from the add_mex_module calls (cmake/MexModule.cmake),
// the one list of the modules.  Do not edit.
#ifndef MEX_REGISTRY_H
#define MEX_REGISTRY_H

struct RegisteredModule {
  const char *name;
  bool built;             // made by this build (a LINUX_ONLY module is not, elsewhere)
  bool libm;              // calls floor or ceil from the math library
  bool linux_only;        // built for Linux alone
  bool creates_matrices;  // returns new matrices (mxCreateDoubleMatrix)
  int inplace;            // the argument it writes its results into, -1 when it creates them
};

inline constexpr RegisteredModule registered_modules[] = {
${rows}};

#endif
")
  _mex_write_if_changed(${MEX_REGISTRY_INCLUDE_DIR}/mex_registry.cmake
    "# Written by the build from the add_mex_module calls.  Do not edit.\n${script}")
endfunction()
set(MEX_REGISTRY_INCLUDE_DIR ${CMAKE_BINARY_DIR}/registry)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _mex_write_registry)
