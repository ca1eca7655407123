# The GNU Octave package: package/lagprims-<version>.tar.gz in the build
# folder, which `pkg install` accepts.  It holds DESCRIPTION, INDEX,
# COPYING, NEWS, pre_install.m (the check for make and a compiler), the
# help texts (inst/), the module sources in their folders and a Makefile
# that pkg runs in src/ to build every name.mex with mkoctfile.  Beside it,
# lagprims-<version>-octave-index.yaml: the entry the Octave package index
# takes for this version, its sha256 that of the tarball.
#
# Included from OctaveToolbox.cmake, this writes a manifest at configure
# time and adds the build step; run with -P MANIFEST=<file> it is that build
# step: it stages the files listed in the manifest and packs them.

if(CMAKE_SCRIPT_MODE_FILE)
  include(${MANIFEST})
  file(REMOVE_RECURSE ${PKG_STAGE})
  foreach(src dest IN ZIP_LISTS PKG_FILES PKG_DESTS)
    get_filename_component(dir ${PKG_STAGE}/${PKG_NAME}/${dest} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${src} ${PKG_STAGE}/${PKG_NAME}/${dest})
  endforeach()
  # The same sources and SOURCE_DATE_EPOCH give the same tarball, byte for
  # byte, whoever packs it where (Archive.cmake).
  include(${CMAKE_CURRENT_LIST_DIR}/Archive.cmake)
  lagprims_archive(OUTPUT ${PKG_TARBALL} DIRECTORY ${PKG_STAGE} ROOT ${PKG_NAME} EPOCH ${PKG_EPOCH})
  # The package index's entry for this version, with the tarball's SHA-256.
  file(SHA256 ${PKG_TARBALL} PKG_SHA256)
  configure_file(${PKG_INDEX_IN} ${PKG_INDEX} @ONLY)
  return()
endif()

set(lagprims_pkg_name lagprims)
set(lagprims_pkg_dir ${PROJECT_BINARY_DIR}/package)
set(LAGPRIMS_PACKAGE ${lagprims_pkg_dir}/${lagprims_pkg_name}-${PROJECT_VERSION}.tar.gz)
set(lagprims_pkg_src ${CMAKE_CURRENT_LIST_DIR}/../package)
get_filename_component(lagprims_pkg_src ${lagprims_pkg_src} ABSOLUTE)

set(pkg_files)
set(pkg_dests)
macro(lagprims_pkg_add src dest)
  list(APPEND pkg_files ${src})
  list(APPEND pkg_dests ${dest})
endmacro()

# Url only once the project's home is known: an empty one would be wrong
# (and an empty line is no valid DESCRIPTION line).
set(pkg_url_line "")
if(LAGPRIMS_HOMEPAGE)
  set(pkg_url_line "\nUrl: ${LAGPRIMS_HOMEPAGE}")
endif()
configure_file(${lagprims_pkg_src}/DESCRIPTION.in ${lagprims_pkg_dir}/gen/DESCRIPTION @ONLY)
lagprims_pkg_add(${lagprims_pkg_dir}/gen/DESCRIPTION DESCRIPTION)
lagprims_pkg_add(${lagprims_pkg_src}/COPYING COPYING)
lagprims_pkg_add(${PROJECT_SOURCE_DIR}/NEWS NEWS)
# Says what is missing when make or the C++ compiler is.
lagprims_pkg_add(${lagprims_pkg_src}/pre_install.m pre_install.m)
foreach(file IN LISTS lagprims_help_files)
  get_filename_component(base ${file} NAME)
  lagprims_pkg_add(${file} inst/${base})
endforeach()
lagprims_pkg_add(${lagprims_overview} inst/${lagprims_pkg_name}.m)

set(index "${lagprims_pkg_name} >> Lag-domain primitives for sampled signals\nPrimitives\n")
set(makefile_all)
set(makefile_rules)
set(pkg_sources)
foreach(name IN LISTS lagprims_modules)
  string(APPEND index " ${name}\n")
  lagprims_module_sources(${name} srcs incs)
  set(rel_srcs)
  foreach(s IN LISTS srcs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
    list(APPEND rel_srcs ${rel})
    list(APPEND pkg_sources ${s})
  endforeach()
  set(flags)
  foreach(i IN LISTS incs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${i})
    if(rel MATCHES "^\\.\\.")
      message(FATAL_ERROR "module ${name} includes ${i}, outside the source tree")
    endif()
    if(rel STREQUAL "")
      set(rel .)
    endif()
    string(APPEND flags " -I${rel}")
    file(GLOB headers ${i}/*.h)
    list(APPEND pkg_sources ${headers})
  endforeach()
  list(JOIN rel_srcs " " rel_srcs)
  string(APPEND makefile_all " ../inst/${name}.mex")
  string(APPEND makefile_rules
    "\n../inst/${name}.mex: ${rel_srcs}\n"
    "\tCXXFLAGS='$(LAGPRIMS_CXXFLAGS)' CFLAGS='$(LAGPRIMS_CFLAGS)' LDFLAGS='$(LAGPRIMS_LDFLAGS)' $(MKOCTFILE) --mex${flags} -o $@ ${rel_srcs}\n")
endforeach()
list(REMOVE_DUPLICATES pkg_sources)
foreach(s IN LISTS pkg_sources)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
  lagprims_pkg_add(${s} src/${rel})
endforeach()

file(WRITE ${lagprims_pkg_dir}/gen/INDEX.new "${index}")
configure_file(${lagprims_pkg_dir}/gen/INDEX.new ${lagprims_pkg_dir}/gen/INDEX COPYONLY)
lagprims_pkg_add(${lagprims_pkg_dir}/gen/INDEX INDEX)

# The flags that come after the user's own, from the one place that holds
# them for build_lagprims too.
set(exactness_file ${LAGPRIMS_TOOLBOX_SOURCE_DIR}/private/exactness_flags.m)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${exactness_file})
foreach(kind compile link)
  file(STRINGS ${exactness_file} line REGEX "^  ${kind} = '[^']*';$")
  if(NOT line MATCHES "'([^']*)'")
    message(FATAL_ERROR "${exactness_file} has no line \"  ${kind} = '...';\"")
  endif()
  set(exact_${kind} "${CMAKE_MATCH_1}")
endforeach()

# Shared with the CMake build's Octave modules (OctaveToolbox.cmake).
set(reproducible_cflags "-g0 -fno-lto")
set(reproducible_ldflags "-Wl,-x")
file(WRITE ${lagprims_pkg_dir}/gen/Makefile.new
"# Run by Octave's package manager (pkg install), which sets MKOCTFILE.
# Octave reads a MEX function's help from the .m file beside it, so each
# name.mex goes to inst/ with the help texts rather than to the
# architecture folder that pkg would copy it to from src/.
MKOCTFILE ?= mkoctfile
# The user's flags (the environment's CXXFLAGS and LDFLAGS, else
# mkoctfile's own), then ours, which undo whatever in them could change a
# result: no fused multiply-add, none of the fast-math relaxations, and no
# crtfastmath.o linked in, which would turn on flush-to-zero in the whole
# Octave process.  mkoctfile puts CXXFLAGS on the compile and the link
# line, LDFLAGS after it on the link line.
# mkoctfile compiles with -g: the folder pkg unpacks into (a new temporary
# one each time) is mapped to \".\" in the debug data, so that the same
# sources and compiler give the same .mex files.  Octave 11's mkoctfile also
# compiles a C file of its own into each, under a new random name: without
# debug data or link-time optimisation for it (CFLAGS; no C source here is
# ours) and without local symbols in the result (-Wl,-x), that name is not
# written into the file either.
LAGPRIMS_CXXFLAGS := $(shell $(MKOCTFILE) -p CXXFLAGS) -ffile-prefix-map=$(CURDIR)=. ${exact_compile}
LAGPRIMS_CFLAGS := $(shell $(MKOCTFILE) -p CFLAGS) ${reproducible_cflags}
LAGPRIMS_LDFLAGS := $(shell $(MKOCTFILE) -p LDFLAGS) ${reproducible_ldflags} ${exact_link}

all:${makefile_all}
${makefile_rules}
clean:
\trm -f${makefile_all}

.PHONY: all clean
")
configure_file(${lagprims_pkg_dir}/gen/Makefile.new ${lagprims_pkg_dir}/gen/Makefile COPYONLY)
lagprims_pkg_add(${lagprims_pkg_dir}/gen/Makefile src/Makefile)

# The index entry: the package's facts from DESCRIPTION's sources, the
# download where the release publishes its files (the project's releases,
# once CMakeLists.txt names the project's home; until then the file beside
# the entry), the sha256 filled in when the tarball is packed.
set(LAGPRIMS_PACKAGE_INDEX ${lagprims_pkg_dir}/${lagprims_pkg_name}-${PROJECT_VERSION}-octave-index.yaml)
get_filename_component(pkg_file ${LAGPRIMS_PACKAGE} NAME)
if(LAGPRIMS_HOMEPAGE)
  set(pkg_url "${LAGPRIMS_HOMEPAGE}/releases/download/v${PROJECT_VERSION}/${pkg_file}")
else()
  set(pkg_url "${pkg_file}")
endif()
set(pkg_maintainer_name "${LAGPRIMS_MAINTAINER}")
set(pkg_maintainer_contact "")
if(LAGPRIMS_MAINTAINER MATCHES "^(.*[^ ]) *<([^>]+)>$")
  set(pkg_maintainer_name "${CMAKE_MATCH_1}")
  set(pkg_maintainer_contact "${CMAKE_MATCH_2}")
endif()
set(pkg_homepage "${LAGPRIMS_HOMEPAGE}")
set(PKG_SHA256 "@PKG_SHA256@")
configure_file(${lagprims_pkg_src}/octave-index.yaml.in ${lagprims_pkg_dir}/gen/octave-index.yaml.in @ONLY)

set(manifest ${lagprims_pkg_dir}/gen/manifest.cmake)
file(WRITE ${manifest}.new
  "set(PKG_NAME ${lagprims_pkg_name})\n"
  "set(PKG_STAGE ${lagprims_pkg_dir}/stage)\n"
  "set(PKG_TARBALL ${LAGPRIMS_PACKAGE})\n"
  "set(PKG_EPOCH ${LAGPRIMS_SOURCE_DATE_EPOCH})\n"
  "set(PKG_INDEX_IN ${lagprims_pkg_dir}/gen/octave-index.yaml.in)\n"
  "set(PKG_INDEX ${LAGPRIMS_PACKAGE_INDEX})\n"
  "set(PKG_FILES \"${pkg_files}\")\n"
  "set(PKG_DESTS \"${pkg_dests}\")\n")
configure_file(${manifest}.new ${manifest} COPYONLY)

add_custom_command(OUTPUT ${LAGPRIMS_PACKAGE} ${LAGPRIMS_PACKAGE_INDEX}
                   COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${CMAKE_CURRENT_LIST_FILE}
                   DEPENDS ${pkg_files} ${manifest} ${CMAKE_CURRENT_LIST_FILE}
                           ${CMAKE_CURRENT_LIST_DIR}/Archive.cmake ${lagprims_pkg_dir}/gen/octave-index.yaml.in
                   COMMENT "Packing the Octave package ${lagprims_pkg_name}-${PROJECT_VERSION}.tar.gz"
                   VERBATIM)
add_custom_target(octave_package ALL DEPENDS ${LAGPRIMS_PACKAGE})
