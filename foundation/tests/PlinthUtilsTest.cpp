#include "foundation/PlinthUtils.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "testsupport/EngineHarness.h"

namespace {

TEST(PlinthUtilsTest, TheActiveSceneChangesOnlyToALoadedSceneAndQuitIsRequested) {
    testsupport::EngineHarness h;
    h.Engine().CreateScene("City");
    h.Engine().CreateScene("Map");
    ASSERT_TRUE(h.Engine().SetActiveScene("City"));

    EXPECT_TRUE(PlinthUtils::Utility::SetActiveSceneByName("Map"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");
    EXPECT_FALSE(PlinthUtils::Utility::SetActiveSceneByName("Battle"));
    EXPECT_EQ(h.Engine().ActiveSceneName(), "Map");

    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    PlinthUtils::Utility::QuitGame();
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
}

}  // namespace
