// The binding reminder through the forced pop-up queue on the engine harness: who is reminded, that the
// reminder opens once in the City, and that only a soft reload lets it come again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/profile/BindingAccountPopupView.h"
#include "features/profile/ProfileTypes.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/UiStartupHooks.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupTypes.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using dialoguetest::Ref;

// Each test moves the player between scenes with Arrive and reads from the UI stack whether the
// reminder came up. SetUp fills the static state around the queue (current scene, enter-game flag,
// tutorial hook, player and account) before NewManager adds the queue's component, and TearDown
// puts that state back for the next test. A soft reload is played as
// ForcePopUpManager::ResetStaticFields followed by NewManager, in that order.
class BindingReminder : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiWidgetTypes();
        RegisterProfileTypes();
        InstallUiStartupHooks();
        data.Setting.ForcedPopupSetting = {{1, 3}};
        data.Load();
        // Emptied before registering, so that kinds left behind by an earlier test cannot stand
        // beside the ones registered here.
        ForcePopupKinds::Clear();
        RegisterForcePopupTypes();
        ForcePopUpManager::ResetStaticFields();
        SceneController::CurrentSceneState = SceneEnum::City;
        AnyDataChangeListener::EnterGameBefore = true;
        TutorialGuideHook::IsGuiding = [] { return false; };
        // A minimal screen is enough: one button node named Go, which the GoBindBtn reference
        // points to.
        h.Content().Put(std::string(ScreenRegistry::Find("BindingRemindPopup")->path),
                        dialoguetest::TemplateText("BindingRemindPopup", "BindingRemindPopup",
                                                   {{"GoBindBtn", Ref("Go#engine::Button")}},
                                                   dialoguetest::Json::array({dialoguetest::Button("Go", {0, -300})})));
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 4, "kingdom_id": "k1"})");
        UserDataUpdateManager::UserDataInstance = user;
        account = std::make_shared<AccountData>();
        // The fixture keeps its own pointers to the player and the account, so a test changes
        // level or identities through them after SetUp.
        UserDataUpdateManager::AccountDataInstance = account;
        h.Step();
        NewManager();
    }
    void TearDown() override {
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        SceneController::ResetStaticFields();
        TutorialGuideHook::IsGuiding = nullptr;
        AnyDataChangeListener::EnterGameBefore = false;
        UserDataUpdateManager::UserDataInstance = nullptr;
        UserDataUpdateManager::AccountDataInstance = nullptr;
    }
    // The scene's manager; after a soft reload the scene brings a new one.
    void NewManager() {
        // The old manager goes at once, before its successor exists, so two queues are not left
        // reacting to the same scene change.
        if (manager) h.Engine().DestroyImmediate(manager->GetNode());
        manager = h.Engine().GetScene("UI")->CreateRoot("Game")->AddComponent<ForcePopUpManager>();
        h.Step();
    }
    // The player arrives in a scene: the queue detects, waits its delay and opens what it holds there.
    void Arrive(SceneEnum scene) {
        // The state is set before the event is raised, so whoever handles the event already reads
        // the new scene.
        SceneController::CurrentSceneState = scene;
        SceneController::AfterSceneChangeEvent.Invoke();
        // Half a second beyond the detection delay, then a few frames for the screen to open; a
        // shorter wait would read the stack too early.
        h.StepSeconds(ForcePopUpManager::DetectDelaySeconds + 0.5);
        h.StepFrames(5);
    }
    // Arrives in the City; whether the reminder opened (it is closed again).
    bool Reminded() {
        // Not a pure query: the arrival may use up the reminder, so a second call can answer
        // differently from the first.
        Arrive(SceneEnum::City);
        const bool open = ui.Manager().CheckUiExistInStack("BindingRemindPopup");
        if (open) {
            ui.Manager().CloseUi("BindingRemindPopup");
            h.StepFrames(2);
        }
        return open;
    }

    // Declared before the UI fixture, which is built on it and therefore has to be destroyed
    // first.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::shared_ptr<AccountData> account;
    ForcePopUpManager* manager = nullptr;
};

TEST_F(BindingReminder, OnlyAPlayerOfLevelFourWithoutAnyBoundIdentityIsReminded) {
    struct Case {
        const char* what;
        int32_t level;
        // The AccountData field to fill for this row; null leaves the account without any
        // identity.
        std::string AccountData::*identity;
        bool reminded;
    };
    // Each refused row breaks one condition: the first has no identity but is at level 3, the next
    // three are at level 4 with one identity each. The last row meets both conditions.
    const Case cases[] = {
        {"level 3", 3, nullptr, false},
        {"an Apple id", 4, &AccountData::AppleId, false},
        {"an AGC id", 4, &AccountData::AgcId, false},
        {"a Facebook name", 4, &AccountData::FbName, false},
        {"level 4 without bindings", 4, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts like a fresh run; otherwise a reminder shown for one row could silence
        // a later one.
        ForcePopUpManager::ResetStaticFields();
        NewManager();
        *account = AccountData();
        if (c.identity) account.get()->*c.identity = "bound";
        user->Level = c.level;
        EXPECT_EQ(Reminded(), c.reminded);
    }
}

TEST_F(BindingReminder, TheReminderOpensOnceInTheCityUntilTheNextSoftReload) {
    // The Map arrival puts the reminder in the queue without opening it, and the City arrival that
    // follows opens that same entry.
    Arrive(SceneEnum::Map);
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("BindingRemindPopup")) << "held outside the City";
    Arrive(SceneEnum::City);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("BindingRemindPopup")) << "the one queued in the Map";
    ui.Manager().CloseUi("BindingRemindPopup");
    h.StepFrames(2);

    EXPECT_FALSE(Reminded()) << "once per run";
    EXPECT_FALSE(Reminded());

    ForcePopUpManager::ResetStaticFields();
    NewManager();
    EXPECT_TRUE(Reminded()) << "again after the soft reload";
}

}  // namespace
