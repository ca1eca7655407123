# cmake -DSOURCE_DIR=<tree> -DVERSION=<project version> -P version.cmake
#
# The version is CMakeLists.txt's alone; the files that state it by hand
# must state the same: every file name lagprims-<x.y.z> in README.md,
# CONTRIBUTING.md and docs/, the newest entry of NEWS (its first heading),
# and the project line as scripts/release.sh reads it.  (Contents.m has
# its own test, contents_version; DESCRIPTION and the archive names are
# made from the version.)
set(problems "")
file(STRINGS ${SOURCE_DIR}/CMakeLists.txt line REGEX "^project\\(lagprims VERSION [0-9][0-9.]* ")
if(NOT line MATCHES "VERSION ([0-9.]+) " OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND problems "CMakeLists.txt: no line \"project(lagprims VERSION ${VERSION} ...\" for scripts/release.sh to read\n")
endif()
file(STRINGS ${SOURCE_DIR}/NEWS headings REGEX "^lagprims [0-9]")
list(GET headings 0 newest)
if(NOT newest STREQUAL "lagprims ${VERSION}")
  string(APPEND problems "NEWS: the newest entry is \"${newest}\", not \"lagprims ${VERSION}\": start this version's entry\n")
endif()
file(GLOB docs ${SOURCE_DIR}/docs/*.md)
foreach(doc ${SOURCE_DIR}/README.md ${SOURCE_DIR}/CONTRIBUTING.md ${docs})
  file(STRINGS ${doc} lines REGEX "lagprims-[0-9]+\\.[0-9]+\\.[0-9]+")
  foreach(l IN LISTS lines)
    string(REGEX MATCHALL "lagprims-[0-9]+\\.[0-9]+\\.[0-9]+" names "${l}")
    foreach(n IN LISTS names)
      if(NOT n STREQUAL "lagprims-${VERSION}")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${doc})
        string(APPEND problems "${rel}: names ${n}; the version is ${VERSION}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
