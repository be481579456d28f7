// The arms race's page, level items, pop-ups and HUD entry on the engine harness against the loopback game
// server: templates built in code, the server clock on the manual clock, the common mask, and recording
// screens for the screens they open.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/tests/ScreenServerFixture.h"
#include "features/armsrace/ArmsRaceMainView.h"
#include "features/armsrace/ArmsRacePopups.h"
#include "features/armsrace/ArmsRaceRegistration.h"
#include "features/armsrace/EventArmRaceHudEnter.h"
#include "features/armsrace/tests/ArmsRaceFixture.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RedPointButton.h"
#include "net/ServerPushMessageListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using arms_race_test::Json;
using arms_race_test::Record;
using event_tower_test::Button;
using event_tower_test::ButtonNode;
using event_tower_test::Component;
using event_tower_test::Image;
using event_tower_test::Inactive;
using event_tower_test::LoopList;
using event_tower_test::Node;
using event_tower_test::Ref;
using event_tower_test::Sized;
using event_tower_test::Template;
using event_tower_test::Text;
using testsupport::GameServer;
using namespace std::chrono_literals;

// Runs the arms race's page, pop-ups and HUD entry against a server whose replies each test sets.
// A page test usually holds a player record, places the page, sets the ranking and record replies
// and calls Bind, which waits for both before anything is read. Helpers turn the node tree into
// short strings, so one comparison covers a whole row of items. Time moves only when a test moves
// it. It starts at 1000, inside the first window, whose fighting ends at 5000 and whose view ends
// at 6000.
constexpr int64_t kStart = 1000;

// The countdown component sits on the same node as the text it writes, so it needs no reference of
// its own.
Json TimeText(const std::string& name) { return Node(name, {Text(), Component("ShowTimeText", Json::object())}); }

// A leaderboard row at `at` (its path from the template root).
Json Card(const std::string& name, const std::string& at) {
    // References are resolved from the template root. With `at` as "Self" the rank is "Self/Rank",
    // but a card inside the list needs the list's name in front as well.
    return Sized(
        Node(name,
             Json::array({Component("LeaderBoardItemCardView", {{"RankText", Ref(at + "/Rank#engine::Text")},
                                                                {"NameText", Ref(at + "/Name#engine::Text")},
                                                                {"DataText", Ref(at + "/Data#engine::Text")}})}),
             {Node("Rank", Json::array({Text()})), Node("Name", Json::array({Text()})),
              Node("Data", Json::array({Text()}))}),
        600, 100);
}

class ArmsRaceScreensTest : public fight_test::ScreenServerFixture {
protected:
    // Types and design rows go in before Connect. The texts, the tip listener and the pop-up
    // templates follow, before a test opens anything.
    void SetUp() override {
        SetUpScreens(kStart);
        // Another test in the same process may have registered the card type already.
        if (!engine::ComponentRegistry::Instance().Find("LeaderBoardItemCardView"))
            LeaderBoardItemCardView::RegisterType();
        RegisterArmsRace();
        // Cleared here and again in TearDown, so that nothing the card class keeps in statics
        // passes from one test to the next.
        RankingRewardsCardView::ResetStaticFields();
        UseCommonMask();
        data.Add("ArmsRace", arms_race_test::RaceRow("a1"));
        // "a0" has no levels and no lucky draw, for the page without a score bar and the draw
        // button that leads nowhere.
        Json bare = arms_race_test::RaceRow("a0", {});
        bare["event_draw"] = "";
        data.Add("ArmsRace", bare);
        // "w0" has levels but no window, so no time can be read from it.
        Json windowless = arms_race_test::RaceRow("w0");
        windowless["time_schedule"] = Json::array();
        data.Add("ArmsRace", windowless);
        data.AddEquipmentBasics();
        Connect();
        ListenForResponses(RegisterEventRespondRoutes);
        // The rank text wraps whatever the own rank reads as, so a player without a rank gets
        // "Rank Unranked".
        I18N::AddPlainSource(
            "arms_race_current_noun=Rank {0}\nui_not_in_ranking=Unranked\nscheduled_task_end_cd=Ends in\n"
            "gve_cd_processing=Settling\nui_armsrace_is_processing_tips=Settling now\n",
            I18N::Dictionary());
        // Collects the notice texts in order. The handler captures the fixture, so the
        // subscription is dropped first in TearDown.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // These screens only record the parameter they were opened with. The tests check that
        // parameter and the layer, not the content.
        for (const char* name : {"EventView", "EquipmentExchangeUpView", "HeroListPage"}) ui->AddScreenTemplate(name);
        PutPopups();
    }
    // Supplies the arms race's own pop-ups with their real components on small templates. The
    // paths come from UiManager, so the names must be registered before this runs.
    void PutPopups() {
        // The pop-up's name serves as node name and as component type alike.
        const auto put = [this](const std::string& name, Json fields, Json children) {
            h.Content().Put(
                *UiManager::GetPathByName(name),
                Template(Sized(Node(name, Json::array({Component(name, std::move(fields))}), std::move(children)), 1080,
                               1920)));
        };
        // The buttons stand 300 apart, so that a tap at the centre of one does not land on its
        // neighbour.
        put("ArmsRacePointGetPopupView",
            {{"DrawScoreText", Ref("Draw#engine::Text")},
             {"ExchangeScoreText", Ref("Exchange#engine::Text")},
             {"AcquireScoreText", Ref("Acquire#engine::Text")},
             {"DrawScoreButton", Ref("DrawBtn#engine::Button")},
             {"ExchangeScoreButton", Ref("ExchangeBtn#engine::Button")},
             {"AcquireScoreButton", Ref("AcquireBtn#engine::Button")}},
            {Node("Draw", Json::array({Text()})), Node("Exchange", Json::array({Text()})),
             Node("Acquire", Json::array({Text()})), ButtonNode("DrawBtn", -300, 0), ButtonNode("ExchangeBtn", 0, 0),
             ButtonNode("AcquireBtn", 300, 0)});
        put("ArmRacePopUp",
            {{"EntryEventButton", Ref("Entry#engine::Button")}, {"ShowTimeText", Ref("Time#ShowTimeText")}},
            {ButtonNode("Entry", 0, 0), TimeText("Time")});
        // Only an empty container: the ranking cards are made under it from the card template
        // below.
        put("ArmsRaceRewardPopupView", {{"RewardScrollContent", Ref("Content")}}, Json::array({Node("Content")}));
        h.Content().Put(
            RankingRewardsCardView::Path,
            Template(Node(
                "Card", Json::array({Component("RankingRewardsCardView", {{"RankTitle", Ref("Title#engine::Text")}})}),
                Json::array({Node("Title", Json::array({Text()}))}))));
    }
    // The mark left by showing the invitation is stored outside the fixture. Left in place, it
    // could keep the invitation in its cool-down in a later test.
    void TearDown() override {
        tips_.Reset();
        ForcePopupMarks::Delete("ArmRacePopupUpTimea1");
        RankingRewardsCardView::ResetStaticFields();
        ScreenServerFixture::TearDown();
    }
    // Lets the time go by in frames, so running countdowns tick and can react on the way; SetNow
    // only sets the clock.
    void Pass(int64_t seconds) { PassSecondsByFrames(seconds); }
    // Sets the player with `races` as a map from race id to record. An empty object means that the
    // player has no record yet. The nickname "me" is what the own leaderboard row shows.
    void Hold(Json races) {
        Player("\"nickname\": \"me\", \"avatar\": \"1-1-1\", \"arms_races\": " + races.dump(), kStart);
    }
    // The ranking reply with `ranked` players and the own ranking.
    void ReplyRanking(size_t ranked, int32_t ranking, int32_t score = 140) {
        // `ranking` counts from 0, and -1 means not ranked. The own score of 140 differs from the
        // 150 in the record, so a test can tell which reply a number on the page came from.
        Json list = Json::array();
        for (size_t i = 0; i < ranked; ++i)
            list.push_back({{"id", "r" + std::to_string(i)},
                            {"name", "runner" + std::to_string(i)},
                            {"level", 3},
                            {"score", "500"},
                            {"stage_id", ""},
                            {"avatar", "1-1-1"},
                            {"time", 0}});
        server.Reply("get_arms_race_ranking_info",
                     Json{{"player_rank_list", list}, {"ranking", ranking}, {"score", score}});
    }
    // The record's id need not be the race that was asked for, which the test with another race's
    // reply relies on.
    void ReplyRecord(const Json& record) { server.Reply("refresh_arms_race", Json{{"arms_race", record}}); }

    // The page under the base layer; its level items are made from the inactive "Item" under it.
    ArmsRaceMainView* PlacePage() {
        // Paths begin with "Item/" because they start at the page's root. The "Tip" node carries
        // the float target whose enabled state Items() reads.
        const Json item = Inactive(
            Sized(Node("Item",
                       Json::array({Component("ArmsRaceProcessItem", {{"NeedNumberText", Ref("Item/Need#engine::Text")},
                                                                      {"CanCollectPanel", Ref("Item/Can")},
                                                                      {"MaskPanel", Ref("Item/Mask")},
                                                                      {"Button", Ref("Item/Claim#engine::Button")}})}),
                       {Node("Need", Json::array({Text()})), Node("Can"), Node("Mask"), ButtonNode("Claim", 0, 0),
                        Node("Tip", Json::array({Component("FloatTarget", Json::object())}))}),
                  100, 100, 450, -300));
        // Keys are the component's field names. Each path must match a node built into the root
        // below, so renaming a node means changing both.
        Json fields = {{"EndTimeText", Ref("EndTime#engine::Text")},
                       {"LeftTime", Ref("Left#ShowTimeText")},
                       {"RankingList", Ref("Ranking#engine::LoopListView")},
                       {"CurrentScore", Ref("Score#engine::Text")},
                       {"CurrentScoreProcess", Ref("Bar#engine::Slider")},
                       {"SelfLeaderBoardItemCardView", Ref("Self#LeaderBoardItemCardView")},
                       {"ArmsRaceProcessItem", Ref("Item#ArmsRaceProcessItem")},
                       {"StartRewardContent", Ref("Levels")},
                       {"ShowProcessReward", Ref("Process")},
                       {"ShowRankingReward", Ref("RankingReward")},
                       {"NotInRanking", Ref("NotInRanking")},
                       {"PointNum", Ref("PointNum#engine::Text")},
                       {"CurrentRanking", Ref("CurrentRanking#engine::Text")},
                       {"NoRanking", Ref("NoRanking")},
                       {"ExpiredMask", Ref("Expired")},
                       {"DetailButton", Ref("Detail#engine::Button")},
                       {"RankingRewardBtn", Ref("Rewards#engine::Button")}};
        Json root = Sized(
            Node("Page", Json::array({Component("ArmsRaceMainView", fields)}),
                 {Node("EndTime", Json::array({Text()})), TimeText("Left"),
                  LoopList("Ranking", "Ranking", {Card("LeaderboardItemCard", "Ranking/LeaderboardItemCard")}),
                  Node("Score", Json::array({Text()})),
                  Node("Bar", Json::array({Component("engine::Slider", Json::object())})), Card("Self", "Self"), item,
                  Node("Levels"), Node("Process"), Node("RankingReward"), Node("NotInRanking"),
                  Node("PointNum", Json::array({Text()})), Node("CurrentRanking", Json::array({Text()})),
                  Node("NoRanking"), Node("Expired"), ButtonNode("Detail", 450, 300), ButtonNode("Rewards", 450, 500)}),
            1080, 1920);
        const auto parsed = engine::Template::Parse(Template(root), "Page");
        // Kept in the member, since At() looks up its paths from there.
        page = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "Page");
        // The component gets a frame to start before its model is listened to.
        h.StepFrames(1);
        auto* view = page->GetComponent<ArmsRaceMainView>();
        // Counts the model's change events, each of which stands for one redraw of the page.
        changes_ = view->ModelView().DataChangeEvent.Subscribe([this] { ++pageChanges; });
        return view;
    }
    // Binds the page as the hub does, and runs until both replies are in and drawn.
    void Bind(const std::string& id) {
        // Only answers to this call's two requests count, so a page can be bound again and again
        // in one test.
        const size_t before = server.Requests().size();
        view->SetData(id);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(network->UntilAnswered(server, before + 2));
        h.StepFrames(2);
    }
    // Null without a page as well as for an unknown path; Shown and TextOf both accept null.
    engine::Node* At(const std::string& path) const { return page ? page->Find(path) : nullptr; }
    // A node under a hidden parent counts as hidden, even if it is switched on itself.
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    // Taps the screen position instead of calling the button, so the node must really be active
    // and reachable there.
    void TapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
        h.StepFrames(2);
    }
    // The open screen of that name on its layer, or null.
    engine::Node* Open(UiLayerEnum layer, const std::string& name) {
        // A node that is still on its layer but inactive counts as closed.
        engine::Node* node = ui->Layer(layer)->Find(name);
        return Shown(node) ? node : nullptr;
    }
    // "row: name rank" of each level item: "button", "can" and "mask" where shown, "tips" while its tap tips are on.
    std::vector<std::string> Items() const {
        std::vector<std::string> rows;
        for (const auto& ref : view->Items()) {
            const ArmsRaceProcessItem* item = ref.Get();
            // Items left inactive are skipped, so going from a race with three levels to one with
            // none gives an empty list.
            if (!item || !item->GetNode()->ActiveSelf()) continue;
            engine::Node* node = item->GetNode();
            std::string row = TextOf(node->Find("Need"));
            if (Shown(node->Find("Claim"))) row += " button";
            if (Shown(node->Find("Can"))) row += " can";
            if (Shown(node->Find("Mask"))) row += " mask";
            // Read without a check for null, so an item template used with this helper needs a
            // "Tip" with a float target.
            if (node->Find("Tip")->GetComponent<FloatTarget>()->Enabled()) row += " tips";
            rows.push_back(row);
        }
        return rows;
    }

    engine::Node* page = nullptr;
    // The test itself stores what PlacePage returns here; Bind and Items need it.
    ArmsRaceMainView* view = nullptr;
    int pageChanges = 0;
    std::vector<std::string> tips;
    // The subscriptions are declared after the counter and the list they write to, so they are
    // destroyed before them.
    Event<const std::string&, bool>::Subscription tips_;
    Event<>::Subscription changes_;
};

}  // namespace

TEST_F(ArmsRaceScreensTest, ThePageAsksForTheRankingThenTheRecordAndRedrawsOnceInEitherOrder) {
    // Both passes use the same page, so the second also covers binding a page that was drawn
    // before.
    for (bool recordFirst : {false, true}) {
        SCOPED_TRACE(recordFirst ? "record first" : "ranking first");
        // Takes away the record that the first pass left, so the second has to wait for its reply
        // again.
        Hold(Json::object());
        ReplyRanking(2, 4);
        ReplyRecord(Record("a1", {{"0", 3}, {"1", 1}}));
        // The number says which request of that name is held. The server lives through both
        // passes, so the second pass makes the second one.
        server.AddFault(
            GameServer::Fault(GameServer::FaultKind::Hold, recordFirst ? 2 : 1, "get_arms_race_ranking_info"));
        server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, recordFirst ? 2 : 1, "refresh_arms_race"));
        if (!view) view = PlacePage();
        pageChanges = 0;
        const size_t before = server.Requests().size();
        // Not through Bind, which would wait for answers that are being held back.
        view->SetData("a1");
        // With both requests held at once, the second was evidently sent without waiting for the
        // first reply.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 2; }, 10s));
        const std::vector<std::string> names = Names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before), names.end()),
                  (std::vector<std::string>{"get_arms_race_ranking_info", "refresh_arms_race"}));
        EXPECT_FALSE(Shown(At("Expired")));
        // The argument turns the order round: false releases the ranking first, as it was asked,
        // and true releases the record first.
        server.ReleaseHeld(recordFirst);
        ASSERT_TRUE(network->UntilAnswered(server, before + 2));
        h.StepFrames(3);
        EXPECT_EQ(pageChanges, 1) << "one redraw once both replies are in";

        EXPECT_EQ(TextOf(At("EndTime")), "Ends in");
        // While the race runs, the countdown goes to the end of the fighting, 4000 seconds away,
        // not to the end of the view.
        EXPECT_EQ(At("Left")->GetComponent<ShowTimeText>()->Seconds(), 5000 - kStart);
        EXPECT_EQ(TextOf(At("Score")), "150");
        // 150 points fill the first level and half of the second: 1.5 of 3 levels.
        EXPECT_FLOAT_EQ(At("Bar")->GetComponent<engine::Slider>()->Value(), 0.5f);
        engine::Node* content = At("Ranking/Content");
        ASSERT_NE(content, nullptr);
        std::vector<std::string> rows;
        // Rows are named by their index. Inactive children of the content are not rows on display.
        for (engine::Node* row : content->Children())
            if (row->ActiveInHierarchy()) rows.push_back(row->Name() + " " + TextOf(row->Find("Name")));
        EXPECT_EQ(rows, (std::vector<std::string>{"0 runner0", "1 runner1"}));
        EXPECT_FALSE(Shown(At("NoRanking")));
        EXPECT_EQ(TextOf(At("Self/Name")), "me");
        EXPECT_EQ(TextOf(At("Self/Rank")), "5") << "the own rank is the ranking + 1";
        EXPECT_EQ(TextOf(At("CurrentRanking")), "Rank 5");
        EXPECT_EQ(TextOf(At("PointNum")), "150");
        // Level 0 is collected and masked, level 1 can be claimed, and level 2 has no entry in the
        // record and so counts as not reached. The tap tips are on wherever there is nothing to
        // claim.
        EXPECT_EQ(Items(), (std::vector<std::string>{"100 mask tips", "200 button can", "400 tips"}));
        EXPECT_TRUE(Shown(At("Process")) && Shown(At("NotInRanking")));
        EXPECT_FALSE(Shown(At("RankingReward")));
    }
}

TEST_F(ArmsRaceScreensTest, AReplyOfAnotherRaceDoesNotDrawAPageWhoseRecordIsMissing) {
    Hold(Json::object());
    view = PlacePage();
    // Both requests are still answered here; it is only the record that belongs to another race.
    ReplyRanking(0, -1);
    ReplyRecord(Record("b2", Json::object()));
    Bind("a1");
    // A record is stored under the id it carries, not under the race that was asked for.
    EXPECT_FALSE(user->ArmsRaceDataDic->contains("a1"));
    EXPECT_FALSE(view->ModelView().DataReady()) << "no record of its own race yet";
    EXPECT_EQ(TextOf(At("Score")), "") << "nothing drawn";

    // Its own record arrives with the next pair of replies.
    ReplyRecord(Record("a1", Json::object(), 40));
    // Binding to the same id asks for both replies again, and this time the page can draw.
    Bind("a1");
    EXPECT_EQ(TextOf(At("Score")), "40");
}

TEST_F(ArmsRaceScreensTest, TheRankingRewardPanelFollowsTheLevelsAndTheOwnRank) {
    struct Case {
        const char* race;
        Json states;
        int32_t ranking;
        size_t ranked;
        bool rankingPanel;
        const char* current;
        // "<medal>" stands for a rank text that is hidden, as it is for the first place.
        const char* ownRank;
    };
    // The ranking reward panel appears when every level is collected. In the first case the last
    // level is ended, not collected, so the level panel stays. The third race has no levels at
    // all, which counts as all collected.
    const std::vector<Case> cases{
        {"a1", {{"0", 3}, {"1", 3}, {"2", 2}}, 0, 1, false, "Rank 1", "<medal>"},
        {"a1", {{"0", 3}, {"1", 3}, {"2", 3}}, -1, 0, true, "Rank Unranked", "Unranked"},
        {"a0", Json::object(), 6, 3, true, "Rank 7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race + std::string(" ") + c.states.dump());
        Hold(Json{{c.race, Record(c.race, c.states)}});
        if (!view) view = PlacePage();
        // A value that no case would give, so a bar that the page leaves alone can be told from
        // one that it sets.
        At("Bar")->GetComponent<engine::Slider>()->SetValue(0.25f);
        ReplyRanking(c.ranked, c.ranking);
        ReplyRecord(Record(c.race, c.states));
        Bind(c.race);
        EXPECT_EQ(Shown(At("RankingReward")), c.rankingPanel);
        EXPECT_EQ(Shown(At("Process")), !c.rankingPanel);
        EXPECT_EQ(Shown(At("NotInRanking")), !c.rankingPanel);
        EXPECT_EQ(TextOf(At("CurrentRanking")), c.current);
        EXPECT_EQ(Shown(At("Self/Rank")) ? TextOf(At("Self/Rank")) : "<medal>", c.ownRank);
        EXPECT_EQ(Shown(At("NoRanking")), c.ranked == 0);
        // This case runs after the races with levels, so the empty list also shows that their
        // items were put away.
        if (std::string(c.race) == "a0") {
            EXPECT_FLOAT_EQ(At("Bar")->GetComponent<engine::Slider>()->Value(), 0.25f) << "no levels: the bar stays";
            EXPECT_TRUE(Items().empty());
        }
    }
}

TEST_F(ArmsRaceScreensTest, ClaimingTheLastLevelSwapsThePanelsWithoutANewReply) {
    // Only the last level is left to claim, so this one claim completes the set.
    Hold(Json{{"a1", Record("a1", {{"0", 3}, {"1", 3}, {"2", 1}})}});
    view = PlacePage();
    ReplyRanking(1, 2);
    ReplyRecord(Record("a1", {{"0", 3}, {"1", 3}, {"2", 1}}));
    Bind("a1");
    ASSERT_EQ(Items(), (std::vector<std::string>{"100 mask tips", "200 mask tips", "400 button can"}));

    // The answer brings the yield but no level states, so the client itself has to mark the level
    // as collected.
    server.Reply("claim_arms_race_rewards", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 4]]])")},
                                                 {"heroes", nullptr},
                                                 {"troops", nullptr},
                                                 {"equipments", nullptr}});
    // Held back so that the mask can be seen while the claim is under way.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "claim_arms_race_rewards"));
    const size_t before = server.Requests().size();
    TapNode(view->Items()[2].Get()->GetNode()->Find("Claim"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, 10s));
    EXPECT_TRUE(mask->ActiveSelf()) << "the claim waits under the mask";
    // The whole text is compared, the order of the fields included. The time is the server clock,
    // and the index counts from 0, so 2 is the level at 400 points.
    EXPECT_EQ(server.Requests().back().parameters.dump(), R"({"time":1000,"player_id":"p1","base_id":"a1","index":2})");
    server.ReleaseHeld();
    ASSERT_TRUE(network->UntilAnswered(server, before + 1));
    h.StepFrames(3);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(Items(), (std::vector<std::string>{"100 mask tips", "200 mask tips", "400 mask tips"}));
    EXPECT_TRUE(Shown(At("RankingReward")));
    EXPECT_FALSE(Shown(At("Process")));
    EXPECT_EQ(Names().size(), before + 1) << "no new refresh was asked for";

    // An item that only shows its level claims nothing.
    view->Items()[2].Get()->CanNotCollect = true;
    // Puts the level back to claimable by hand, so that only the flag set above can stop the
    // claim.
    user->ArmsRaceDataDic->get("a1")->MultiRewardsDic->insert_or_assign("2", ScheduledTaskStatus::Accepted);
    // The record was changed directly, so the item is told to redraw from it.
    view->Items()[2].Get()->Refresh();
    TapNode(view->Items()[2].Get()->GetNode()->Find("Claim"));
    h.StepFrames(3);
    EXPECT_EQ(Names().size(), before + 1);
    EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(ArmsRaceScreensTest, TheCountdownRunsThroughTheRaceAndTheSettlingToTheExpiredMask) {
    Hold(Json{{"a1", Record("a1", Json::object())}});
    // Two seconds before the fighting ends at 5000.
    SetNow(4998);
    view = PlacePage();
    ReplyRanking(0, -1);
    ReplyRecord(Record("a1", Json::object()));
    Bind("a1");
    EXPECT_EQ(TextOf(At("EndTime")), "Ends in");
    TapNode(At("Rewards"));
    ASSERT_NE(Open(UiLayerEnum::Popup, "ArmsRaceRewardPopupView"), nullptr);
    // Closed before the next tap, so that the page's own button is the one that gets it.
    ui->Manager().CloseUi("ArmsRaceRewardPopupView");
    h.StepFrames(2);
    TapNode(At("Detail"));
    ASSERT_NE(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr) << "open while racing";
    ui->Manager().CloseUi("ArmsRacePointGetPopupView");
    h.StepFrames(2);

    // 4998 + 3 = 5001, just past the end of the fighting. The page switches to settling without a
    // new reply.
    Pass(3);
    EXPECT_EQ(TextOf(At("EndTime")), "Settling");
    // The countdown now goes to the end of the view: 999 seconds.
    EXPECT_EQ(At("Left")->GetComponent<ShowTimeText>()->Seconds(), 6000 - 5001);
    EXPECT_FALSE(Shown(At("Expired")));
    TapNode(At("Detail"));
    EXPECT_EQ(tips, std::vector<std::string>{"Settling now"});
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr) << "nothing opens while settling";

    // 5001 + 1000 = 6001, past the end of the view window.
    Pass(1000);
    EXPECT_TRUE(Shown(At("Expired")));

    // Between the windows, every time comes from the first window: over already, so expired at once.
    SetNow(6500);
    // The clock has only been set, so the page is bound again to read the time anew.
    Bind("a1");
    EXPECT_EQ(TextOf(At("EndTime")), "Settling");
    EXPECT_TRUE(Shown(At("Expired")));

    // A race without any window has no time to show: expired.
    Hold(Json{{"w0", Record("w0", Json::object())}});
    ReplyRecord(Record("w0", Json::object()));
    Bind("w0");
    // The record is there, so the page does draw; the expired mask is due to the missing window,
    // not to missing data.
    EXPECT_TRUE(view->ModelView().DataReady());
    EXPECT_TRUE(Shown(At("Expired")));
}

TEST_F(ArmsRaceScreensTest, ThePointSourcesLeadToTheDrawTheExchangeAndTheEquipmentTab) {
    Hold(Json{{"a1", Record("a1", Json::object())}});
    // Opens the pop-up afresh for every button, since following one closes it. The id travels as a
    // std::string, as a std::any gives its value back only under the exact type.
    const auto popup = [&](const std::string& id) {
        ui->Manager().ShowUi("ArmsRacePointGetPopupView", std::any(id));
        h.StepFrames(3);
        return Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView");
    };
    // Gives null when the hub has no screen or its last parameter is of another type, so the
    // asserts below can report it.
    const auto eventView = [&]() -> const EventViewIps* {
        testsupport::TestScreen* hub = ui->Screen("EventView");
        const auto* ips = hub ? std::any_cast<std::shared_ptr<EventViewIps>>(&hub->LastParam) : nullptr;
        return ips ? ips->get() : nullptr;
    };
    // The hub is open from the start, so the acquire button has something to close.
    ui->Open("EventView");
    engine::Node* shown = popup("a1");
    ASSERT_NE(shown, nullptr);
    // The record holds 10.7, 20.2 and 30.9. The fractions are cut off, not rounded, or the first
    // would read 11.
    EXPECT_EQ(
        TextOf(shown->Find("Draw")) + " " + TextOf(shown->Find("Exchange")) + " " + TextOf(shown->Find("Acquire")),
        "10 20 30");

    TapNode(shown->Find("DrawBtn"));
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr);
    ASSERT_NE(eventView(), nullptr);
    EXPECT_EQ(eventView()->EventType, EventType::EventDraw);
    // The id comes from the race's event_draw, not from the race itself.
    EXPECT_EQ(eventView()->Id, "draw7");

    TapNode(popup("a1")->Find("ExchangeBtn"));
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr);
    EXPECT_NE(Open(UiLayerEnum::Normal, "EquipmentExchangeUpView"), nullptr);

    TapNode(popup("a1")->Find("AcquireBtn"));
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr);
    EXPECT_EQ(Open(UiLayerEnum::Normal, "EventView"), nullptr) << "the hub closes too";
    ASSERT_NE(Open(UiLayerEnum::Normal, "HeroListPage"), nullptr);
    const auto* tab = std::any_cast<HeroListPageType>(&ui->Screen("HeroListPage")->LastParam);
    ASSERT_NE(tab, nullptr);
    // The hero list opens on its equipment tab because of the parameter passed to it.
    EXPECT_EQ(*tab, HeroListPageType::Equipment);

    // A race without a lucky draw: the draw button does nothing and the pop-up stays.
    shown = popup("a0");
    // "a0" has an empty event_draw.
    TapNode(shown->Find("DrawBtn"));
    EXPECT_NE(Open(UiLayerEnum::Popup, "ArmsRacePointGetPopupView"), nullptr);
}

TEST_F(ArmsRaceScreensTest, TheRankingRewardsPopupListsOneCardPerBand) {
    Hold(Json::object());
    ui->Manager().ShowUi("ArmsRaceRewardPopupView", std::any(std::string("a1")));
    h.StepFrames(4);
    engine::Node* shown = Open(UiLayerEnum::Popup, "ArmsRaceRewardPopupView");
    ASSERT_NE(shown, nullptr);
    size_t cards = 0;
    // Adds 1 for each active child, so inactive ones do not count as cards.
    for (engine::Node* child : shown->Find("Content")->Children()) cards += child->ActiveSelf();
    // One card for each of the three ranking rows of the design row.
    EXPECT_EQ(cards, 3u);
}

TEST_F(ArmsRaceScreensTest, TheInvitationMarksItsShowingLeadsToTheRacesTabAndClosesWithTheWindow) {
    Hold(Json{{"a1", Record("a1", Json::object())}});
    SetNow(1200);
    // The pop-up info is created by the name of its kind, with the race's id as its argument.
    const std::shared_ptr<AbstractPopInfo> info = ForcePopupKinds::Create("ArmRacePopInfo", std::string("a1"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Order(), 0);
    EXPECT_EQ(info->ForcedPopupType(), GdsEnumForcedPopupType::GveStart);
    EXPECT_EQ(info->PopScene(), SceneEnum::City);
    engine::Node* opened = nullptr;
    // The opened node comes back through the callback, so it is read only after some frames.
    info->DoPop([&](engine::Node* node) { opened = node; });
    h.StepFrames(3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, Open(UiLayerEnum::Popup, "ArmRacePopUp"));
    // The mark's key ends in the race id, so each race has its own cool-down. Its text is the time
    // of showing.
    EXPECT_EQ(ForcePopupMarks::GetText("ArmRacePopupUpTimea1"), "1200");
    // The invitation counts down to the end of the view, 4800 seconds away, and not to the end of
    // the fighting.
    EXPECT_EQ(opened->Find("Time")->GetComponent<ShowTimeText>()->Seconds(), 6000 - 1200);

    TapNode(opened->Find("Entry"));
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmRacePopUp"), nullptr);
    const auto* ips = std::any_cast<std::shared_ptr<EventViewIps>>(&ui->Screen("EventView")->LastParam);
    ASSERT_TRUE(ips && *ips);
    EXPECT_EQ((*ips)->EventType, EventType::ArmsRace);
    EXPECT_EQ((*ips)->Id, "a1");

    // The forced pop-up rule queues it again only once the cool-down from the stored time has passed.
    auto* manager = h.Engine().ActiveScene()->CreateRoot("ForcePopup")->AddComponent<ForcePopUpManager>();
    h.StepFrames(1);
    // Sets the clock, runs only the arms race rule and returns how many pop-ups of its kind are
    // queued. The queue is not emptied between calls, so the case that expects none has to come
    // first.
    const auto queued = [&](int64_t now) {
        SetNow(now);
        for (const auto& rule : ForcePopUpManager::Rules())
            if (std::string(rule.name) == "DetectArmsRacePopup") (manager->*rule.run)();
        return manager->Queued(GdsEnumForcedPopupType::GveStart).size();
    };
    // The cool-down is the row's popup_cd of 600 seconds, counted from the mark at 1200: at 1799
    // it still holds, at 1801 it is over.
    EXPECT_EQ(queued(1200 + 599), 0u) << "within the cool-down";
    EXPECT_EQ(queued(1200 + 601), 1u) << "past it";

    // Shown again near the window's end, it closes itself when the window ends.
    SetNow(5998);
    ui->Manager().ShowUi("ArmRacePopUp", std::any(std::string("a1")));
    h.StepFrames(3);
    // Showing the pop-up writes the mark again, over the 1200 of the first time.
    EXPECT_EQ(ForcePopupMarks::GetText("ArmRacePopupUpTimea1"), "5998");
    ASSERT_NE(Open(UiLayerEnum::Popup, "ArmRacePopUp"), nullptr);
    // 5998 + 3 = 6001, past the end of the view at 6000.
    Pass(3);
    EXPECT_EQ(Open(UiLayerEnum::Popup, "ArmRacePopUp"), nullptr);
}

TEST_F(ArmsRaceScreensTest, TheHudEntryFollowsAPushAtOnceAndAnOpenPageOnlyAtItsNextRefresh) {
    Hold(Json{{"a1", Record("a1", {{"0", 1}, {"1", 0}})}});
    view = PlacePage();
    ReplyRanking(0, -1);
    ReplyRecord(Record("a1", {{"0", 1}, {"1", 0}}));
    Bind("a1");
    ASSERT_EQ(Items(), (std::vector<std::string>{"100 button can", "200 tips", "400 tips"}));

    engine::Node* strip = ui->Layer(UiLayerEnum::Base)->CreateChild("Strip");
    // Switched off before the component is added, so the strip does not run by itself. It is here
    // only because the entry's SetData needs one.
    strip->SetActive(false);
    auto* hud = strip->AddComponent<EventEntryHudView>();
    // The empty path in "#engine::Button" means the entry's own root node. The time node starts
    // hidden, and the entry has to show it.
    const Json entry =
        Sized(Node("Entry",
                   {Image(), Button(),
                    Component("EventArmRaceHudEnter", {{"EnterButton", Ref("#engine::Button")},
                                                       {"ShowTimeText", Ref("TimeNode/Time#ShowTimeText")},
                                                       {"ShowTimeNode", Ref("TimeNode")},
                                                       {"redPoint", Ref("Red#RedPointButton")}})},
                   {Inactive(Node("TimeNode", Json::array(), Json::array({TimeText("Time")}))),
                    Node("Red", Json::array({Component("RedPointButton", {{"RedPoint", Ref("Red/Dot")}})}),
                         Json::array({Node("Dot")}))}),
              100, 100, -450, 800);
    engine::Node* node = h.Engine().Instantiate(*engine::Template::Parse(Template(entry), "Entry"),
                                                ui->Layer(UiLayerEnum::Base), "Entry");
    auto* enter = node->GetComponent<EventArmRaceHudEnter>();
    enter->SetId(EventType::ArmsRace, "a1");
    enter->SetData("a1", *hud);
    h.StepFrames(1);
    auto* red = node->Find("Red")->GetComponent<RedPointButton>();
    // Level 0 can be claimed; level 1, in state 0, is not counted.
    EXPECT_EQ(red->Number, 1);
    EXPECT_TRUE(Shown(node->Find("TimeNode")));
    EXPECT_EQ(node->Find("TimeNode/Time")->GetComponent<ShowTimeText>()->Seconds(), 6000 - kStart);

    engine::Node* listener = h.Engine().ActiveScene()->CreateRoot("Listener");
    // The node is off while the component is added and given its connection, so that it starts up
    // with the field already set.
    listener->SetActive(false);
    listener->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
    listener->SetActive(true);
    bool pushed = false;
    // The subscription lasts as long as `heard`, so it must stay in scope until the push has come
    // in.
    auto heard = ViewRespondListener::PushArmsRaceSuccessSuccessEvent.Subscribe([&] { pushed = true; });
    // The states are keyed by race and then by level: level 0 is now collected, and levels 1 and 2
    // can be claimed.
    server.Push("push_arms_race_state", Json::parse(R"({"reward_state": {"a1": {"0": 3, "1": 1, "2": 1}}})"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return pushed; }, 10s));
    h.StepFrames(2);
    EXPECT_EQ(red->Number, 2) << "the entry follows at once";
    // The push has already changed the states, yet the page keeps its old items until it is bound
    // again.
    EXPECT_EQ(Items(), (std::vector<std::string>{"100 button can", "200 tips", "400 tips"})) << "the page waits";

    // The refresh answers with the same states as the push, so the page catches up with the entry.
    ReplyRecord(Record("a1", {{"0", 3}, {"1", 1}, {"2", 1}}));
    Bind("a1");
    EXPECT_EQ(Items(), (std::vector<std::string>{"100 mask tips", "200 button can", "400 button can"}));

    TapNode(node);
    ASSERT_NE(Open(UiLayerEnum::Normal, "EventView"), nullptr);
    const auto* ips = std::any_cast<std::shared_ptr<EventViewIps>>(&ui->Screen("EventView")->LastParam);
    ASSERT_TRUE(ips && *ips);
    EXPECT_EQ((*ips)->EventType, EventType::ArmsRace);
    // The entry leads to the hub with its own event type and race.
    EXPECT_EQ((*ips)->Id, "a1");
}

TEST_F(ArmsRaceScreensTest, TheSampleTemplatesDrawThePageAndTheirPopupsOpen) {
    Hold(Json{{"a1", Record("a1", {{"0", 3}, {"1", 1}})}});
    const auto sample = [](const std::string& address) {
        return testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json");
    };
    const auto parsed = engine::Template::Parse(sample("ArmsRace/Prefabs/ArmsRacePage"), "ArmsRacePage");
    // Sets the page and the view without PlacePage. That is enough for At, Bind and Items, but
    // page changes are not counted here.
    page = h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Base), "ArmsRacePage");
    h.StepFrames(1);
    view = page->GetComponent<ArmsRaceMainView>();
    ASSERT_NE(view, nullptr);
    ReplyRanking(2, 0);
    ReplyRecord(Record("a1", {{"0", 3}, {"1", 1}}));
    Bind("a1");
    EXPECT_EQ(TextOf(At("Score")), "150");
    // In the sample this text lies inside the ranking reward panel, which is hidden while levels
    // remain. TextOf reads it all the same.
    EXPECT_EQ(TextOf(At("RankingReward/CurrentRanking")), "Rank 1");
    size_t rows = 0, items = 0;
    for (engine::Node* row : At("Ranking/Content")->Children()) rows += row->ActiveInHierarchy();
    for (const auto& item : view->Items()) items += item.Get() && item.Get()->GetNode()->ActiveSelf();
    EXPECT_EQ(rows, 2u);
    EXPECT_EQ(items, 3u);
    EXPECT_TRUE(Shown(At("Process")));

    // Replaces the small card template from SetUp; the loop does the same for each pop-up's
    // template.
    h.Content().Put(RankingRewardsCardView::Path, sample(RankingRewardsCardView::Path));
    for (const char* name : {"ArmsRacePointGetPopupView", "ArmsRaceRewardPopupView", "ArmRacePopUp"}) {
        SCOPED_TRACE(name);
        const std::string address = *UiManager::GetPathByName(name);
        h.Content().Put(address, sample(address));
        ui->Manager().ShowUi(name, std::any(std::string("a1")));
        h.StepFrames(3);
        engine::Node* shown = Open(UiLayerEnum::Popup, name);
        ASSERT_NE(shown, nullptr);
        // Only a pop-up with a scroll area gets its cards counted; the others go straight on to
        // the close button.
        if (engine::Node* bands = shown->Find("Scroll/Content")) {
            size_t cards = 0;
            for (engine::Node* child : bands->Children()) cards += child->ActiveSelf();
            EXPECT_EQ(cards, 3u);
        }
        TapNode(shown->Find("Close"));
        EXPECT_EQ(Open(UiLayerEnum::Popup, name), nullptr) << "its close button closes it";
    }

    const auto entry = engine::Template::Parse(sample("ArmsRace/Prefabs/ArmsRaceEntry"), "ArmsRaceEntry");
    engine::Node* node = h.Engine().Instantiate(*entry, ui->Layer(UiLayerEnum::Base), "ArmsRaceEntry");
    engine::Node* strip = ui->Layer(UiLayerEnum::Base)->CreateChild("Strip");
    strip->SetActive(false);
    // The race id passed here is enough for the entry to find its record and its window.
    node->GetComponent<EventArmRaceHudEnter>()->SetData("a1", *strip->AddComponent<EventEntryHudView>());
    h.StepFrames(1);
    // Level 1 is the only one that can be claimed; level 0 is already collected.
    EXPECT_EQ(node->Find("Red")->GetComponent<RedPointButton>()->Number, 1);
    EXPECT_TRUE(Shown(node->Find("TimeNode")));
}
