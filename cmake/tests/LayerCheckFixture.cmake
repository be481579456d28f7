# Lays out a small tree in WORK and runs the layer check on it; the test reads the output. The tree holds two
# faults (an include of features/ in net/ and one by a path no layer holds) beside includes that keep to the
# layers: downward, within a layer, from tests/, and through a listed crossing.
#   cmake -DWORK=<empty folder> -P LayerCheckFixture.cmake
file(REMOVE_RECURSE ${WORK})
function(source path text)
    file(WRITE ${WORK}/${path} "${text}")
endfunction()
source(net/Session.h "#pragma once\n// A session.\n#include \"features/hud/HudView.h\"\n#include \"base/Event.h\"\n")
source(foundation/Stray.h "#pragma once\n#include \"Local.h\"\n")
source(foundation/BaseModelObject.h "#pragma once\n#include \"net/Data.h\"\n")
source(gamedata/store/Table.h "#pragma once\n#include \"base/Event.h\"\n#include \"platform/engine/Node.h\"\n")
source(battle/scene/Scene.h "#pragma once\n#include \"battle/board/Gate.h\"\n#include \"battle/model/Unit.h\"\n")
source(player/tests/MirrorTest.cpp "#include \"testsupport/Harness.h\"\n#include \"features/hud/HudView.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DLAYERS=${CMAKE_CURRENT_LIST_DIR}/../Layers.cmake -P
                        ${CMAKE_CURRENT_LIST_DIR}/../CheckLayers.cmake
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
message("${out}exit code ${rc}")
