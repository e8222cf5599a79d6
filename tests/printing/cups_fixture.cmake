# The test print server that tests/printing starts (fixture "cups") in
# FOLIOSCOPE_CUPS_DIR: clients read their settings from its conf/ folder and
# the queue Capture keeps each job in its jobs/ folder.
set(FOLIOSCOPE_CUPS_DIR ${CMAKE_BINARY_DIR}/cups-test)

# Sets OUT_VAR to the properties a test needs to print to that server: the
# fixture, a lock so that such tests run one at a time, and the environment.
# Each property holds a single value, since gtest_discover_tests(PROPERTIES)
# splits a value that is a list into separate arguments.
function(folioscope_cups_test_properties OUT_VAR)
  set(${OUT_VAR}
    FIXTURES_REQUIRED cups
    RESOURCE_LOCK cups
    ENVIRONMENT "CUPS_SERVERROOT=${FOLIOSCOPE_CUPS_DIR}/conf"
    ENVIRONMENT_MODIFICATION "FOLIOSCOPE_CAPTURE_DIR=set:${FOLIOSCOPE_CUPS_DIR}/jobs"
    PARENT_SCOPE)
endfunction()
