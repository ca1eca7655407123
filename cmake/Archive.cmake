# lagprims_archive(OUTPUT <file.zip|file.tar.gz> DIRECTORY <dir> ROOT <name>
#                  EPOCH <seconds>)
#
# Packs <dir>/<name> (a folder and everything in it) into a zip or a gzipped
# tar that depends on nothing but the files' contents and names and EPOCH:
# entries in byte order of their names, folders as entries of their own,
# modes 0755 for folders and 0644 for files, owner and group 0 by number with
# no names, every time stamp EPOCH, and no extra fields (tar's GNU format,
# which GNU tar 1.34 and 1.35 write alike: their ustar headers differ in the
# device fields of plain files; zip's -X drops the
# Unix times and ids; zip writes its times in local time, so it runs in UTC;
# gzip's -n leaves out the name and time).  The folder's own modes and times
# are set to those values first: it must be a staging copy.  Used by
# Toolbox.cmake (the MATLAB zip) and OctavePackage.cmake (the Octave
# package); scripts/release.sh packs the source archive alike.
function(lagprims_archive)
  cmake_parse_arguments(ARG "" "OUTPUT;DIRECTORY;ROOT;EPOCH" "" ${ARGN})
  if(NOT ARG_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "lagprims_archive: EPOCH \"${ARG_EPOCH}\" is not a count of seconds")
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${ARG_DIRECTORY} ${ARG_DIRECTORY}/${ARG_ROOT}/*)
  list(APPEND entries ${ARG_ROOT})
  list(SORT entries)
  set(files)
  set(dirs)
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${ARG_DIRECTORY}/${entry})
      message(FATAL_ERROR "lagprims_archive: ${entry} is a symbolic link; archives hold files and folders only")
    elseif(IS_DIRECTORY ${ARG_DIRECTORY}/${entry})
      list(APPEND dirs ${ARG_DIRECTORY}/${entry})
    else()
      list(APPEND files ${ARG_DIRECTORY}/${entry})
    endif()
  endforeach()
  file(CHMOD ${files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(CHMOD ${dirs} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                 WORLD_READ WORLD_EXECUTE)
  file(REMOVE ${ARG_OUTPUT})
  if(ARG_OUTPUT MATCHES "\\.zip$")
    find_program(LAGPRIMS_ZIP zip)
    if(NOT LAGPRIMS_ZIP)
      message(FATAL_ERROR "zip is missing (Debian: apt-get install zip; scripts/packages.sh lists it)")
    endif()
    # Folder entries get "name/"; a folder's time is set after its files'.
    set(names)
    foreach(entry IN LISTS entries)
      if(IS_DIRECTORY ${ARG_DIRECTORY}/${entry})
        list(APPEND names ${entry}/)
      else()
        list(APPEND names ${entry})
      endif()
    endforeach()
    list(REVERSE entries)
    execute_process(COMMAND env TZ=UTC0 touch -h -d @${ARG_EPOCH} ${entries}
                    WORKING_DIRECTORY ${ARG_DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND env TZ=UTC0 LC_ALL=C ${LAGPRIMS_ZIP} -X -q -9 ${ARG_OUTPUT} ${names}
                    WORKING_DIRECTORY ${ARG_DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
  elseif(ARG_OUTPUT MATCHES "\\.tar\\.gz$")
    find_program(LAGPRIMS_TAR NAMES gtar tar)
    find_program(LAGPRIMS_GZIP gzip)
    execute_process(COMMAND ${LAGPRIMS_TAR} --version OUTPUT_VARIABLE version ERROR_QUIET)
    if(NOT version MATCHES "GNU tar" OR NOT LAGPRIMS_GZIP)
      message(FATAL_ERROR "GNU tar and gzip are needed to pack ${ARG_OUTPUT}")
    endif()
    execute_process(COMMAND env LC_ALL=C ${LAGPRIMS_TAR} --format=gnu --no-recursion
                            --owner=0 --group=0 --numeric-owner --mtime=@${ARG_EPOCH} -cf - ${entries}
                    COMMAND ${LAGPRIMS_GZIP} -n -9
                    OUTPUT_FILE ${ARG_OUTPUT} WORKING_DIRECTORY ${ARG_DIRECTORY}
                    RESULTS_VARIABLE results)
    if(NOT results MATCHES "^0;0$")
      message(FATAL_ERROR "could not write ${ARG_OUTPUT} (tar, gzip: ${results})")
    endif()
  else()
    message(FATAL_ERROR "lagprims_archive: ${ARG_OUTPUT} is neither .zip nor .tar.gz")
  endif()
endfunction()
