/*
 * Checks how the game controller behaves when its node is activated: it becomes the static
 * instance and opens the loading view template inside the content node. Each test starts from a
 * content node with one child, "Background", so child counts show whether a view was opened and
 * where it was put. The static state is reset before and after each test, since it would otherwise
 * carry a controller over to the next one.
 */
#include "startup/boot/GameController.h"

#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameController::ResetStaticFields();
        scene = h.Engine().CreateScene("Loading");
        root = scene->CreateRoot("Game");
        content = root->CreateChild("Content");
        content->CreateChild("Background");
    }
    void TearDown() override { GameController::ResetStaticFields(); }

    // Made inactive, filled, then activated: the creation handler sees the scene data.
    GameController* AddController(const std::string& path) {
        engine::Node* node = root->CreateChild("Controller");
        node->SetActive(false);
        auto* controller = node->AddComponent<GameController>();
        controller->GameTransform = content;
        controller->LoadingViewPath = path;
        node->SetActive(true);
        return controller;
    }

    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Node* root = nullptr;
    engine::Node* content = nullptr;
};

TEST_F(GameControllerTest, CreationOpensTheBuiltInTemplateAsTheFirstChildOfTheContent) {
    // The template is inactive and scaled by 2 on purpose: the checks below expect an active view
    // at scale 1, so they fail if opening merely copies these values.
    h.Resources().Put(GameController::DefaultLoadingViewPath,
                      R"({"format": "template/1", "root": {"name": "LoadingView", "active": false,
                          "rect": {"localScale": [2, 2, 2]}}})");
    GameController* controller = AddController(GameController::DefaultLoadingViewPath);

    EXPECT_EQ(GameController::Instance(), controller);
    EXPECT_EQ(controller->_content.Get(), content);
    // The view plus "Background"; the view takes index 0 and pushes the background to 1.
    ASSERT_EQ(content->ChildCount(), 2u);
    engine::Node* view = content->Child(0);
    EXPECT_EQ(view->Name(), "LoadingView (Copy)");
    EXPECT_TRUE(view->ActiveInHierarchy());
    EXPECT_EQ(view->Rect().localScale.x, 1.0f);
    EXPECT_EQ(content->Child(1)->Name(), "Background");

    // The scene data may ask again.
    controller->ReloadFinish();
    // A repeated call adds another view and leaves the earlier one in place.
    EXPECT_EQ(content->ChildCount(), 3u);
}

TEST_F(GameControllerTest, AMissingTemplateIsLoggedAndOpensNothing) {
    testsupport::LogCapture log;
    AddController("PreloadRes/Missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PreloadRes/Missing"));
    // Only "Background" is left.
    EXPECT_EQ(content->ChildCount(), 1u);
}

TEST_F(GameControllerTest, ResetClearsTheInstanceAndTheGameEnteredActionAndRestoresPerformanceMode) {
    // The missing template does not matter here: the controller still registers as the instance.
    GameController* controller = AddController("PreloadRes/Missing");
    ASSERT_EQ(GameController::Instance(), controller);
    int entered = 0;
    GameController::EnterGameAction.Add([&] { ++entered; });
    GameController::PerformanceMode = false;

    GameController::ResetStaticFields();
    // Invoked after the reset, the action must no longer reach the counter, so entered stays 0.
    GameController::EnterGameAction.Invoke();
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(GameController::PerformanceMode);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
