// The HUD screen on the Base layer: the update notice shows only for a client that is not the latest, and its
// dialogue's button opens the store page.

#include "features/hud/HudView.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/alliance/chat/ChatData.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/events/hub/EventView.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "features/welfare/sign/SignView.h"

#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace hud_view_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Ref;

// Fixture for a HUD shown through the real UI manager. SetUp stores small templates under the
// paths the screen registry gives, a test sets the static IsLatest flag, and OpenHud then shows
// the screen, so the flag has to be set before OpenHud is called.
class HudScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The registrations come first because the results of ScreenRegistry::Find are
        // dereferenced below without a null check, and because the templates name their components
        // by type.
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterHudTypes();
        // IsLatest is static and outlives a test. It is reset here and again in TearDown, so
        // neither an earlier suite nor the previous test decides whether the notice shows.
        VersionCheckLoadingItem::ResetStaticFields();
        // The template has a single child, and the view's UpdateNoticeButton field refers to the
        // button component on it. The tests look the child up by the same node name, UpdateNotice.
        h.Content().Put(
            std::string(ScreenRegistry::Find("Hud")->path),
            dialoguetest::TemplateText("Hud", "HudView", {{"UpdateNoticeButton", Ref("UpdateNotice#engine::Button")}},
                                       Json::array({dialoguetest::Button("UpdateNotice", {300, 400})})));
        h.Content().Put(std::string(ScreenRegistry::Find("CommonDialogue")->path),
                        dialoguetest::DialogueTemplate("CommonDialogue", "CommonDialogue"));
        h.Step();
    }
    void TearDown() override {
        VersionCheckLoadingItem::ResetStaticFields();
        StartupHooks::Clear();
    }
    // Shows the HUD and runs frames until the manager has it on its stack, then two more so that
    // the view can settle. The result of the wait is not checked here; callers assert on the
    // returned node instead.
    engine::Node* OpenHud() {
        ui.Manager().ShowUi("Hud");
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("Hud"); }, 10);
        h.StepFrames(2);
        return ui.Layer(UiLayerEnum::Base)->Find("Hud");
    }

    // The harness is declared before the UI fixture, which is built on it. Members are destroyed
    // in reverse order, so the fixture goes while its engine still exists.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
};

TEST_F(HudScreen, TheUpdateNoticeShowsOnlyForAClientThatIsNotTheLatest) {
    VersionCheckLoadingItem::IsLatest = true;
    engine::Node* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(ui.Manager().GetActiveViewName(UiLayerEnum::Base), std::optional<std::string>("Hud"));
    EXPECT_FALSE(hud->Find("UpdateNotice")->ActiveSelf());
    // The argument has the same sense as IsLatest: false means an outdated client and brings the
    // button up on a HUD that is already open.
    hud->GetComponent<HudView>()->UpdateNoticeCheck(false);
    EXPECT_TRUE(hud->Find("UpdateNotice")->ActiveSelf());
}

TEST_F(HudScreen, TheUpdateNoticeOffersTheStorePageThroughTheCommonDialogue) {
    VersionCheckLoadingItem::IsLatest = false;
    ASSERT_NE(OpenHud(), nullptr);
    h.Tap("UiCanvas/Base/Hud/UpdateNotice");
    // This has to be an ASSERT, as everything below reads nodes of the dialogue.
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("CommonDialogue"); }, 10));
    engine::Node* dialogue = ui.Layer(UiLayerEnum::Popup)->Find("CommonDialogue");
    ASSERT_NE(dialogue, nullptr);
    // Each path must name an existing node that carries a Text, since both lookups are
    // dereferenced directly.
    auto text = [dialogue](const char* path) { return dialogue->Find(path)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(text("Title"), "ui_update_notice");
    EXPECT_EQ(text("Contents"), "ui_update_notice_info");
    // The one-button layout, labelled with the update key.
    EXPECT_TRUE(dialogue->Find("Button")->ActiveSelf());
    EXPECT_EQ(text("Button/Label"), "ui_update");
    for (const char* unused : {"Button0", "Button1"}) EXPECT_FALSE(dialogue->Find(unused)->ActiveSelf()) << unused;
    EXPECT_TRUE(dialogue->Find("CloseBtn")->ActiveSelf());
    h.Tap("UiCanvas/Popup/CommonDialogue/Button");
    h.StepFrames(2);
    // The whole list is compared, so a second opening of the page would fail the test just as no
    // opening would.
    EXPECT_EQ(h.Engine().GetApplication().OpenedAddresses(), std::vector<std::string>{GameConfig::UpdateAddress});
}

// The static events the HUD listens to while it is enabled, by name, with their handler counts.
std::vector<std::pair<std::string, std::function<size_t()>>> HudEvents() {
    // Each entry pairs a name for failure messages with a lambda that reads the count when called,
    // so one table serves before, during and after the HUD's life. Two events are both called
    // CollectNewbieFirstDayReward and carry their class name to stay apart.
    return {
        {"LoginRewardAllCollect", [] { return LoginRewardView::LoginRewardAllCollect.Count(); }},
        {"FirstRewardCollect", [] { return LoginRewardView::FirstRewardCollect.Count(); }},
        {"OnAddAllianceMessage", [] { return ChatData::OnAddAllianceMessage.Count(); }},
        {"UpdateMail", [] { return ViewRespondListener::UpdateMail.Count(); }},
        {"PushTaskEventSuccess", [] { return ViewRespondListener::PushTaskEventSuccess.Count(); }},
        {"RedPointStateEvent", [] { return InviteRedPointManager::RedPointStateEvent.Count(); }},
        {"EventView::CollectNewbieFirstDayReward", [] { return EventView::CollectNewbieFirstDayReward.Count(); }},
        {"SignView::CollectNewbieFirstDayReward", [] { return SignView::CollectNewbieFirstDayReward.Count(); }},
        {"SeasonProvinceFocusEvent", [] { return ProvinceView::SeasonProvinceFocusEvent.Count(); }},
        {"CancelMovingBuilding", [] { return MovingBuildingView::CancelMovingBuilding.Count(); }},
        {"IntoMovingBuildingEvent", [] { return BuildingView::IntoMovingBuildingEvent.Count(); }},
        {"ProvinceToCityJumpEvent", [] { return StageWinPageView::ProvinceToCityJumpEvent.Count(); }},
        {"ChangeSceneEvent", [] { return TutorialEventListener::ChangeSceneEvent.Count(); }},
        {"QuitInMapSceneEvent", [] { return UiManager::QuitInMapSceneEvent.Count(); }},
        {"HudChangeSceneEvent", [] { return HudView::HudChangeSceneEvent.Count(); }},
        {"IsToCity", [] { return NotEnoughResourcesView::IsToCity.Count(); }},
    };
}

// A HUD whose engine is torn down while it shows (the end of a client run, or of a test) is destroyed without
// being disabled first: it still takes its handlers off the static events, so a later raise of one of them
// reaches no freed HUD.
TEST_F(HudScreen, AHudDestroyedWithItsEngineLeavesNoHandlerOnTheStaticEventsItListensTo) {
    // The counts are compared with this baseline and not with zero, so handlers held by others do
    // not matter. Values are matched by index, which relies on HudEvents returning the same order
    // at each call.
    std::vector<size_t> before;
    for (const auto& [name, count] : HudEvents()) before.push_back(count());
    {
        // The second engine lives in this inner block. Its closing brace destroys otherUi and then
        // other while the HUD still shows, which is the teardown under test.
        testsupport::EngineHarness other;
        testsupport::UiFixture otherUi{other};
        // SetUp filled the content of h, so this engine needs its own HUD template. It sets no
        // fields and has no children, so the view also has to enable without its update button.
        other.Content().Put(std::string(ScreenRegistry::Find("Hud")->path),
                            dialoguetest::TemplateText("Hud", "HudView", Json::object(), Json::array()));
        otherUi.Manager().ShowUi("Hud");
        ASSERT_TRUE(other.RunUntil([&] { return otherUi.Manager().CheckUiExistInStack("Hud"); }, 10));
        other.StepFrames(2);
        size_t i = 0;
        // Exactly one more handler per event is expected, which also catches an event subscribed
        // to twice.
        for (const auto& [name, count] : HudEvents()) EXPECT_EQ(count(), before[i++] + 1) << name << " while it shows";
    }
    size_t i = 0;
    for (const auto& [name, count] : HudEvents()) EXPECT_EQ(count(), before[i++]) << name << " after its engine";
}

}  // namespace

}  // namespace hud_view_test
