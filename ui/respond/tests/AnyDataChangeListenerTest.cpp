// The game-entered flag and the force-refresh hook that the player-state holder raises.

#include <gtest/gtest.h>

#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "startup/boot/GameController.h"
#include "testsupport/EngineHarness.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiFrameworkTypes.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

struct AnyDataChangeListenerTest : ::testing::Test {
    testsupport::EngineHarness h;
    void SetUp() override {
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
    }
    void TearDown() override {
        GameController::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        ModelViewBase::ResetStaticFields();
        UserDataUpdateManager::Hooks::ForcePostDataChange = nullptr;
    }
};

TEST_F(AnyDataChangeListenerTest, TheGameEnteredFlagIsSetByTheGameEnteredActionAndClearedByActivationAndReset) {
    engine::Node* node = h.Engine().CreateScene("UI")->CreateRoot("Listener");
    node->AddComponent<AnyDataChangeListener>();
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore);
    GameController::EnterGameAction.Invoke();
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);

    node->SetActive(false);
    node->SetActive(true);
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore) << "activation clears it";
    GameController::EnterGameAction.Invoke();
    EXPECT_TRUE(AnyDataChangeListener::EnterGameBefore);

    AnyDataChangeListener::AnyDataChangeEvent.Add([](UserDataChangeTypeEnum, const CommandChangeInfo&) {});
    AnyDataChangeListener::ResetStaticFields();
    EXPECT_FALSE(AnyDataChangeListener::EnterGameBefore);
    EXPECT_TRUE(AnyDataChangeListener::AnyDataChangeEvent.Empty());
}

TEST_F(AnyDataChangeListenerTest, TheInstalledHookRaisesTheForceRefreshOfActiveModelViews) {
    InstallForcePostDataChangeHook();
    ModelViewBase model;
    int raised = 0;
    model.DataChangeEvent.Add([&] { ++raised; });
    model.Activate();
    raised = 0;
    UserDataUpdateManager::Hooks::ForcePostDataChange();
    EXPECT_EQ(raised, 1);
    model.Deactivate();
    UserDataUpdateManager::Hooks::ForcePostDataChange();
    EXPECT_EQ(raised, 1);
}

}  // namespace
