# Each test's TIMEOUT is an idle machine's bound. The test command sets one factor for its whole
# run from the machine's load (BALCORA_TEST_TIME_SCALE, see scripts/time-scale) and the tests
# stretch their own waits by it; balcora_stretch_test_timeouts(), called at the end of each folder
# that gives its tests a TIMEOUT, stretches CTest's bounds by the same factor when the tree is
# configured, so a test whose waits still have time is not cut off from outside. Without the
# variable every bound stays as written.

set(BALCORA_TEST_TIME_SCALE "$ENV{BALCORA_TEST_TIME_SCALE}")
if(BALCORA_TEST_TIME_SCALE STREQUAL "")
  set(BALCORA_TEST_TIME_SCALE 1)
elseif(NOT BALCORA_TEST_TIME_SCALE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "BALCORA_TEST_TIME_SCALE must be a whole number of at least 1, not '${BALCORA_TEST_TIME_SCALE}'")
elseif(BALCORA_TEST_TIME_SCALE GREATER 1)
  message(STATUS "Test time-outs stretched ${BALCORA_TEST_TIME_SCALE} times")
endif()

# The tests of the calling folder (CMake 3.25 reads a test's properties only in its own folder).
function(balcora_stretch_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(timeout)
      math(EXPR timeout "${timeout} * ${BALCORA_TEST_TIME_SCALE}")
      set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
    endif()
  endforeach()
endfunction()
