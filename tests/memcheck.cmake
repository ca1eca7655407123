# memcheck.<program>: each test program of this directory run whole under
# valgrind memcheck, failing on any error and on any leak.  Labelled
# memcheck: the release test preset leaves them out, the memcheck preset runs
# only them.  Deferred to the end of the directory, so that programs added
# after the include are covered too.
find_program(VALGRIND_PROGRAM valgrind)

function(add_memcheck_tests)
  if(NOT VALGRIND_PROGRAM)
    message(WARNING "valgrind not found: no memcheck tests")
    return()
  endif()
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_test(NAME memcheck.${t}
               COMMAND ${VALGRIND_PROGRAM} --tool=memcheck --error-exitcode=99 --leak-check=full
                       --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
                       --track-origins=yes $<TARGET_FILE:${t}>)
      set_tests_properties(memcheck.${t} PROPERTIES LABELS memcheck)
    endif()
  endforeach()
endfunction()

cmake_language(DEFER CALL add_memcheck_tests)
