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
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# Unity batches: a target's sources compile a few at a time in one unit, so the headers they share are parsed
# once per batch. A unit that cannot share a batch (a name clash in an anonymous namespace, a macro it leaves
# defined) or that is heavy enough alone is excluded by name in its module's CMakeLists.txt:
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)  # with the reason beside it
# A new unit that clashes with a neighbour shows as a compile error naming both units: rename the private
# name, or use the shared helper it copies.
option(PAWNLINE_UNITY "Compile the module libraries and the test executables in unity batches" ON)
set(PAWNLINE_UNITY_BATCH 16 CACHE STRING "Sources per unity batch of a module library")
set(PAWNLINE_UNITY_TEST_BATCH 16 CACHE STRING "Sources per unity batch of a test executable")
set(PAWNLINE_UNITY_DEPTH 1 CACHE STRING "Folder levels below a module that group its sources into batches")
# The screens' modules compile without optimisation in a Debug build (the test build): under the sanitizers -O0
# compiles them in about 40 % less time, and their tests step them a frame at a time and spend most of their
# time waiting on the loopback server. The modules below them, whose data, battle and network paths the tests
# run hard, keep the build's optimisation.
set(PAWNLINE_UNOPTIMISED_MODULES "ui;features;registration;app" CACHE STRING
    "Modules compiled at -O0 in a Debug build")
# Precompiled headers: the heavy, stable headers compile once per kind of target and are reused by every
# target whose flags agree (a precompiled header is only valid for the flags it was made with).
option(PAWNLINE_PCH "Use precompiled headers" OFF)
if(PAWNLINE_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ warns of a type in an anonymous namespace used by another type only when the two sit in an included
    # file, and a unity batch includes every source: a test fixture in an anonymous namespace would warn.
    target_compile_options(pawnline_options INTERFACE -Wno-subobject-linkage)
endif()

set(PAWNLINE_PCH_LIBRARY_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional> <set>
    <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <variant> <vector>
    <nlohmann/json.hpp>
    "${PROJECT_SOURCE_DIR}/platform/engine/Object.h" "${PROJECT_SOURCE_DIR}/platform/engine/Log.h"
    "${PROJECT_SOURCE_DIR}/platform/engine/Component.h" "${PROJECT_SOURCE_DIR}/platform/engine/ComponentFields.h"
    "${PROJECT_SOURCE_DIR}/platform/engine/ComponentRegistry.h" "${PROJECT_SOURCE_DIR}/platform/engine/Node.h"
    "${PROJECT_SOURCE_DIR}/platform/engine/Scene.h" "${PROJECT_SOURCE_DIR}/platform/engine/Engine.h"
    "${PROJECT_SOURCE_DIR}/platform/engine/Widgets.h")
set(PAWNLINE_PCH_TEST_HEADERS
    ${PAWNLINE_PCH_LIBRARY_HEADERS} <gtest/gtest.h> <gmock/gmock.h>
    "${PROJECT_SOURCE_DIR}/testsupport/LogCapture.h" "${PROJECT_SOURCE_DIR}/testsupport/EngineHarness.h")

# The owners of the shared headers: targets of one empty unit each, with the flags of the targets that reuse
# them. Module objects are position-independent when the tests link shared module libraries; test code never is.
if(PAWNLINE_PCH)
    set(pch_source ${PROJECT_BINARY_DIR}/generated/pawnline_pch.cpp)
    if(NOT EXISTS ${pch_source})
        file(WRITE ${pch_source} "// the owner of a precompiled header set\n")
    endif()
    add_library(pl_pch_library OBJECT ${pch_source})
    target_link_libraries(pl_pch_library PUBLIC pawnline_options)
    target_precompile_headers(pl_pch_library PRIVATE ${PAWNLINE_PCH_LIBRARY_HEADERS})
    add_library(pl_pch_test OBJECT ${pch_source})
    target_link_libraries(pl_pch_test PUBLIC pawnline_options GTest::gmock GTest::gtest)
    target_precompile_headers(pl_pch_test PRIVATE ${PAWNLINE_PCH_TEST_HEADERS})
    if(PAWNLINE_SHARED_TESTS)
        set_target_properties(pl_pch_library PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
endif()

# pawnline_speedups(<target> LIBRARY|TEST|OWN): the unity batches and the precompiled header set of that kind;
# OWN makes the library set for this target alone, for one whose compile options differ from the others (a
# precompiled header made with other options would not be used).
function(pawnline_speedups target kind)
    if(PAWNLINE_UNITY)
        if(kind STREQUAL "TEST")
            set(batch ${PAWNLINE_UNITY_TEST_BATCH})
        else()
            set(batch ${PAWNLINE_UNITY_BATCH})
        endif()
        # The batches are made once the directory's file has run, so exclusions set after the target count.
        # (A deferred call reads its arguments when it runs, so they are written into it now.)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL pawnline_unity_batches [[${target}]] [[${batch}]])")
    endif()
    if(PAWNLINE_PCH)
        if(kind STREQUAL "TEST")
            target_precompile_headers(${target} REUSE_FROM pl_pch_test)
        elseif(kind STREQUAL "OWN")
            target_precompile_headers(${target} PRIVATE ${PAWNLINE_PCH_LIBRARY_HEADERS})
        else()
            target_precompile_headers(${target} REUSE_FROM pl_pch_library)
        endif()
    endif()
endfunction()

# pawnline_unity_batches(<target> <size>): the target's .cpp sources, group by group, in batches of at most <size>
# per generated unit. A group is a folder PAWNLINE_UNITY_DEPTH levels below the module (its "tests" folders not
# counted) with everything below it: its units share most of their headers, and a batch's fixed cost (parsing
# the headers and generating their inline code) is most of what a batch costs. A batch never spans two groups,
# so a file added, removed or excluded changes only the batches of its own group and every other batch (and its
# compiler cache entry) stays as it was. A group's files are spread evenly over its batches in path order. A source marked SKIP_UNITY_BUILD_INCLUSION, or with compile
# settings of its own, compiles alone. CMake's own batch files include each source by its absolute path, so a
# second clone would miss the compiler cache on every batch; these include it by its path relative to the batch
# file, which sits at the same place inside every clone's build folder.
function(pawnline_unity_batches target size)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(out_dir ${binary_dir}/unity/${target})
    set(batched "")
    set(folders "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        # Like CMake's own batches: a source with compile settings of its own compiles alone.
        set(alone OFF)
        foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
                         INCLUDE_DIRECTORIES)
            get_source_file_property(value ${source} ${property})
            if(value)
                set(alone ON)
            endif()
        endforeach()
        if(alone)
            continue()
        endif()
        if(NOT IS_ABSOLUTE ${source})
            set(source ${source_dir}/${source})
        endif()
        list(APPEND batched ${source})
        get_filename_component(folder ${source} DIRECTORY)
        file(RELATIVE_PATH folder_key ${source_dir} ${folder})
        string(REPLACE "/" ";" parts "${folder_key}")
        list(REMOVE_ITEM parts tests)
        list(LENGTH parts depth)
        if(depth GREATER PAWNLINE_UNITY_DEPTH)
            list(SUBLIST parts 0 ${PAWNLINE_UNITY_DEPTH} parts)
        endif()
        list(JOIN parts "/" folder_key)
        string(MAKE_C_IDENTIFIER "f_${folder_key}" folder_key)
        if(NOT folder_key IN_LIST folders)
            list(APPEND folders ${folder_key})
            set(members_${folder_key} "")
        endif()
        list(APPEND members_${folder_key} ${source})
    endforeach()
    set(batch_files "")
    foreach(folder_key IN LISTS folders)
        set(members ${members_${folder_key}})
        list(SORT members)
        list(LENGTH members count)
        # ceil(count / size) batches, filled evenly in sorted order
        math(EXPR batches "(${count} + ${size} - 1) / ${size}")
        set(position 0)
        foreach(index RANGE 1 ${batches})
            math(EXPR take "(${count} * ${index}) / ${batches} - ${position}")
            set(content "")
            foreach(offset RANGE 1 ${take})
                list(GET members ${position} source)
                file(RELATIVE_PATH relative ${out_dir} ${source})
                string(APPEND content "#include \"${relative}\"\n")
                math(EXPR position "${position} + 1")
            endforeach()
            set(batch_file ${out_dir}/${folder_key}_${index}.cpp)
            file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
            list(APPEND batch_files ${batch_file})
        endforeach()
    endforeach()
    if(batched)
        # The sources stay in the target for the editors; only the batches compile them.
        set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
        target_sources(${target} PRIVATE ${batch_files})
    endif()
endfunction()

# pawnline_add_suites(<target>): one CTest test per GoogleTest suite of the test executable, found when CTest
# starts (cmake/SuiteTests.cmake). A suite's tests share one process: under the sanitizers each process pays
# a start-up that one process per test paid some five thousand times.
function(pawnline_add_suites target)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    file(GENERATE OUTPUT ${script} CONTENT "set(target [==[${target}]==])
set(executable [==[$<TARGET_FILE:${target}>]==])
set(working_directory [==[${PROJECT_SOURCE_DIR}]==])
set(environment [==[PAWNLINE_SOURCE_DIR=${PROJECT_SOURCE_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

set_property(GLOBAL PROPERTY PAWNLINE_LIBRARIES "")
set_property(GLOBAL PROPERTY PAWNLINE_LINKED_TARGETS "")

# pawnline_module(<name> [STATIC_ONLY] [OWN_PCH] [EXCLUDE <regex>]): library pl_<name> from every .cpp below the
# current folder except tests/ (and files whose relative path matches EXCLUDE), and pl_<name>_tests from every
# .cpp in a tests/ folder below it. A STATIC_ONLY module (the test fixtures, which need GoogleTest beside them) is
# linked statically everywhere. An OWN_PCH module adds compile options of its own, so it makes its own
# precompiled header.
function(pawnline_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "STATIC_ONLY;OWN_PCH" "EXCLUDE" "")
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
    if(arg_STATIC_ONLY)
        # The test fixtures compile like the tests they serve.
        pawnline_speedups(pl_${name}_objects TEST)
    elseif(arg_OWN_PCH)
        pawnline_speedups(pl_${name}_objects OWN)
    else()
        pawnline_speedups(pl_${name}_objects LIBRARY)
    endif()
    if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND name IN_LIST PAWNLINE_UNOPTIMISED_MODULES)
        target_compile_options(pl_${name}_objects PRIVATE -O0)
    endif()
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
        pawnline_speedups(pl_${name}_tests TEST)
        # A test executable's own units drive the modules, whose code keeps the build's optimisation; compiled
        # without it they take about a third less time under the sanitizers, with the same file and line.
        if(CMAKE_BUILD_TYPE STREQUAL "Debug")
            target_compile_options(pl_${name}_tests PRIVATE -O0)
        endif()
        pawnline_link_all(pl_${name}_tests)
        pawnline_add_suites(pl_${name}_tests)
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
