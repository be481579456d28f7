# Runs the layer check on small trees laid out in WORK, with the layers of cmake/Layers.cmake and a crossing table
# of its own, and fails unless the check reports exactly the expected faults. The first tree holds three upward
# or unplaced includes (net/ and startup/ reaching features/, an include by a path no layer holds) and two stale
# crossings (one whose include has gone, one that covers only a downward include) beside includes that keep to
# the layers: downward, within a layer, from tests/, from the registration layer above the features, and through
# two overlapping crossings. The second is the same tree with the faults mended, and passes.
#   cmake -DWORK=<scratch folder> -P LayerCheckFixture.cmake
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
function(source path text)
    file(WRITE ${tree}/${path} "${text}")
endfunction()
function(table crossings)
    file(WRITE ${tree}/cmake/Layers.cmake "include(${CMAKE_CURRENT_LIST_DIR}/../Layers.cmake)\nset(PAWNLINE_LAYER_CROSSINGS\n${crossings})\n")
endfunction()
# Runs the check on the tree; sets <out> to its output and <rc> to its exit code.
function(check out rc)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DLAYERS=${tree}/cmake/Layers.cmake -P
                            ${CMAKE_CURRENT_LIST_DIR}/../CheckLayers.cmake
                    OUTPUT_VARIABLE text ERROR_VARIABLE text RESULT_VARIABLE code)
    set(${out} "${text}" PARENT_SCOPE)
    set(${rc} "${code}" PARENT_SCOPE)
endfunction()

set(kept_crossings
    "    \"foundation/BaseModelObject.h -> net/Data.h: the model-object base\"
    \"ui -> battle/flow: a wide crossing\"
    \"ui/Wide.cpp -> battle/flow/Fight.h: a narrower one inside it\"\n")
table("${kept_crossings}    \"startup/boot/Startup.cpp -> ui: the include it was for has gone\"
    \"gamedata -> base/Event.h: covers only a downward include\"\n")
source(net/Session.h "#pragma once\n// A session.\n#include \"features/hud/HudView.h\"\n#include \"base/Event.h\"\n")
source(foundation/Stray.h "#pragma once\n#include \"Local.h\"\n")
source(startup/boot/Startup.cpp "#include \"startup/boot/Startup.h\"\n#include \"features/hud/HudView.h\"\n")
source(foundation/BaseModelObject.h "#pragma once\n#include \"net/Data.h\"\n")
source(gamedata/store/Table.h "#pragma once\n#include \"base/Event.h\"\n#include \"platform/engine/Node.h\"\n")
source(battle/scene/Scene.h "#pragma once\n#include \"battle/board/Gate.h\"\n#include \"battle/model/Unit.h\"\n")
source(player/tests/MirrorTest.cpp "#include \"testsupport/Harness.h\"\n#include \"features/hud/HudView.h\"\n")
source(registration/ModuleRegistrations.cpp "#include \"features/hud/HudView.h\"\n#include \"startup/boot/Startup.h\"\n")
source(ui/Wide.cpp "#include \"battle/flow/Fight.h\"\n")

check(out rc)
string(REGEX MATCHALL "[^\n]+:[0-9]+: [^\n]+" faults "${out}")
set(expected
    "foundation/Stray.h:2: foundation includes Local.h, which no layer holds (include by path from the repository root)"
    "net/Session.h:3: net includes features/hud/HudView.h of the higher layer features"
    "startup/boot/Startup.cpp:2: startup includes features/hud/HudView.h of the higher layer features"
    "cmake/Layers.cmake:6: the crossing startup/boot/Startup.cpp -> ui is stale: no upward include takes it (remove it)"
    "cmake/Layers.cmake:7: the crossing gamedata -> base/Event.h is stale: no upward include takes it (remove it)")
if(NOT faults STREQUAL expected OR rc EQUAL 0 OR NOT out MATCHES "layers: 5 fault\\(s\\)")
    list(JOIN expected "\n" want)
    message(FATAL_ERROR "the faulty tree: want exactly\n${want}\nand a failure; the check said (exit code ${rc}):\n${out}")
endif()

file(REMOVE ${tree}/net/Session.h ${tree}/foundation/Stray.h ${tree}/startup/boot/Startup.cpp)
table("${kept_crossings}")
check(out rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "layers: 10 includes of 6 files keep to the layers")
    message(FATAL_ERROR "the mended tree: want a pass; the check said (exit code ${rc}):\n${out}")
endif()
message("layer fixture: the faults and stale crossings are reported and the mended tree passes")
