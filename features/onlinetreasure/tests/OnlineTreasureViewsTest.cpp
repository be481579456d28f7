// The online treasure's HUD entry and tip on the engine harness against the loopback game server: templates
// built in code, the server clock on the manual clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/onlinetreasure/OnlineTreasureRegistration.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "features/onlinetreasure/tests/OnlineTreasureFixture.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using online_treasure_test::Json;
using online_treasure_test::Treasure;
using testsupport::GameServer;
using namespace std::chrono_literals;

// Serves as the last login and as the clock's start, so a record with no counted time and no claim
// has been online for now - 1000 seconds.
constexpr int64_t kLogin = 1000;

Json TimeText(const std::string& name) { return Node(name, {Text(), Component("ShowTimeText", Json::object())}); }

// Places the entry or the tip from templates built in code. Hold has to give the player a record
// before a view is bound, since without one the entry's model leaves its state unchanged.
class OnlineTreasureViewsTest : public fight_test::ScreenServerFixture {
protected:
    void SetUp() override {
        SetUpScreens(kLogin);
        RegisterOnlineTreasure();
        online_treasure_test::AddDesign(data);
        Connect();
        ListenForResponses(RegisterPassRespondRoutes);
        // The text keeps a space after the colon because the tip appends its numbers directly.
        I18N::AddPlainSource("ui_online_treasure=Online chest\nui_collected_colon=Collected: \n", I18N::Dictionary());
    }
    void Hold(Json treasures) {
        Player("\"last_login_time\": " + std::to_string(kLogin) + ", \"online_treasures\": " + treasures.dump(),
               kLogin);
    }
    // Leaves ItemIcon, HeroIcon and GuideButton unset, so these tests run the entry with those
    // references empty. One frame passes before the view is handed out, and it has no id until the
    // test calls SetData.
    OnlineTreasureView* PlaceEntry() {
        const Json root = Sized(
            Node("Entry",
                 Json::array({Component("OnlineTreasureView", {{"Button", Ref("Tap#engine::Button")},
                                                               {"RedPoint", Ref("Red#RedPointButton")},
                                                               {"CanCollect", Ref("Ready")},
                                                               {"Waiting", Ref("Waiting")},
                                                               {"CountDown", Ref("Time#ShowTimeText")},
                                                               {"Anchor", Ref("Anchor")}})}),
                 {ButtonNode("Tap", 0, 0),
                  Node("Red",
                       Json::array({Component("RedPointButton", {{"RedPoint", Ref("Red/Dot")},
                                                                 {"Num", Ref("Red/Dot/Num#engine::Text")}})}),
                       Json::array({Node("Dot", Json::array(), Json::array({Node("Num", Json::array({Text()}))}))})),
                  Node("Ready"), Node("Waiting"), TimeText("Time"), Node("Anchor")}),
            200, 200);
        const auto parsed = engine::Template::Parse(Template(root), "Entry");
        entry = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Entry");
        h.StepFrames(1);
        return entry->GetComponent<OnlineTreasureView>();
    }
    // RewardList is left out, so Refresh skips the reward list and the tests look only at texts,
    // countdown and visibility.
    OnlineTreasureFloatView* PlaceTip() {
        const Json root = Sized(
            Node("Tip",
                 Json::array({Component("OnlineTreasureFloatView", {{"BoxName", Ref("Name#engine::Text")},
                                                                    {"CountDown", Ref("Time#ShowTimeText")},
                                                                    {"CollectedText", Ref("Count#engine::Text")}})}),
                 {Node("Name", Json::array({Text()})), TimeText("Time"), Node("Count", Json::array({Text()}))}),
            300, 200);
        const auto parsed = engine::Template::Parse(Template(root), "Tip");
        tip = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Tip");
        h.StepFrames(1);
        return tip->GetComponent<OnlineTreasureFloatView>();
    }
    // A node under a hidden parent counts as hidden, and so does a missing one.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        // Heartbeats do not come from the steps under test, so they are left out and cannot take
        // the place of the last request.
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") sent.push_back(request.name + " " + request.parameters.dump());
        return sent;
    }

    engine::Node* entry = nullptr;
    engine::Node* tip = nullptr;
};

}  // namespace

TEST_F(OnlineTreasureViewsTest, TheStateFindsTheRewardToActOnAndTheTimeToWatch) {
    // Here next is the expected NextCollectTime, all is AllCanCollect, and ready is the red
    // point's count, which can exceed the single reward the button claims.
    struct Case {
        const char* what;
        std::string id;
        Json record;
        int64_t now;
        int32_t index;
        bool have;
        int64_t next;
        bool all;
        int32_t ready;
    };
    // Treasures 2 and 3 have the same times and 130 s counted. The accumulating one has 60 and 120
    // ready and watches 180, at 1050; the other offers one reward and keeps that reward's time,
    // 940, already past. With the claim at 1100, the reward at 120 falls due at 1220. Indices
    // without a ready reward come from the number of stored claims, hence 1 and 2.
    const std::vector<Case> cases{
        {"not yet due", "1", Treasure("1", 0), 1058, 0, false, 1060, false, 0},
        {"due exactly now", "1", Treasure("1", 0), 1060, 0, true, 1060, false, 1},
        {"accumulating, 130 s online", "2", Treasure("2", 130), kLogin, 0, true, kLogin + 180 - 130, false, 2},
        {"not accumulating, 130 s online", "3", Treasure("3", 130), kLogin, 0, true, kLogin + 60 - 130, false, 1},
        {"the last reward ready", "1", Treasure("1", 0, {{"0", true}}), 1400, 1, true, 1300, true, 1},
        {"all claimed", "1", Treasure("1", 0, {{"0", true}, {"1", true}}), 1400, 2, false, 0, true, 0},
        {"the claim time restarts the count", "3", Treasure("3", 0, {{"0", true}}, 0, 1100), 1200, 1, false, 1220,
         false, 0},
        // Two times, one reward set: only the reward the button can claim counts.
        {"uneven lists, their one reward ready", "4", Treasure("4", 500), kLogin, 0, true, 0, true, 1},
        {"uneven lists walk the shorter", "4", Treasure("4", 500, {{"0", true}}), kLogin, 1, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hold(Json{{c.id, c.record}});
        // A bare model without a view: SetData gives it the id, and Compute then takes the case's
        // time directly, so the server clock need not move.
        OnlineTreasureModelView model;
        model.SetData(c.id);
        model.Compute(c.now);
        EXPECT_EQ(model.Index, c.index);
        EXPECT_EQ(model.HaveCollect, c.have);
        EXPECT_EQ(model.NextCollectTime, c.next);
        EXPECT_EQ(model.AllCanCollect, c.all);
        // The red point's count walks the same rewards as the button.
        EXPECT_EQ(user->GetOnlineTreasureRedNum(c.id, c.now), c.ready);
    }
}

TEST_F(OnlineTreasureViewsTest, TheEntryCountsDownThenShowsTheReadyRewardAndClaimsIt) {
    ui->AddScreenTemplate("CommonReceivePopupView");
    Hold(Json{{"1", Treasure("1", 0)}});
    // Two seconds before the reward at 1000 + 60, the latest whole second at which the entry still
    // shows a countdown.
    SetNow(1058);
    OnlineTreasureView* view = PlaceEntry();
    view->SetData("1");
    h.StepFrames(2);
    ShowTimeText* time = entry->Find("Time")->GetComponent<ShowTimeText>();
    EXPECT_TRUE(Shown(time->GetNode()));
    EXPECT_EQ(time->Seconds(), 2);
    EXPECT_FALSE(Shown(entry->Find("Ready")));
    EXPECT_FALSE(Shown(entry->Find("Red/Dot")));

    SetNow(1059);
    // Forced because the frame watch does nothing before 1060, so the entry would keep its old
    // countdown on show.
    view->ModelView().ForceInvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_FALSE(Shown(time->GetNode())) << "1060 is not after 1059 + 1";

    // No forced event this time: OnUpdate has to notice 1060 by itself, and the extra frames leave
    // room for the recomputation and the repaint.
    SetNow(1060);
    h.StepFrames(3);
    EXPECT_TRUE(Shown(entry->Find("Ready"))) << "the frame watch recomputed at the reward's time";
    EXPECT_TRUE(Shown(entry->Find("Red/Dot")));
    EXPECT_EQ(TextOf(entry->Find("Red/Dot/Num")), "1");
    EXPECT_FALSE(Shown(time->GetNode()));

    // The reply's time is one second ahead of the clock at 1060, which tells it apart from the
    // command's own time in the last check.
    server.Reply("claim_online_reward", Json{{"server_time", 1061},
                                             {"yield_result", R"([["u", ["p-food", 1]]])"},
                                             {"heroes", nullptr},
                                             {"troops", nullptr}});
    // Keeps the reply back so the waiting mark can be seen between the tap and the answer.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "claim_online_reward"));
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*entry->Find("Tap")));
    h.StepFrames(1);
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_EQ(Sent().back(), R"(claim_online_reward {"time":1060,"player_id":"p1","id":"1","index":0})");
    EXPECT_TRUE(Shown(entry->Find("Waiting")));
    server.ReleaseHeld();
    UntilAnswered(server.Requests().size());
    h.StepFrames(3);
    EXPECT_FALSE(Shown(entry->Find("Waiting")));
    EXPECT_FALSE(Shown(entry->Find("Ready"))) << "the count restarted at the claim";
    EXPECT_TRUE(Shown(time->GetNode()));
    // Reward 0 is claimed, so reward 1 counts from 1061 and falls due at 1361, 301 s after 1060.
    EXPECT_EQ(time->Seconds(), 1061 + 300 - 1060);
}

TEST_F(OnlineTreasureViewsTest, TheTipCountsTheClaimsInARowAndHidesAtItsCountdownsEnd) {
    // Reward 1 is a gap between two claimed ones, so the row counts 1 and 3 - 1 = 2 are left,
    // though two claims are stored.
    Hold(Json{{"3", Treasure("3", 0, {{"0", true}, {"2", true}})}});
    OnlineTreasureFloatView* view = PlaceTip();
    view->SetData("3", 1);
    h.StepFrames(2);
    EXPECT_EQ(TextOf(tip->Find("Name")), "Online chest");
    EXPECT_EQ(TextOf(tip->Find("Count")), "Collected: 1/2");
    ShowTimeText* time = tip->Find("Time")->GetComponent<ShowTimeText>();
    // Reward 1 is due at 1000 + 120 and the clock stands at 1000.
    EXPECT_EQ(time->Seconds(), 120);
    // The countdown steps once per second of server time.
    for (int64_t t = kLogin + 1; t < kLogin + 120; ++t) {
        SetNow(t);
        h.StepFrames(1);
    }
    // At 1119 one second is left, so the tip must still be on show.
    EXPECT_TRUE(tip->ActiveSelf());
    SetNow(kLogin + 120);
    h.StepFrames(2);
    EXPECT_FALSE(tip->ActiveSelf()) << "hidden at the countdown's end";

    // A reward already due shows 0 and stays shown; the tip manager shows the panel before filling it.
    tip->SetActive(true);
    // The same id and index again: SetData fires its event regardless, so the countdown is set
    // anew, from 1120 to 1120, which gives 0.
    view->SetData("3", 1);
    h.StepFrames(2);
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(time->Seconds(), 0);
}
