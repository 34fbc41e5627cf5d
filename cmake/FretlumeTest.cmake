# fretlume_add_test (NAME name SOURCES ... LIBS ...)
#
# One GoogleTest executable registered with CTest. Tests are listed when CTest
# runs (PRE_TEST), so building never has to start the test binaries.
function (fretlume_add_test)
    cmake_parse_arguments (ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable (${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries (${ARG_NAME} PRIVATE fretlume_test_support ${ARG_LIBS})
    fretlume_set_warnings (${ARG_NAME})
    gtest_discover_tests (${ARG_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES ENVIRONMENT "FRETLUME_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endfunction()
