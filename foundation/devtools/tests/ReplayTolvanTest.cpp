/*
 * Loads a small scene holding the component and steps frames to see the time scale restored and
 * the scene reloaded. A node created at run time serves as the marker: it is not in the scene's
 * content, so its disappearance proves a reload.
 */
#include "foundation/devtools/ReplayTolvan.h"

#include <gtest/gtest.h>

#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(ReplayTolvanTest, HoldsTheTimeScaleEveryFrameAndReloadsTheSceneWhenSpaceIsReleased) {
    // The scene names its component by a type string, so the types are registered before it is
    // loaded.
    RegisterFoundationComponentTypes();
    testsupport::EngineHarness h;
    h.Content().Put("Scenes/Replay", R"({"format": "template/1", "roots": [{"name": "Speed",
        "components": [{"type": "ReplayTolvan", "fields": {"playSpeed": 2.5}}]}]})");
    h.Engine().LoadScene("Replay");
    h.StepFrames(2);
    ASSERT_NE(h.Engine().GetScene("Replay"), nullptr);
    h.Step();
    EXPECT_DOUBLE_EQ(h.Engine().TimeScale(), 2.5);
    h.SetTimeScale(1);
    h.Step();
    EXPECT_DOUBLE_EQ(h.Engine().TimeScale(), 2.5) << "set again every frame";

    // A node added at run time goes with the reload.
    h.Engine().GetScene("Replay")->CreateRoot("Added");
    // Key down alone must leave the marker in place; only the later key up may remove it.
    h.Engine().GetInput().InjectKeyDown(engine::KeyCode::Space);
    h.StepFrames(3);
    EXPECT_NE(h.Engine().Find("Added"), nullptr) << "held, not released";
    h.Engine().GetInput().InjectKeyUp(engine::KeyCode::Space);
    h.StepFrames(3);
    EXPECT_EQ(h.Engine().Find("Added"), nullptr);
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Replay");
    EXPECT_NE(h.Engine().Find("Speed"), nullptr);
}

}  // namespace
