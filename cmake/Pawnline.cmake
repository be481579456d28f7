# Module helpers: one library per top-level module, one test executable per module.
# Sources are globbed (CONFIGURE_DEPENDS), so adding a file to a module needs no build change.
#
# A module's sources compile once, into pl_<name>_objects (module-specific compile settings go there). The
# static pl_<name> is what the product executables link. With PAWNLINE_SHARED_TESTS the test, benchmark and
# fuzz executables link a shared pl_<name>_shared of the same objects instead: each executable then holds
# only its own code, which keeps the sanitizer build's executables small and their links quick.

option(PAWNLINE_SHARED_TESTS "Link test executables against shared module libraries" OFF)
if(PAWNLINE_SHARED_TESTS)
    # A rebuilt module library needs no relink of the executables that load it.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON PARENT_SCOPE)
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

set_property(GLOBAL PROPERTY PAWNLINE_LIBRARIES "")
set_property(GLOBAL PROPERTY PAWNLINE_LINKED_TARGETS "")

# pawnline_module(<name> [STATIC_ONLY] [EXCLUDE <regex>]): library pl_<name> from every .cpp below the current
# folder except tests/ (and files whose relative path matches EXCLUDE), and pl_<name>_tests from every .cpp in
# a tests/ folder below it. A STATIC_ONLY module (the test fixtures, which need GoogleTest beside them) is
# linked statically everywhere.
function(pawnline_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC_ONLY" "EXCLUDE" "")
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE all RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(lib_sources "")
    set(test_sources "")
    foreach(rel IN LISTS all)
        if(rel MATCHES "(^|/)tests/")
            list(APPEND test_sources ${dir}/${rel})
        elseif(arg_EXCLUDE AND rel MATCHES "${arg_EXCLUDE}")
            continue()
        else()
            list(APPEND lib_sources ${dir}/${rel})
        endif()
    endforeach()
    if(NOT lib_sources)
        # A static library needs one object; an empty module still takes part in the link group.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/pl_${name}_empty.cpp)
        if(NOT EXISTS ${empty})
            file(WRITE ${empty} "// module ${name} has no sources yet\n")
        endif()
        set(lib_sources ${empty})
    endif()
    add_library(pl_${name}_objects OBJECT ${lib_sources})
    target_link_libraries(pl_${name}_objects PUBLIC pawnline_options)
    add_library(pl_${name} STATIC $<TARGET_OBJECTS:pl_${name}_objects>)
    target_link_libraries(pl_${name} PUBLIC pawnline_options)
    set_property(GLOBAL APPEND PROPERTY PAWNLINE_LIBRARIES pl_${name})
    if(PAWNLINE_SHARED_TESTS AND NOT arg_STATIC_ONLY)
        set_target_properties(pl_${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
        # Symbols of the other modules stay undefined here and resolve when an executable loads them all.
        add_library(pl_${name}_shared SHARED $<TARGET_OBJECTS:pl_${name}_objects>)
        target_link_libraries(pl_${name}_shared PRIVATE pawnline_options)
        set_property(TARGET pl_${name} PROPERTY PAWNLINE_SHARED pl_${name}_shared)
    endif()

    if(test_sources)
        add_executable(pl_${name}_tests ${test_sources})
        target_link_libraries(pl_${name}_tests PRIVATE pl_testmain GTest::gmock GTest::gtest)
        pawnline_link_all(pl_${name}_tests)
        gtest_discover_tests(pl_${name}_tests
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            PROPERTIES ENVIRONMENT "PAWNLINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    endif()
endfunction()

# Executables link their module libraries as one group, so module order never matters; the link is completed
# in pawnline_finalize, once every module exists.
# pawnline_link_all(<target> [EXCEPT <module>...]): every module library but the ones named.
function(pawnline_link_all target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
    set(except "")
    foreach(module IN LISTS arg_EXCEPT)
        list(APPEND except pl_${module})
    endforeach()
    set_property(TARGET ${target} PROPERTY PAWNLINE_EXCEPT_MODULES "${except}")
    set_property(GLOBAL APPEND PROPERTY PAWNLINE_LINKED_TARGETS ${target})
endfunction()

# pawnline_link_modules(<target> <module>...): only the modules named; what the product executables use, so no
# test library (testsupport, GoogleTest) reaches them.
function(pawnline_link_modules target)
    set(modules "")
    foreach(module IN LISTS ARGN)
        list(APPEND modules pl_${module})
    endforeach()
    set_property(TARGET ${target} PROPERTY PAWNLINE_ONLY_MODULES "${modules}")
    set_property(GLOBAL APPEND PROPERTY PAWNLINE_LINKED_TARGETS ${target})
endfunction()

function(pawnline_finalize)
    get_property(all GLOBAL PROPERTY PAWNLINE_LIBRARIES)
    get_property(targets GLOBAL PROPERTY PAWNLINE_LINKED_TARGETS)
    foreach(target IN LISTS targets)
        get_property(only TARGET ${target} PROPERTY PAWNLINE_ONLY_MODULES)
        get_property(except TARGET ${target} PROPERTY PAWNLINE_EXCEPT_MODULES)
        set(libs ${all})
        if(only)
            foreach(lib IN LISTS only)
                if(NOT lib IN_LIST all)
                    message(FATAL_ERROR "${target} links ${lib}, which is no module")
                endif()
            endforeach()
            set(libs ${only})
        elseif(except)
            list(REMOVE_ITEM libs ${except})
        endif()
        if(PAWNLINE_SHARED_TESTS AND NOT only)
            # Static modules first (they may use any shared one), then every shared module library.
            set(static_libs "")
            set(shared_libs "")
            foreach(lib IN LISTS libs)
                get_property(shared TARGET ${lib} PROPERTY PAWNLINE_SHARED)
                if(shared)
                    list(APPEND shared_libs ${shared})
                else()
                    list(APPEND static_libs ${lib})
                endif()
            endforeach()
            target_link_libraries(${target} PRIVATE ${static_libs} ${shared_libs} pawnline_options)
            continue()
        endif()
        list(JOIN libs "," joined)
        target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>" pawnline_options)
    endforeach()
endfunction()
