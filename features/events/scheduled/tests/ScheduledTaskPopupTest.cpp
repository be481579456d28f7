// The scheduled event's forced pop-up: the kinds queued by two creations against the loopback game server,
// and the screen with its body on the engine harness: the countdown and panel by the event's state, the close
// buttons, the way into the hub and a fresh body at each opening.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/events/EventPopInfos.h"
#include "features/events/hub/EventView.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/events/scheduled/ScheduledTaskPopupView.h"
#include "features/events/scheduled/tests/ScheduledTaskPageFixture.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/TestData.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

namespace scheduled_page_test {
namespace {

using eventhub_test::Node;
using eventhub_test::TemplateOf;
using eventhub_test::Type;

// Adds the pop-up's screen template and its queue kinds to the shared fixture. The tests read the
// pop-up through Popup() and its content through Body(), looking both up afresh at each call,
// because closing and reopening can change the nodes behind them.
class ScheduledTaskPopupTest : public ScheduledTaskPageFixture {
protected:
    void SetUp() override {
        ScheduledTaskPageFixture::SetUp();
        // The kinds live in a static registry, so they are registered only when absent; TearDown
        // empties it again.
        if (!ForcePopupKinds::Has("ScheduledTaskPopInfo")) RegisterEventPopupKinds();
        // The template holds just the screen component. The body is a separate template that the
        // screen brings in when it opens.
        h.Content().Put(
            std::string(ScreenRegistry::Find(ScheduledTaskPopupView::Name)->path),
            TemplateOf(Node(ScheduledTaskPopupView::Name, Json::array({Type(ScheduledTaskPopupView::Name)}))));
    }
    void TearDown() override {
        // The queue and the kinds are static and would otherwise carry over into the next test.
        ForcePopUpManager::ResetStaticFields();
        ForcePopupKinds::Clear();
        ScheduledTaskPageFixture::TearDown();
    }
    // Gives null for a screen whose node still exists but is hidden, so a null result means closed
    // in either way.
    ScheduledTaskPopupView* Popup() {
        engine::Node* node = UiLayer::GetUiNode(ScheduledTaskPopupView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<ScheduledTaskPopupView>() : nullptr;
    }
    ScheduledTaskPopupView* OpenPopup(const std::string& id) {
        // The event id travels as a std::string inside std::any; the type held must stay the one
        // the screen casts to.
        ui->Manager().ShowUi(ScheduledTaskPopupView::Name, std::any(id));
        h.StepFrames(4);
        return Popup();
    }
    std::string At(const std::string& id, const std::string& path) { return PagePath(id) + "/" + path; }
    std::string Body(const std::string& part) {
        ScheduledTaskPopupView* popup = Popup();
        engine::Node* body = popup ? popup->PopItem() : nullptr;
        // Without a body the result is a path that names no node, which spares the callers a null
        // check.
        return body ? body->Path() + "/" + part : std::string("<no body>");
    }
};

TEST_F(ScheduledTaskPopupTest, TwoCreatedEventsQueueTwoPreviewsRankedByTheirDesignOrder) {
    // The player starts with no events, so both must come from the create replies.
    HoldEvents(Json::object());
    server.Reply("create_schedule", [](const testsupport::GameServer::Request& request) {
        const std::string id = request.parameters.value("id", std::string());
        return Json{{"schedule_task", Record(id, kNow, 0)}};
    });
    ForcePopUpManager* manager = h.Engine().ActiveScene()->CreateRoot("Popups")->AddComponent<ForcePopUpManager>();
    h.StepFrames(1);
    // Created in the reverse of their design order, so that a queue kept in order of creation
    // would fail the check below.
    for (const char* id : {"multi", "fix"})
        std::make_shared<ScheduledTaskCreateCommand>(kNow, UserDataUpdateManager::UserDataInstance, id)->Execute();
    ASSERT_TRUE(network->UntilAnswered(server, 2));
    EXPECT_EQ(Requests(), (Names{"create_schedule multi", "create_schedule fix"}));
    EXPECT_NE(user->ScheduledTask->get("fix"), nullptr);
    // Ranks are 200 plus the event row's order: 10 gives 210 for fix and 20 gives 220 for multi.
    const auto queued = manager->Queued(GdsEnumForcedPopupType::EventPreview);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->Order(), 210) << "fix: order 10 + 200, first though created second";
    EXPECT_EQ(queued[1]->Order(), 220);
    for (const auto& popInfo : queued) {
        EXPECT_EQ(popInfo->PopScene(), SceneEnum::City);
        EXPECT_EQ(popInfo->GetPopupTemplatePath(),
                  std::optional<std::string>(ScreenRegistry::Find(ScheduledTaskPopupView::Name)->path));
    }

    // Its pop opens the screen on its event and hands the screen's node on.
    std::vector<engine::Node*> handed;
    queued[0]->DoPop([&](engine::Node* node) { handed.push_back(node); });
    h.StepFrames(4);
    ASSERT_NE(Popup(), nullptr);
    // Comparing the whole list shows the callback ran once, with the screen's own node.
    EXPECT_EQ(handed, (std::vector<engine::Node*>{Popup()->GetNode()}));
    EXPECT_EQ(Popup()->ModelView().Id(), "fix");
}

TEST_F(ScheduledTaskPopupTest, APopupInTheSettlementPeriodHidesItsCountdownPanelAndClosesAtExpiry) {
    // As on the page, a start 4 days less 5 seconds ago leaves 5 seconds of settlement.
    HoldEvents(Json{{"fix", Record("fix", kNow - 4 * kDay + 5, 40)}, {"multi", Record("multi", kNow, 0)}});
    ASSERT_NE(OpenPopup("fix"), nullptr);
    ASSERT_NE(Popup()->PopItem(), nullptr);
    EXPECT_FALSE(Shown(Body("End")));
    EXPECT_TRUE(Shown(Body("Fixed")));
    EXPECT_FALSE(Shown(Body("Multiple")));
    // 40 points at 20 food each.
    EXPECT_EQ(TextAt(Body("Fixed/Get/Number")), "800");
    Pass(4);
    EXPECT_NE(Popup(), nullptr);
    // Six seconds in all, one past the end.
    Pass(2);
    EXPECT_EQ(Popup(), nullptr) << "closed when the event expired";
    // Unlike the page, the pop-up draws from the player's data as it stands and sends no refresh
    // on opening.
    EXPECT_TRUE(Requests().empty()) << "the pop-up asks nothing";
}

TEST_F(ScheduledTaskPopupTest, TheJumpClosesThePopupThenOpensTheHubOnTheEventsTab) {
    HoldEvents(Json{{"fix", Record("fix", kNow, 0)}, {"multi", Record("multi", kNow, 0)}});
    ASSERT_NE(OpenPopup("multi"), nullptr);
    EXPECT_TRUE(Shown(Body("End")));
    EXPECT_TRUE(Shown(Body("Multiple")));
    EXPECT_FALSE(Shown(Body("Fixed")));
    // Whether the pop-up was still open when the hub was asked for.
    std::vector<bool> popupOpenAtHub;
    // The handler captures a local by reference and the event is static, so it must be removed
    // before the test returns. Keep ASSERT macros out of the lines between, since they would
    // return early and leave it registered.
    const EventToken opened = UiManager::OpenViewNameEvent.Add([&](const std::string& name) {
        if (name == EventView::Name) popupOpenAtHub.push_back(Popup() != nullptr);
    });
    h.Tap(Body("Jump"));
    h.StepFrames(4);
    UiManager::OpenViewNameEvent.Remove(opened);
    // One entry, false: the hub was asked for once, when the pop-up had already closed.
    EXPECT_EQ(popupOpenAtHub, (std::vector<bool>{false}));
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("multi", EventType::ScheduledTask));
    EXPECT_NE(Page("multi"), nullptr) << "the hub shows the event's page";
}

TEST_F(ScheduledTaskPopupTest, AClaimFromTheBodyKeepsItsNumbersUntilTheNextOpeningBuildsAFreshBody) {
    HoldEvents(Json{{"fix", Record("fix", kNow, 0)},
                    {"multi", Record("multi", kNow, 200, Json::object(), Json::object(), Json{{"0", 3}, {"1", 1}})}});
    ASSERT_NE(OpenPopup("multi"), nullptr);
    EXPECT_TRUE(Shown(Body("Multiple/Content/Step1/Claim")));
    h.Tap(Body("Multiple/Content/Step1/Claim"));
    // The pop-up itself asks nothing, so the first answer is the claim's.
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    EXPECT_EQ(Requests(), (Names{"claim_schedule_active_reward multi 1"}));
    EXPECT_EQ(user->GetMultiYield("multi", 1), ScheduledTaskStatus::Collected);
    // The stored state is already Collected, but the open body still shows what it was bound with.
    EXPECT_TRUE(Shown(Body("Multiple/Content/Step1/Claim"))) << "the body follows no reply";

    // Each close button closes; the body goes back to the pool and the next opening binds one afresh.
    for (const char* close : {"Close", "Later"}) {
        SCOPED_TRACE(close);
        ASSERT_NE(Popup(), nullptr);
        // Kept across the close, because PopItem() can no longer be reached once the pop-up is
        // gone.
        const engine::NodeRef body(Popup()->PopItem());
        h.Tap(Body(close));
        h.StepFrames(2);
        EXPECT_EQ(Popup(), nullptr);
        // The node must still exist and be inactive: that tells a return to the pool from
        // destruction.
        ASSERT_NE(body.Get(), nullptr);
        EXPECT_FALSE(body.Get()->ActiveSelf()) << "returned to the pool";
        // Reopening also sets up the next pass, which needs an open pop-up for its own close
        // button.
        ASSERT_NE(OpenPopup("multi"), nullptr);
        ASSERT_NE(Popup()->PopItem(), nullptr);
        EXPECT_TRUE(Popup()->PopItem()->ActiveInHierarchy());
        EXPECT_FALSE(Shown(Body("Multiple/Content/Step1/Claim")));
        // The new binding reads the player's data again, so the claimed step now shows its mask.
        EXPECT_TRUE(Shown(Body("Multiple/Content/Step1/Mask")));
    }
}

TEST_F(ScheduledTaskPopupTest, TheSampleTemplatesCarryThePageAndThePopup) {
    // Loads the JSON templates from the test content instead of building them in code, so node
    // names the page and pop-up rely on are checked in those files as well.
    const auto sample = [this](const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    };
    for (const char* address :
         {"ScheduledTask/Prefabs/ScheduledTaskPage", "ScheduledTask/Prefabs/ScheduledTaskPopItem",
          "ScheduledTask/ScheduledTaskCommon/Templates/ScheduledTaskPopupView", "Hud/Prefabs/HudYieldCell"})
        sample(address);
    // Must be set before HoldEvents, which builds the event rows with these changes.
    rowChanges["multi"] = Json{{"style_prefab", "ScheduledTask/Prefabs/ScheduledTaskPage"},
                               {"popup_prefab", "ScheduledTask/Prefabs/ScheduledTaskPopItem"}};
    HoldEvents(Json{{"multi", Record("multi", kNow, 200, Json{{"multi_t0a", 1}}, Json::object(),
                                     Json{{"0", 3}, {"1", 1}, {"2", 0}})}});
    ASSERT_NE(OpenPage("multi"), nullptr);
    // The overlay check below needs the opening refresh to be answered first.
    ASSERT_TRUE(network->UntilAnswered(server, 1));
    EXPECT_FALSE(Shown(At("multi", "Wait")));
    EXPECT_TRUE(Shown(At("multi", "Multiple")));
    EXPECT_EQ(TextAt(At("multi", "Multiple/Number")), "200");
    EXPECT_TRUE(Shown(At("multi", "Multiple/Content/Step1/Claim")));
    // On day 0 the second tab is the preview, so the third is still far.
    EXPECT_TRUE(Shown(At("multi", "Tabs/Tab2/Far")));
    EXPECT_TRUE(Shown(At("multi", "Cards/multi_t0a/Claim")));
    // The hub is closed first, so that finding it open at the end is the work of the jump button.
    Hub()->CloseMethod();
    h.StepFrames(2);

    ASSERT_NE(OpenPopup("multi"), nullptr);
    EXPECT_TRUE(Shown(Body("End")));
    EXPECT_TRUE(Shown(Body("Multiple/Content/Step1/Claim")));
    h.Tap(Body("Jump"));
    h.StepFrames(4);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_TRUE(Hub()->GetIsCurrentSelectView("multi", EventType::ScheduledTask));
}

}  // namespace
}  // namespace scheduled_page_test
