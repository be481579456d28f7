// The tutorial's name choice and the notification opt-in on their sample templates, driven on the engine harness
// against the loopback game server: the portraits offered, the "set_avatar" requests of showing and tapping, the
// step event of confirming, the device settings call, the analytics records and the forced pop-up queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/profile/tests/ProfileServerFixture.h"
#include "features/tutorial/OpenNotificationView.h"
#include "features/tutorial/PlayerNameChooseView.h"
#include "foundation/Messenger.h"
#include "platform/engine/Node.h"
#include "platform/native/AndroidHelper.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/ScreenRegistry.h"

namespace {

using profile_test::Json;
using profile_test::Names;

// Collects step events and pop-up queue signals in one trace, so a test can check both their order
// and that nothing else was raised.
class NameChoiceAndNotificationTest : public profile_test::ProfileServerFixture {
protected:
    void SetUp() override {
        ProfileServerFixture::SetUp();
        DataLogManagerTestAccess::Reset();
        platform::AndroidHelper::ClearCalls();
        PlayerNameChooseView::Register();
        OpenNotificationView::Register();
        // The template address is looked up in the screen registry, so both screens are registered
        // before this loop.
        for (const char* name : {"PlayerNameChoose", "OpenNotificationView"}) {
            const std::string address(ScreenRegistry::Find(name)->path);
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        }
        queue = ForcePopUpManager::TriggerPopupAction.Subscribe([this] { trace.push_back("queue goes on"); });
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, [this](TutorialStepEventEnum step) {
            trace.push_back("step " + std::to_string(static_cast<int32_t>(step)));
        });
        h.Step();
    }
    void TearDown() override {
        // The subscription and the message listener both capture this fixture, so they are dropped
        // before the base class takes the server and engine down.
        queue.Reset();
        Messenger::ResetStaticFields();
        platform::AndroidHelper::ClearCalls();
        DataLogManagerTestAccess::Reset();
        ProfileServerFixture::TearDown();
    }

    void Show(const std::string& name) {
        ui.Manager().ShowUi(name);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a failed Show still run.
        ASSERT_TRUE(h.RunUntil([&] { return Open(name); }, 30));
        h.StepFrames(3);
    }
    void Tap(const std::string& path) {
        h.Tap("UiCanvas/Popup/" + path);
        h.Step();
    }
    bool Open(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    // Covers the requests of the whole test so far, not just those since the last check, so the
    // expected lists grow from step to step.
    Names Avatars() {
        Names avatars;
        for (const Json& sent : Sent("set_avatar")) avatars.push_back(sent.at("avatar").get<std::string>());
        return avatars;
    }
    // The notification states recorded, in order.
    std::vector<int32_t> States() {
        std::vector<int32_t> states;
        // Records carry their type as text, so the enum value is turned into decimal digits before
        // the comparison.
        const std::string kind = std::to_string(static_cast<int32_t>(DataLogEnumType::NotificationSetting));
        for (const auto& item : DataLogManagerTestAccess::CurrentBlockItems())
            if (item.at("tp").get<std::string>() == kind) states.push_back(item.at("c").at("o").get<int32_t>());
        return states;
    }

    testsupport::UiFixture ui{h};
    Names trace;
    Event<>::Subscription queue;
};

TEST_F(NameChoiceAndNotificationTest, TheNameChoiceSendsEachPickedPortraitWithTheCurrentFrameAndPin) {
    // Only the first of the three dash-separated parts may change: h7-f2-n2 becomes h1-f2-n2 on
    // showing and h3-f2-n2 after the tap.
    UsePlayer(Json{{"avatar", "h7-f2-n2"}});
    Show("PlayerNameChoose");
    EXPECT_EQ(Avatars(), Names{"h1-f2-n2"}) << "showing picks the first offered portrait";
    auto* view = h.Engine().Find("UiCanvas/Popup/PlayerNameChoose")->GetComponent<PlayerNameChooseView>();
    EXPECT_EQ(view->ModelView().AvatarIdList, (Names{"h1", "h2", "h3", "h4", "h5", "h6"}));
    EXPECT_EQ(view->ModelView().AvatarPathList.front(), "Avatars/h1");
    EXPECT_EQ(view->SelectedAvatarImages[2]->sprite.address, "Avatars/h3");
    EXPECT_EQ(view->AvatarConfirmImage->sprite.address, "Avatars/h1");

    // Portrait nodes count from zero, so Portrait2 is the third entry of the list, h3.
    Tap("PlayerNameChoose/Portraits/Portrait2");
    EXPECT_EQ(Avatars(), (Names{"h1-f2-n2", "h3-f2-n2"}));
    EXPECT_EQ(user->Avatar, "h3-f2-n2");
    EXPECT_EQ(view->AvatarConfirmImage->sprite.address, "Avatars/h3");
    engine::Node* frame = h.Engine().Find("UiCanvas/Popup/PlayerNameChoose/Portraits/Portrait2/SelectionFrame");
    ASSERT_NE(frame, nullptr) << "the selection frame moves onto the tapped portrait";
    EXPECT_TRUE(frame->ActiveSelf());
    EXPECT_EQ(frame->SiblingIndex(), 0);
    EXPECT_EQ(frame->Rect().sizeDelta.x, 30.0f);

    // An index outside the list changes nothing.
    view->OnAvatarSelectedBtnClick(6);
    // With six portraits the valid indices are 0 to 5, so 6 and -1 are the nearest values outside
    // on either side. The request count stays at the two sent before.
    view->OnAvatarSelectedBtnClick(-1);
    EXPECT_EQ(Avatars().size(), 2u);

    // The view pointer fetched earlier is used again after reopening, so the test relies on the
    // same component surviving the close.
    view->CloseMethod();
    h.StepFrames(3);
    Show("PlayerNameChoose");
    // Lists that were appended to instead of refilled would hold twelve entries here.
    EXPECT_EQ(view->ModelView().AvatarIdList.size(), 6u) << "reopening offers the same six portraits";
    EXPECT_EQ(view->ModelView().AvatarPathList.size(), 6u);
    // Reopening picks the first portrait again, although h3 was the player's last choice.
    EXPECT_EQ(Avatars().back(), "h1-f2-n2");
}

TEST_F(NameChoiceAndNotificationTest, ConfirmingTheNameChoicePostsItsStepEventAndLeavesTheScreenOpen) {
    Show("PlayerNameChoose");
    Tap("PlayerNameChoose/ConfirmButton");
    // The comparison covers the whole trace, so it also proves that the event came once and that
    // the pop-up queue was not signalled.
    EXPECT_EQ(trace, Names{"step 59"}) << "also without a tap on a portrait";
    h.StepFrames(3);
    EXPECT_TRUE(Open("PlayerNameChoose"));
}

TEST_F(NameChoiceAndNotificationTest, TheNotificationPromptOpensTheSettingsOrDeclinesAndTheQueueGoesOn) {
    // The second round would show a click handler left over from the first showing: the count
    // would then reach 3 where round + 1 asks for 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show("OpenNotificationView");
        Tap("OpenNotificationView/ConfirmButton");
        EXPECT_EQ(platform::AndroidHelper::CallCount(OpenNotificationView::OpenAppSettingMethod),
                  static_cast<size_t>(round + 1))
            << "once per tap, also after an earlier showing";
        h.StepFrames(2);
        EXPECT_FALSE(Open("OpenNotificationView"));
    }
    const auto calls = platform::AndroidHelper::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().argument, std::optional<std::string>(""));

    Show("OpenNotificationView");
    Tap("OpenNotificationView/CloseButton");
    h.StepFrames(2);
    EXPECT_FALSE(Open("OpenNotificationView"));
    EXPECT_EQ(platform::AndroidHelper::CallCount(OpenNotificationView::OpenAppSettingMethod), 2u);
    // The two confirmations record 1 and the closing tap records 0. The settings call count stays
    // at 2, so declining does not open the settings.
    EXPECT_EQ(States(), (std::vector<int32_t>{1, 1, 0}));
    // Three showings, three signals: the queue is released once whichever button ends the prompt.
    EXPECT_EQ(trace, (Names{"queue goes on", "queue goes on", "queue goes on"}));
}

}  // namespace
