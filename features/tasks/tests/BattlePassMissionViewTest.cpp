// The battle pass's mission pages on the engine harness against the loopback game server: the chain and daily
// cards (which mission of a chain shows, its buttons, bar and points), the level bar of both pages, the
// no-collect mask over the mission phase, the claims of both card kinds and the page refresh on their replies,
// the renewed daily map, the go-to order, and the ended page's countdown and button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/tasks/BattlePassMissionView.h"
#include "features/welfare/battlepass/tests/BattlePassScreenFixture.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/records/TaskRecords.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/MissionItemType.h"
#include "ui/params/WharfViewIps.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using namespace battle_pass_test;
using Names = std::vector<std::string>;

// The x offset is what keeps buttons apart: at 60 wide, Go at 120 and Collect at 200 leave a gap
// of 20, so a tap on one cannot land on the other.
Json Button(const std::string& name, float x) {
    Json node = Sized(Node(name, {Typed("engine::Image"), Typed("engine::Button")}), 60, 60);
    node["rect"]["anchoredPosition"] = {x, 0};
    return node;
}

// A card template of the type, 500 by 100; its buttons stand apart.
Json Card(const std::string& name, const std::string& type) {
    // References are written from the root of the page, not from the card, so each path needs the
    // card's name in front: "Chain/Go#engine::Button" for the chain card. The
    // AsynchronousLoadSpriteComponent's own Image field follows the same rule.
    const std::string p = name + "/";
    Json fields = {{"NameText", Ref(p + "Name#engine::Text")},
                   {"ProgressSlider", Ref(p + "Bar#engine::Slider")},
                   {"ProgressText", Ref(p + "Progress#engine::Text")},
                   {"DescText", Ref(p + "Desc#engine::Text")},
                   {"PointText", Ref(p + "Points#engine::Text")},
                   {"GoToButton", Ref(p + "Go#engine::Button")},
                   {"CollectButton", Ref(p + "Collect#engine::Button")},
                   {"HaveCollectNode", Ref(p + "Done")},
                   {"Icon", Ref(p + "Icon#AsynchronousLoadSpriteComponent")},
                   {"PointIcon", Ref(p + "PointIcon#engine::Image")}};
    Json card = Sized(Node(name, {{{"type", type}, {"fields", fields}}},
                           {Text("Name"), Node("Bar", Json::array({Typed("engine::Slider")})), Text("Progress"),
                            Text("Desc"), Text("Points"), Button("Go", 120), Button("Collect", 200), Node("Done"),
                            Node("Icon", {Typed("engine::Image"),
                                          {{"type", "AsynchronousLoadSpriteComponent"},
                                           {"fields", {{"Image", Ref(p + "Icon#engine::Image")}}}}}),
                            Node("PointIcon", Json::array({Typed("engine::Image")}))}),
                      500, 100);
    // The template stays inactive; it is there for the page to copy, not to be seen or tapped
    // itself.
    card["active"] = false;
    return card;
}

std::string MissionPageTemplate() {
    Json fields = {{"LevelText", Ref("Level#engine::Text")},
                   {"PointSlider", Ref("Bar#engine::Slider")},
                   {"PointText", Ref("Points#engine::Text")},
                   {"TaskItemTemplate", Ref("Chain#BattlePassTaskItem")},
                   {"TaskItemParent", Ref("Chains")},
                   {"DailyTaskItemTemplate", Ref("Daily#BattlePassDailyTaskItem")},
                   {"DailyTaskItemParent", Ref("Dailies")},
                   {"DailyTimeText", Ref("DailyTime#ShowTimeText")},
                   {"SeasonTimeText", Ref("SeasonTime#ShowTimeText")},
                   {"InfoButton", Ref("Info#engine::Button")},
                   {"NoCollectMask", Ref("Mask")}};
    // The two lists are 500 wide and their positions lie 560 apart, so 60 units separate them and
    // the buttons of a chain card cannot cover those of a daily card. The card templates are
    // siblings of the lists, not children, so a list's child 0 is a card the page made.
    Json chains = Sized(Node("Chains", Json::array({Typed("engine::VerticalLayoutGroup")})), 500, 400);
    chains["rect"]["anchoredPosition"] = {-280, 0};
    Json dailies = Sized(Node("Dailies", Json::array({Typed("engine::VerticalLayoutGroup")})), 500, 400);
    dailies["rect"]["anchoredPosition"] = {280, 0};
    Json info = Button("Info", 0);
    // This replaces the whole position given by Button and lifts Info away from the two lists,
    // which are 400 high.
    info["rect"]["anchoredPosition"] = {0, 400};
    return Template(Screen("MissionPage", "BattlePassMissionView", fields,
                           {Text("Level"), Node("Bar", Json::array({Typed("engine::Slider")})), Text("Points"),
                            Card("Chain", "BattlePassTaskItem"), chains, Card("Daily", "BattlePassDailyTaskItem"),
                            dailies, Countdown("DailyTime"), Countdown("SeasonTime"), info, Node("Mask")}));
}

// The ended page shares LevelText, PointSlider and PointText with the mission page, which lets the
// same Bar helper read both. It has no cards.
std::string EndedPageTemplate() {
    Json fields = {{"LevelText", Ref("Level#engine::Text")},
                   {"PointSlider", Ref("Bar#engine::Slider")},
                   {"PointText", Ref("Points#engine::Text")},
                   {"EndTimeText", Ref("EndTime#ShowTimeText")},
                   {"GoButton", Ref("Go#engine::Button")}};
    return Template(Screen("EndedPage", "BattlePassMissionEndedView", fields,
                           {Text("Level"), Node("Bar", Json::array({Typed("engine::Slider")})), Text("Points"),
                            Countdown("EndTime"), Button("Go", 0)}));
}

// A plain mission: its target, its points in passes ("s1" and another) and an optional jump.
Json SubTask(const std::string& id, int32_t target, Json points, Json view = Json::array()) {
    // The id also serves as the name and as the tail of the display and icon keys: a3 gives
    // "name_a3", which the language text turns into "Third", and "Icons/a3". The plain points
    // member stays 0, so a card showing 7 must have read bp_points.
    return Json{{"id", id},
                {"name", id},
                {"points", 0},
                {"order", 0},
                {"action_times", target},
                {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                {"view", std::move(view)},
                {"display_name", "name_" + id},
                {"task_icon", "Icons/" + id},
                {"bp_points", std::move(points)}};
}

// The other pass comes first in the list, so code that took the first entry instead of matching
// "s1" would show 9. A negative s1 leaves that entry out altogether, which is how b2 comes to have
// no points for this pass.
Json Points(int32_t s1, int32_t other = 9) {
    Json points = Json::array({Json{{"ref_bp", "other"}, {"points", other}}});
    if (s1 >= 0) points.push_back(Json{{"ref_bp", "s1"}, {"points", s1}});
    return points;
}

// The go-to tests hear this jump through JumpTargets::AllianceButtonClick. Missions built with the
// default empty view have nowhere to go and show no Go button.
const Json AllianceJump = Json::parse(R"(["View", {"other_view": "AllianceView", "view_data": ""}])");

// Season "s1" of three levels needing 100, 0 and 50 points, with three chains (a1 to a3, b1 and b2, and an empty
// one) and the daily missions d1 and d2.
class BattlePassMissionViewTest : public BattlePassScreenFixture {
protected:
    // The base fixture must be set up first, since h, ui, data, server and network come from it.
    // The tables are loaded before the player is made, and the refresh reply is in place before a
    // test opens a page.
    void SetUp() override {
        BattlePassScreenFixture::SetUp();
        RegisterPassRespondRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // The claim test reads this node's active flag to see whether input is blocked while a
        // claim is out. The fixture's scene must hold a node named CommonMask beside the Base
        // layer.
        engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        // The ended page opens this screen when its countdown runs out, so it needs a template to
        // be built from.
        ui->AddScreenTemplate("MissionTabView");
        // Texts exist for the missions that a card shows in these tests. a1, a2 and b1 stay behind
        // a later mission of their chain, so they have none, and the same holds for their icons
        // below.
        testsupport::LoadLanguage({"barrack_troop_max_level_info=max level\nname_a3=Third\n"
                                   "newbie_task_desc_a3=Clear a stage\nnewbie_task_desc_b2=Win once\n"
                                   "newbie_task_desc_d1=Log in\nnewbie_task_desc_d2=Fight\nnewbie_task_desc_d3=Summon\n"});
        // Each entry is the points needed to leave that level, so a record can stand at level 0, 1
        // or 2 with a requirement, and at level 3 with none left.
        Json row = SeasonRow({Level{100}, Level{0}, Level{50}});
        // A chain's position here is the outer key of battle_pass_task_status, and a mission's
        // position in its chain is the inner key: "0" then "2" is a3.
        row["bp_mission"] = Json::parse(R"([["a1", "a2", "a3"], ["b1", "b2"], []])");
        data.Add("BattlePass", row);
        data.Add("ScheduledSubTask", SubTask("a1", 3, Points(5)));
        data.Add("ScheduledSubTask", SubTask("a2", 3, Points(5)));
        data.Add("ScheduledSubTask", SubTask("a3", 3, Points(7), AllianceJump));
        data.Add("ScheduledSubTask", SubTask("b1", 1, Points(5)));
        data.Add("ScheduledSubTask", SubTask("b2", 0, Points(-1)));
        data.Add("ScheduledSubTask", SubTask("d1", 4, Points(3)));
        data.Add("ScheduledSubTask", SubTask("d2", 2, Points(3), AllianceJump));
        // d3 is in the table but not in the player's first daily map, so it gets no card until the
        // renewal test serves a map that names it.
        data.Add("ScheduledSubTask", SubTask("d3", 0, Points(4)));
        data.Load();
        for (const char* icon : {"Icons/a3", "Icons/b2", "Icons/d1", "Icons/d2", "Icons/d3"})
            h.Content().Put(icon, "sprite");
        // Status 3 is collected, 2 is claimable and 1 is still running. Chain 1 has no progress
        // entry, so b2 counts from 0. The renewal at 1100 lies 100 seconds past the clock, far
        // enough that the daily countdown does not end unless a test moves it closer.
        UsePlayer(R"("battle_pass_task_status": {"0": {"0": 3, "1": 3, "2": 1}, "1": {"0": 3, "1": 3}},
            "task_progress": {"0": {"a3": 2}}, "daily_task_status": {"d1": 2, "d2": 1},
            "daily_task_progress": {"d1": 4, "d2": 1}, "next_refresh_time": 1100)");
        // The handler holds its own copy of servedSeason, yet must see every later Set, because
        // ServeTheRecord changes the record long after this line. The reply is built when a
        // request arrives.
        server.Reply("refresh_battle_pass_task", [served = servedSeason](const testsupport::GameServer::Request&) {
            return Json{{"battle_pass", served.Get()}};
        });
    }
    // The clock, the cards' events, the jump targets, the GoNow instance and the routes are static
    // and would outlive the test. The jump target set by the go-to test also captures a local
    // vector by reference, so it must be dropped before another test can call it.
    void TearDown() override {
        Foundation::Utility::SetClock(nullptr);
        BattlePassTaskItem::ResetStaticFields();
        BattlePassDailyTaskItem::ResetStaticFields();
        JumpTargets::Clear();
        GoNow::_instance = engine::Ref<GoNow>();
        RespondRoutes::Clear();
        BattlePassScreenFixture::TearDown();
    }
    // The player with the season record of level 0 at 40 points and the members given, at the clock 1000.
    void UsePlayer(const std::string& members, int32_t level = 0) {
        // The members are pasted as text after a comma and before the closing braces, so they must
        // be at least one JSON member with no comma at the end. The clock at 1000 falls between
        // start_time 500 and end_time 3000, which puts the pass in its mission phase.
        Player(R"("battle_pass": {"s1": {"id": "s1", "battle_pass_level": )" + std::to_string(level) +
               R"(, "battle_pass_point": 40, "start_time": 500, "end_time": 3000, "view_end_time": 5000, )" +
               members + "}}");
        ServeTheRecord();
    }
    // The refreshes' record: the renewed one the test sets, else the player's own as it stands when a page opens
    // and after each answer is applied. The server's thread reads this copy, not the live record.
    void ServeTheRecord() {
        servedSeason.Set(refreshed.is_null() ? Json(BattlePassServerFixture::Season()) : refreshed);
    }
    template <class V>
    V* Page(const std::string& json, const std::string& name) {
        // The page asks for a refresh as it opens, so the copy must be current before SetData
        // runs. Otherwise the reply could put an older record back over changes the test just made
        // to the live one.
        ServeTheRecord();
        templates_.push_back(engine::Template::Parse(json, name));
        engine::Node* node = ViewHelper::InstantiateTemplate(*templates_.back(), ui->Layer(UiLayerEnum::Normal));
        auto* page = node->GetComponent<V>();
        // Settle carries the page through its opening request and the reply, so the caller gets a
        // page that has already been refreshed once.
        page->SetData("s1");
        Settle();
        return page;
    }
    BattlePassMissionView* MissionPage() { return Page<BattlePassMissionView>(MissionPageTemplate(), "MissionPage"); }
    BattlePassMissionEndedView* EndedPage() {
        return Page<BattlePassMissionEndedView>(EndedPageTemplate(), "EndedPage");
    }

    // Works for both card types because they use the same member names. Collect is tested before
    // Go, so a card showing both would read "collect", and a card with neither reads "-". The
    // collected mark is added separately, as in "-+done".
    template <class Item>
    static std::string Describe(Item* card) {
        auto shown = [](const auto& ref) { return ref.Get() && ref.Get()->GetNode()->ActiveSelf(); };
        std::string state = shown(card->CollectButton) ? "collect" : shown(card->GoToButton) ? "go" : "-";
        if (card->HaveCollectNode.Get()->ActiveSelf()) state += "+done";
        return card->ModelView().MissionDesc + " " + card->ProgressText.Get()->text + " " +
               card->PointText.Get()->text + " " + state;
    }
    // The chain cards, then the daily cards, as "desc progress points state".
    static Names Cards(BattlePassMissionView* page) {
        // Hidden cards are skipped, so a card that the page keeps but switches off does not count
        // as shown.
        Names out;
        for (const auto& card : page->TaskItems)
            if (card.Get() && card.Get()->GetNode()->ActiveSelf()) out.push_back(Describe(card.Get()));
        for (const auto& card : page->DailyTaskItems)
            if (card.Get() && card.Get()->GetNode()->ActiveSelf()) out.push_back(Describe(card.Get()));
        return out;
    }
    static std::string Bar(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::Text>& label) {
        // The slider holds a fraction, and the cast cuts it to a whole percent: 40 of 50 points is
        // 0.8 and reads "80% 40/50".
        return std::to_string(static_cast<int>(bar.Get()->Value() * 100)) + "% " + label.Get()->text;
    }
    // The index is the card's place in the list, not the mission's place in its chain: "Chains" 0
    // is whichever mission chain 0 shows now, and "Dailies" 1 is d2. The new name stays on the
    // card, and the path is taken after the renaming so that it holds it.
    std::string CardButton(engine::Node* page, const std::string& list, size_t index, const std::string& button) {
        engine::Node* card = page->Find(list)->Child(static_cast<int32_t>(index));
        // Cards share their template's name; the tap's path names this one.
        card->SetName(list + std::to_string(index));
        return card->Find(button)->Path();
    }

    // Seconds on the countdowns' clock and the server clock together, one a frame, answering what is sent.
    void Tick(int seconds) {
        // The manual clock is made on the first call and starts from the server time of that
        // moment, in milliseconds: 1000 becomes 1000000. Later calls go on from where it stands.
        if (!clock) {
            clock = std::make_shared<engine::ManualClock>();
            clock->SetUnixMillis(UserDataUpdateManager::Time * 1000);
            Foundation::Utility::SetClock(clock);
        }
        for (int i = 0; i < seconds; ++i) {
            // Both clocks move before the frame runs, so a countdown and a check against server
            // time agree within it. Waiting for the answers and copying the record each second
            // means that a request in the next second is served the state as it then is.
            clock->SetUnixMillis(clock->UnixMillis() + 1000);
            ++UserDataUpdateManager::Time;
            h.Step();
            network->UntilAnswered(server, server.Requests().size());
            ServeTheRecord();
        }
        Settle();
    }
    // Zero seconds installs the manual clock without moving time. Call it before opening a page
    // whose countdown the test will drive, so that the countdown starts on that clock.
    void StartClock() { Tick(0); }
    void Settle() {
        // The first frames let the last action send its requests, the wait brings in their
        // answers, and the last frames apply them. The record is copied at the end because it is
        // not up to date before that. Do not call this while a reply is held: the wait covers
        // every request received.
        h.StepFrames(3);
        network->UntilAnswered(server, server.Requests().size());
        h.StepFrames(2);
        ServeTheRecord();
    }

    std::shared_ptr<engine::ManualClock> clock;
    // Null means that the server echoes the player's own record; a test that sets it makes every
    // later refresh return that record instead.
    Json refreshed;
    // Held by pointer so that a template keeps its address when the vector grows, as it does when
    // one test opens several pages.
    std::vector<std::unique_ptr<engine::Template>> templates_;
};

TEST_F(BattlePassMissionViewTest, EachChainShowsItsFirstMissionNotCollectedAndEachDailyMissionItsStatus) {
    BattlePassMissionView* page = MissionPage();
    EXPECT_EQ(Cards(page), (Names{
                               // Chain 0: a1 and a2 Collected, so a3 shows; its jump gives a go-to button, its
                               // points are this pass's 7, not the other pass's 9 listed first.
                               "Clear a stage 2/3 7 go",
                               // Chain 1: all Collected: its last mission with the mark and no button; a target
                               // of 0 shows over 1, and no entry for this pass gives 0 points.
                               "Win once 0/1 0 -+done",
                               // The empty chain has no card. d1 is claimable, d2 runs with a jump.
                               "Log in 4/4 3 collect",
                               "Fight 1/2 3 go",
                           }));
    // The name comes from the display_name key, a different text from the description that Cards
    // compares.
    EXPECT_EQ(page->TaskItems[0].Get()->NameText.Get()->text, "Third");
    // The comparison is exact, so the fraction must come from a float division; dividing 2 by 3 as
    // integers would give 0.
    EXPECT_EQ(page->TaskItems[0].Get()->ProgressSlider.Get()->Value(), 2.0f / 3.0f);
}

TEST_F(BattlePassMissionViewTest, BothPagesShowTheLevelBarFullForAZeroRequirementAndAtTheLastLevel) {
    struct Case {
        int32_t level;
        const char* bar;
    };
    // The points stay at 40 while the level changes. Level 1 needs 0 points, so the bar is set
    // full rather than divided by zero, and the label still reads 40/0. Level 3 is past the last
    // entry, so there is no requirement to show and the label is the language's text.
    for (const Case& c : {Case{0, "40% 40/100"}, Case{1, "100% 40/0"}, Case{2, "80% 40/50"},
                          Case{3, "100% max level"}}) {
        SCOPED_TRACE(c.level);
        // No task members are given, because this test looks at the level bar alone.
        UsePlayer(R"("next_refresh_time": 1100)", c.level);
        BattlePassMissionView* mission = MissionPage();
        EXPECT_EQ(mission->LevelText.Get()->text, std::to_string(c.level));
        EXPECT_EQ(Bar(mission->PointSlider, mission->PointText), c.bar);
        BattlePassMissionEndedView* ended = EndedPage();
        EXPECT_EQ(ended->LevelText.Get()->text, std::to_string(c.level));
        EXPECT_EQ(Bar(ended->PointSlider, ended->PointText), c.bar);
    }
}

TEST_F(BattlePassMissionViewTest, TheNoCollectMaskCoversTheCardsOutsideTheMissionPhase) {
    struct Case {
        int64_t now;
        bool masked;
    };
    // Both ends are outside the phase: the cards are open from 501 to 2999 and masked at exactly
    // 500 and 3000.
    for (const Case& c : {Case{500, true}, Case{501, false}, Case{2999, false}, Case{3000, true}}) {
        SCOPED_TRACE(c.now);
        // The page opens at 1000, inside the phase, and the time changes afterwards, so the mask
        // must follow from RefreshTask. The time is put back at the end of the loop for the next
        // page.
        BattlePassMissionView* page = MissionPage();
        UserDataUpdateManager::Time = c.now;
        page->RefreshTask();
        Settle();
        EXPECT_EQ(page->NoCollectMask.Get()->ActiveSelf(), c.masked);
        UserDataUpdateManager::Time = 1000;
    }
}

TEST_F(BattlePassMissionViewTest, TheClaimsSendTheirIndexesBehindTheMaskAndTheReplyRefreshesThePage) {
    BattlePassMissionView* page = MissionPage();
    server.Reply("claim_battle_pass_task_reward", [](const testsupport::GameServer::Request& request) {
        // Type 0 is a daily claim and type 1 a chain claim. The chain's reply leaves d1 at status
        // 2, so its Collect button is still there for the second tap.
        const bool daily = request.parameters.at("task_type") == 0;
        // The progress maps come back empty, so every card counts from 0 after a claim, even a
        // collected one such as "0/4".
        return Json{{"current_battle_pass_level", 1},
                    {"current_battle_pass_point", 10},
                    {"battle_pass_task_status", Json::parse(R"({"0": {"0": 3, "1": 3, "2": 3}, "1": {"0": 3, "1": 3}})")},
                    {"task_progress", Json::object()},
                    {"daily_task_progress", Json::object()},
                    {"daily_task_status", daily ? Json::parse(R"({"d1": 3, "d2": 1})")
                                                : Json::parse(R"({"d1": 2, "d2": 1})")},
                    {"gained_battle_pass_point", 7}};
    });
    // Holding the first claim gives the test a moment in which the request is out and unanswered,
    // when the mask must be up. The second claim is answered at once.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_battle_pass_task_reward"});
    const size_t before = server.Requests().size();
    engine::Node* root = page->GetNode();
    // The chain card a3 is made claimable first.
    user->BattlePassDataDic->get("s1")->BattlePassTaskStatus->get("0")->insert_or_assign("2",
                                                                                          BattlePassTaskStatus::Accepted);
    // The change above touches the record alone; the card shows its Collect button after this
    // redraw, and the tap needs that button.
    page->RefreshTask();
    Settle();
    h.Tap(CardButton(root, "Chains", 0, "Collect"));
    ASSERT_TRUE(h.RunUntil([&] { return server.HeldCount() == 1; }, 60));
    EXPECT_TRUE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf()) << "the mask while it is out";
    // The release must come before Settle, which waits for an answer to every request received.
    server.ReleaseHeld();
    Settle();
    h.Tap(CardButton(root, "Dailies", 0, "Collect"));
    Settle();

    std::vector<std::string> claims;
    for (const auto& r : server.Requests())
        if (r.name == "claim_battle_pass_task_reward") {
            // A copy that is not const, so that a missing parameter reads as null in the string
            // and shows up in the comparison.
            Json p = r.parameters;
            claims.push_back(p["battle_pass_id"].dump() + " " + p["task_index"].dump() + " " +
                             p["task_collection_index"].dump() + " " + p["task_id"].dump() + " " +
                             p["task_type"].dump());
        }
    EXPECT_GT(server.Requests().size(), before);
    // The chain claim names its mission by position, index 2 in chain 0, and leaves the id empty.
    // The daily claim does the reverse: both indexes are 0 and the id is "d1". The quotes come
    // from dump.
    EXPECT_EQ(claims, (Names{R"("s1" 2 0 "" 1)", R"("s1" 0 0 "d1" 0)"}));
    EXPECT_FALSE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf()) << "hidden by the reply";
    // Chain 0 now all Collected; d1 Collected.
    EXPECT_EQ(Cards(page), (Names{"Clear a stage 0/3 7 -+done", "Win once 0/1 0 -+done",
                                  "Log in 0/4 3 -+done", "Fight 0/2 3 go"}));
    EXPECT_EQ(page->LevelText.Get()->text, "1");
}

TEST_F(BattlePassMissionViewTest, ARenewedDailyMapReplacesTheDailyCardsAfterTheRefreshReply) {
    BattlePassMissionView* page = MissionPage();
    // Starting from the player's own record keeps the chains and the level as they were, so any
    // difference on the page comes from the daily map.
    refreshed = Json(BattlePassServerFixture::Season());
    refreshed["daily_task_status"] = Json::parse(R"({"d3": 1})");
    refreshed["daily_task_progress"] = Json::parse(R"({"d3": 0})");
    // The new record must be with the server before the page asks, or the request could be
    // answered with the old one.
    ServeTheRecord();
    page->RefreshBattlePassMission();
    Settle();
    // d1 and d2 are gone because the new map does not name them. d3 is running and has no jump, so
    // it has no button, and its target of 0 shows over 1.
    EXPECT_EQ(Cards(page), (Names{"Clear a stage 2/3 7 go", "Win once 0/1 0 -+done",
                                  "Summon 0/1 4 -"}));
}

TEST_F(BattlePassMissionViewTest, TheDailyCountdownAsksAgainAtItsEndAndAnEndedCountdownDoesNot) {
    // Three seconds after the clock's 1000. It is set on the live record before the page opens, so
    // the copy served to the page carries it too.
    user->BattlePassDataDic->get("s1")->NextDailyTaskRefreshTime = 1003;
    StartClock();
    MissionPage();
    auto refreshes = [this] {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.name == "refresh_battle_pass_task";
        return n;
    };
    EXPECT_EQ(refreshes(), 1u) << "the page's own";
    // This reaches 1002, one second short of the renewal.
    Tick(2);
    EXPECT_EQ(refreshes(), 1u);
    // The server keeps the renewal time, which has now passed: the page asks once, not again on each reply.
    Tick(6);
    EXPECT_EQ(refreshes(), 2u);
}

TEST_F(BattlePassMissionViewTest, TheGoToButtonsCloseTheScreensBeforeTheJump) {
    BattlePassMissionView* page = MissionPage();
    h.Engine().ActiveScene()->CreateRoot("GoNow")->AddComponent<GoNow>();
    std::vector<std::string> heard;
    // A chain card raises two events and a daily card one. All of them write to the same list as
    // the jump, so the list records their order as well as their number.
    auto a = BattlePassTaskItem::CloseMissionView.Subscribe([&] { heard.push_back("chain: mission screen"); });
    auto b = BattlePassTaskItem::CloseWharfView.Subscribe([&] { heard.push_back("chain: welfare hub"); });
    auto c = BattlePassDailyTaskItem::CloseMissionView.Subscribe([&] { heard.push_back("daily: screens"); });
    JumpTargets::AllianceButtonClick = [&] { heard.push_back("jump"); };
    h.Tap(CardButton(page->GetNode(), "Chains", 0, "Go"));
    h.StepFrames(3);
    // d2 is the daily mission with a jump; d1, at index 0, is claimable and shows Collect instead.
    h.Tap(CardButton(page->GetNode(), "Dailies", 1, "Go"));
    h.StepFrames(3);
    EXPECT_EQ(heard, (Names{"chain: mission screen", "chain: welfare hub", "jump", "daily: screens", "jump"}));
}

TEST_F(BattlePassMissionViewTest, TheEndedPageOpensTheMissionScreenAtItsEndAndTheWelfareHubOnItsButton) {
    // Four seconds after the clock's 1000, which leaves time to test the button before the
    // countdown ends.
    user->BattlePassDataDic->get("s1")->ViewEndTime = 1004;
    StartClock();
    BattlePassMissionEndedView* page = EndedPage();
    h.Tap(page->GoButton.Get()->GetNode()->Path());
    // RunUntil gives up after its limit and its result is not used here, so the assertion after it
    // is what reports a hub that did not open.
    h.RunUntil([&] { return IsOpen("WharfView"); }, 30);
    ASSERT_TRUE(IsOpen("WharfView"));
    const auto ips = UiViewParam::ParamAs<WharfViewIps>(ui->Screen("WharfView")->LastParam);
    ASSERT_NE(ips, nullptr);
    EXPECT_EQ(ips->WharfItemType, WharfItemType::BattlePass);
    EXPECT_EQ(ips->ViewId, "s1");

    // At 1003 the mission screen must still be closed; the next second reaches 1004 and opens it.
    Tick(3);
    EXPECT_FALSE(IsOpen("MissionTabView"));
    Tick(1);
    h.RunUntil([&] { return IsOpen("MissionTabView"); }, 30);
    ASSERT_TRUE(IsOpen("MissionTabView"));
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // parameter fails the assertion below. The screen must have been opened with a MissionItemType
    // itself, not with a number.
    const auto* kind = std::any_cast<MissionItemType>(&ui->Screen("MissionTabView")->LastParam);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(*kind, MissionItemType::ActivityTask);
}

}  // namespace

namespace {

// The sample content's two pages bind the fields they name and show the season as the client opens them.
TEST_F(BattlePassMissionViewTest, TheSamplePagesBindTheirFieldsAndShowTheSeason) {
    const std::string at = "content/sample/catalogue/Mission/Templates/";
    BattlePassMissionView* mission =
        Page<BattlePassMissionView>(testsupport::ReadTestFile(at + "BattlePassMission.json"), "BattlePassMission");
    // The same cards as on the page built in code, so the sample's card templates must bind the
    // same fields and both lists must be filled.
    EXPECT_EQ(Cards(mission), (Names{"Clear a stage 2/3 7 go", "Win once 0/1 0 -+done", "Log in 4/4 3 collect",
                                     "Fight 1/2 3 go"}));
    EXPECT_EQ(Bar(mission->PointSlider, mission->PointText), "40% 40/100");
    EXPECT_FALSE(mission->NoCollectMask.Get()->ActiveSelf());
    // No other check here reads these two fields, so an unbound reference would otherwise go
    // unnoticed. The ended page's button and countdown are checked below for the same reason.
    ASSERT_NE(mission->InfoButton.Get(), nullptr);
    ASSERT_NE(mission->DailyTimeText.Get(), nullptr);
    BattlePassMissionEndedView* ended = Page<BattlePassMissionEndedView>(
        testsupport::ReadTestFile(at + "BattlePassMissionEnded.json"), "BattlePassMissionEnded");
    EXPECT_EQ(Bar(ended->PointSlider, ended->PointText), "40% 40/100");
    EXPECT_NE(ended->GoButton.Get(), nullptr);
    EXPECT_NE(ended->EndTimeText.Get(), nullptr);
}

}  // namespace
