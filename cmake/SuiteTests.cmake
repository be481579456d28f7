# Read by CTest when it starts, once per test executable (see pawnline_add_suites): one test per GoogleTest
# suite of the executable, run as `<executable> --gtest_filter=<suite>.*`. Set by the caller: executable,
# working_directory, environment.
if(NOT EXISTS "${executable}")
    add_test("${target}_NOT_BUILT" "${target}_NOT_BUILT")
    return()
endif()
execute_process(COMMAND "${executable}" --gtest_list_tests
                WORKING_DIRECTORY "${working_directory}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    # A listing that fails (a crash in a static initialiser, say) is a failing test that shows why.
    message(WARNING "${executable} --gtest_list_tests failed (${status}):\n${errors}")
    add_test("${target}_LISTING_FAILED" "${executable}" --gtest_list_tests)
    return()
endif()
# A parameter's printed value may hold anything; only the suite lines (no leading blank) are read, and
# neither a semicolon nor a bracket of a value may change how the lines split.
string(REGEX REPLACE "[][;]" " " listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
# The application's suites play whole sessions against the loopback server and take the longest: they start
# first, so that on a fresh clone (no timings of an earlier run yet) none of them is left running alone at the end.
# Each of them also holds about a gigabyte of its own memory (the sanitizer's quarantine included) for its
# whole run: it claims ten of the "memory" slots (100 MB each) that ./dev test offers CTest, so that a run
# with many jobs never starts more of them than the machine's memory holds.
set(cost 0)
set(memory "")
if(target STREQUAL "pl_app_tests")
    set(cost 100)
    set(memory RESOURCE_GROUPS "memory:10")
endif()
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${executable}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${working_directory}"
                             ENVIRONMENT "${environment}" COST ${cost} ${memory})
    endif()
endforeach()
