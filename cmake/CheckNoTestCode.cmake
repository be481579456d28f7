# Fails when one of FILES (executables, separated by ';') defines a symbol of a test library: GoogleTest and
# GoogleMock (namespace testing), the shared fixtures (testsupport) or the benchmark library (benchmark). The
# mangled names are searched by grep, since the symbol tables of a sanitizer build are large.
#   cmake -DNM=<nm> -DFILES=<a;b> -P CheckNoTestCode.cmake
set(faults 0)
foreach(file IN LISTS FILES)
    execute_process(COMMAND ${NM} --defined-only ${file}
                    COMMAND grep -E -m 3 "N7testing|N11testsupport|N9benchmark"
                    OUTPUT_VARIABLE found RESULTS_VARIABLE results)
    list(GET results 0 nm_result)
    if(NOT found STREQUAL "")
        message("${file} links test code, e.g.:\n${found}")
        math(EXPR faults "${faults} + 1")
    elseif(NOT nm_result EQUAL 0)
        # With a match grep stops early and nm may fail on the closed pipe; without one nm must succeed.
        message(FATAL_ERROR "cannot list the symbols of ${file}")
    endif()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "test code in a product executable")
endif()
message("no test code in ${FILES}")
