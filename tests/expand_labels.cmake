# Read by ctest after every test program of this folder is listed (the
# folder's last TEST_INCLUDE_FILES entry).  GoogleTest's discovery gives a
# test one word per label, so the tests of several modules carry the one
# label "modules=<a>,<b>,...": here each such test gets a label per module,
# which `ctest -L <module>` selects.  LISTS_DIR: the folder of the listings.
file(GLOB lists "${LISTS_DIR}/*_tests.cmake")
foreach(list IN LISTS lists)
  file(STRINGS ${list} lines REGEX "LABELS \\[==\\[modules=")
  foreach(line IN LISTS lines)
    if(line MATCHES "^set_tests_properties\\(\\[=\\[(.*)\\]=\\] +PROPERTIES .*LABELS \\[==\\[modules=([a-z0-9_,]+)\\]==\\]")
      set(test "${CMAKE_MATCH_1}")
      string(REPLACE "," ";" labels "${CMAKE_MATCH_2}")
      set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
    endif()
  endforeach()
endforeach()
