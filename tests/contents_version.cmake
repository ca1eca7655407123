# cmake -DCONTENTS=<Contents.m> -DVERSION=<project version> -P contents_version.cmake
#
# MATLAB's ver reads a toolbox's version from the second line of its
# Contents.m, "% Version <x.y.z>"; it must be the project's.
file(STRINGS ${CONTENTS} lines LIMIT_COUNT 2)
list(LENGTH lines count)
if(count LESS 2)
  message(FATAL_ERROR "${CONTENTS} has no version line")
endif()
list(GET lines 1 line)
if(NOT line STREQUAL "% Version ${VERSION}")
  message(FATAL_ERROR "${CONTENTS} states \"${line}\"; the project's version is ${VERSION} (CMakeLists.txt)")
endif()
