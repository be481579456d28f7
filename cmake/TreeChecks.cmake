# Tests of the tree itself, run by ./dev test with the others.

# Every #include "..." keeps to the layers of cmake/Layers.cmake; the fixture shows the check names a fault's
# file, line and layers and lets the listed crossings pass.
add_test(NAME layers.check COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P
                                   ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
add_test(NAME layers.fixture COMMAND ${CMAKE_COMMAND} -DWORK=${PROJECT_BINARY_DIR}/layer-fixture -P
                                     ${PROJECT_SOURCE_DIR}/cmake/tests/LayerCheckFixture.cmake)
set_tests_properties(
    layers.fixture
    PROPERTIES PASS_REGULAR_EXPRESSION
               "foundation/Stray.h:2: foundation includes Local.h, which no layer holds[^\n]*\nnet/Session.h:3: net includes features/hud/HudView.h of the higher layer features\n.*layers: 2 include\\(s\\) break the layers.*exit code 1"
               FAIL_REGULAR_EXPRESSION "BaseModelObject|Table\\.h|Scene\\.h|MirrorTest")

# The client and the content compiler link no test library.
add_test(NAME link.product-has-no-test-code
         COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DFILES=$<TARGET_FILE:pawnline>;$<TARGET_FILE:pawnline_content>" -P
                 ${PROJECT_SOURCE_DIR}/cmake/CheckNoTestCode.cmake)
