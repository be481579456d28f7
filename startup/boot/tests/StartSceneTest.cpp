#include <gtest/gtest.h>

#include "foundation/MainThreadDelegateAction.h"
#include "foundation/Messenger.h"
#include "net/NetworkManager.h"
#include "net/connection/GameConfig.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "registration/ModuleRegistrations.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/Startup.h"
#include "startup/boot/UpdateFrame.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingProgressView.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/TestData.h"

namespace {

// The sample's start scene and loading template, as the application ships them.
TEST(StartSceneTest, TheSampleStartSceneOpensTheLoadingTemplateUnderItsCanvas) {
    GameController::ResetStaticFields();
    LoadingItemBase::ResetStaticFields();
    testsupport::EngineHarness h;
    h.Content().Put("Scenes/Loading", testsupport::ReadTestFile("content/sample/catalogue/Scenes/Loading.json"));
    h.Resources().Put(GameController::DefaultLoadingViewPath,
                      testsupport::ReadTestFile("content/sample/builtin/PreloadRes/Loading/LoadingView.json"));
    // Should the connection step run, nothing listens there.
    const std::vector<std::string> builtIn = GameConfig::SocketServerList;
    GameConfig::SocketServerList = {"127.0.0.1:1"};
    std::vector<std::string> begun;
    auto subscription =
        LoadingItemBase::BeginEvent.Subscribe([&](LoadingItemBase* step) { begun.push_back(step->ItemName()); });
    InstallModuleRegistrations();
    Startup::Attach(h.Engine());
    h.Engine().LoadScene("Loading");
    ASSERT_TRUE(h.RunUntil([&] { return GameController::Instance() != nullptr; }, 10));

    EXPECT_NE(SceneController::Instance(), nullptr);
    // The analytics component lives on the persistent "Game" node, so the whole run records.
    engine::Node* game = h.Engine().Find("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->GetComponentByName("DataLogUtility"), nullptr);
    // So does the one advertisement manager, started once for the whole run.
    EXPECT_NE(game->GetComponentByName("AdsManager"), nullptr);
    EXPECT_NE(MainThreadDelegateAction::Instance(), nullptr);
    // The stage story listener hears the stage messages whenever a stage can be opened, so the battle end's
    // "storyLine_stage_end" finds a listener.
    engine::Node* stories = h.Engine().Find("Game/StoryLineListener");
    ASSERT_NE(stories, nullptr);
    EXPECT_NE(stories->GetComponentByName("StoryLineListener"), nullptr);
    EXPECT_EQ(Messenger::ListenerCount("storyLine_stage_begin"), 1u);
    EXPECT_EQ(Messenger::ListenerCount("storyLine_stage_end"), 1u);
    engine::Node* content = GameController::Instance()->_content.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Path(), "Game/Canvas/Content");
    auto* canvas = content->Parent()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->worldCamera.Get(), nullptr);
    ASSERT_EQ(content->ChildCount(), 1u);
    EXPECT_NE(content->Child(0)->GetComponent<LoadingProgressView>(), nullptr);
    EXPECT_TRUE(content->Child(0)->ActiveInHierarchy());
    // The scene's connection is wired, and the preloading language step begins first (and fails here, without
    // the built-in texts, so the idle-reload prompt after it never begins).
    ASSERT_NE(NetworkConnectWebSocketSingleton::ConnectWebSocket(), nullptr);
    EXPECT_EQ(NetworkConnectWebSocketSingleton::NetworkManager().Get(), NetworkManager::Instance());
    h.StepFrames(3);
    ASSERT_FALSE(begun.empty());
    EXPECT_EQ(begun, (std::vector<std::string>{"PreloadLanguage"}));
    EXPECT_FALSE(LoadingItemBase::AllComplete());

    // The frame label lives on through scene loads, and counts.
    // Managers that the start scene creates are persistent roots too; the label is under one of them.
    UpdateFrame* fps = nullptr;
    for (engine::Node* root : h.Engine().PersistentScene().RootNodes())
        if (!fps) fps = root->GetComponentInChildren<UpdateFrame>();
    ASSERT_NE(fps, nullptr);
    h.StepFrames(40);
    EXPECT_TRUE(fps->MText->text.ends_with(" FPS")) << fps->MText->text;

    GameConfig::SocketServerList = builtIn;
    LoadingItemBase::ResetStaticFields();
    GameController::ResetStaticFields();
}

}  // namespace
