# LAGPRIMS_SOURCE_DATE_EPOCH (seconds since 1970, UTC) and LAGPRIMS_SOURCE_DATE
# (its day, YYYY-MM-DD in UTC): the one time the build writes into what it
# delivers (DESCRIPTION's Date, every archive entry), so that the same commit
# gives the same bytes whenever and wherever it is built.  In order:
#   1. the environment's SOURCE_DATE_EPOCH (the reproducible-builds
#      convention; scripts/release.sh sets it);
#   2. the time of the checked-out commit, in a git checkout;
#   3. the commit time git archive wrote into .git_archival.txt (a source
#      archive made by the release or by a forge from a tag);
#   4. now, said in a message: a copy without git data knows no better.
set(sde "")
set(sde_from "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(sde "$ENV{SOURCE_DATE_EPOCH}")
  set(sde_from "SOURCE_DATE_EPOCH")
  if(NOT sde MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${sde}\", not a count of seconds")
  endif()
endif()
if(sde STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE sde OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed OR NOT sde MATCHES "^[0-9]+$")
      set(sde "")
    else()
      set(sde_from "the commit's time")
    endif()
  endif()
endif()
if(sde STREQUAL "" AND EXISTS ${PROJECT_SOURCE_DIR}/.git_archival.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/.git_archival.txt line REGEX "^commit-time: [0-9]+$")
  if(line MATCHES "([0-9]+)$")
    set(sde ${CMAKE_MATCH_1})
    set(sde_from ".git_archival.txt")
  endif()
endif()
if(sde STREQUAL "")
  string(TIMESTAMP sde "%s" UTC)
  set(sde_from "now: no SOURCE_DATE_EPOCH, git checkout or .git_archival.txt")
endif()
# In the cache too, for cmake/Toolbox.cmake.
set(LAGPRIMS_SOURCE_DATE_EPOCH ${sde} CACHE INTERNAL "The time the delivered files carry")
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set, which is the
# only way CMake formats a given time.
set(saved "$ENV{SOURCE_DATE_EPOCH}")
set(had_sde OFF)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(had_sde ON)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${sde})
string(TIMESTAMP LAGPRIMS_SOURCE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP sde_shown "%Y-%m-%d %H:%M:%S UTC" UTC)
if(had_sde)
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
message(STATUS "Source date: ${sde_shown} (${sde}, from ${sde_from})")
unset(sde)
unset(sde_from)
