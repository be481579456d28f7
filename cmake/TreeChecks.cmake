# Tests of the tree itself, run by ./dev test with the others.

# Every #include "..." keeps to the layers of cmake/Layers.cmake, and every crossing listed there is still taken;
# the fixture shows the check names each fault's file and line and lets the listed crossings pass.
add_test(NAME layers.check COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P
                                   ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
add_test(NAME layers.fixture COMMAND ${CMAKE_COMMAND} -DWORK=${PROJECT_BINARY_DIR}/layer-fixture -P
                                     ${PROJECT_SOURCE_DIR}/cmake/tests/LayerCheckFixture.cmake)

# The client and the content compiler link no test library.
add_test(NAME link.product-has-no-test-code
         COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DFILES=$<TARGET_FILE:pawnline>;$<TARGET_FILE:pawnline_content>" -P
                 ${PROJECT_SOURCE_DIR}/cmake/CheckNoTestCode.cmake)
