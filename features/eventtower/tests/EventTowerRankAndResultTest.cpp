// The event tower's ranking pop-up and fight result screen on the engine harness against the loopback game
// server: the waiting state until the leaderboard reply, the rows, the own rank and the reward bands, the two
// panels with the delayed fade of the reward panel; the result screen behind the mask until the fight-end
// reply, win and loss, the way back to the tower and the replay of the fight with its reopening.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/scene/BattleSceneView.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/eventtower/EventTowerFightEndCommand.h"
#include "features/eventtower/EventTowerRankViews.h"
#include "features/eventtower/EventTowerResultView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/CommonData.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/SceneController.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LoopbackTraffic.h"
#include "testsupport/TestData.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/params/PlayerInfoPopupViewParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/RankingRewardsCardView.h"

namespace {

using namespace event_tower_test;

// Each name does three jobs: it is the root node's name in the template, the key the template's
// content path is looked up by, and the name given to ShowUi. All three must agree or the screen
// will not open.
constexpr const char* kRank = "EventTowerRankPopup";
constexpr const char* kResult = "EventTowerResultView";

// The references hold the bare node name with no parent path, so a toggle built here has to be a
// direct child of the screen's root. The two toggles are 100 wide and sit at x -200 and 200, so a
// tap lands on only one of them.
Json Toggle(const std::string& name, float x) {
    return Sized(Node(name, {Image(), Button(),
                             Component("QelToggleButton", {{"Btn", Ref(name + "#engine::Button")},
                                                           {"Bg", Ref(name + "#engine::Image")}})}),
                 100, 60, x, 900);
}

// The references run from the pop-up's root, not from the row, so the row only resolves when it is
// nested under RankPanel/List with this exact node name. Plain and Top are the two alternatives
// for the rank: a number or an image.
Json RankRow() {
    const std::string at = "RankPanel/List/EventTowerRankItem/";
    Json fields = {{"NameText", Ref(at + "Name#engine::Text")},
                   {"ScoreText", Ref(at + "Score#engine::Text")},
                   {"RankText", Ref(at + "Plain/Text#engine::Text")},
                   {"PlainRankNode", Ref(at + "Plain")},
                   {"TopRankImage", Ref(at + "Top#AsynchronousLoadSpriteComponent")},
                   {"FloorText", Ref(at + "Floor#engine::Text")},
                   {"PlayerButton", Ref(at + "Player#engine::Button")}};
    return Sized(Node("EventTowerRankItem", Json::array({Component("EventTowerRankItem", fields)}),
                      {Node("Name", Json::array({Text()})), Node("Score", Json::array({Text()})),
                       Node("Plain", Json::array(), Json::array({Node("Text", Json::array({Text()}))})),
                       Node("Top", {Image(false), Component("AsynchronousLoadSpriteComponent",
                                                            {{"Image", Ref(at + "Top#engine::Image")}})}),
                       Node("Floor", Json::array({Text()})), ButtonNode("Player", 200, 0)}),
                 600, 100);
}

// Paths in the field table and node names in the tree below have to be changed together. Both
// panels carry a CanvasGroup because the tests read a panel's visibility from its alpha and
// raycast flags, not from whether its node is active.
std::string RankTemplate() {
    Json fields = {{"WaitingIcon", Ref("Waiting")},
                   {"MyScoreText", Ref("MyScore#engine::Text")},
                   {"MyRankText", Ref("MyRank#engine::Text")},
                   {"RankToggle", Ref("RankToggle#QelToggleButton")},
                   {"RewardToggle", Ref("RewardToggle#QelToggleButton")},
                   {"RankList", Ref("RankPanel/List#engine::LoopListView")},
                   {"RankPanel", Ref("RankPanel#engine::CanvasGroup")},
                   {"RewardPanel", Ref("RewardPanel#engine::CanvasGroup")},
                   {"RewardContent", Ref("RewardPanel/Content")},
                   {"RewardCardTemplate", Ref("RewardPanel/Card#RankingRewardsCardView")}};
    // The card starts inactive because it is only the pattern for the band cards. That is why the
    // tests count a card only when its node is active.
    Json card = Inactive(Node(
        "Card",
        Json::array({Component("RankingRewardsCardView", {{"RankTitle", Ref("RewardPanel/Card/Title#engine::Text")}})}),
        Json::array({Node("Title", Json::array({Text()}))})));
    return Template(
        Node(kRank, Json::array({Component("EventTowerRankPopupView", fields)}),
             {Node("Waiting"), Node("MyScore", Json::array({Text()})), Node("MyRank", Json::array({Text()})),
              Toggle("RankToggle", -200), Toggle("RewardToggle", 200),
              Node("RankPanel", {{{"type", "engine::CanvasGroup"}}},
                   Json::array({LoopList("List", "RankPanel/List", {RankRow()})})),
              Node("RewardPanel", {{{"type", "engine::CanvasGroup"}}}, {Node("Content"), card})}));
}

// Win and loss nodes are all present side by side, so which of them is shown after a reply is the
// view's doing and not the template's.
std::string ResultTemplate() {
    Json fields = {{"ScoreRoot", Ref("Scores")},
                   {"WinBg", Ref("WinBg")},
                   {"LoseBg", Ref("LoseBg")},
                   {"WinAnim", Ref("WinAnim")},
                   {"LoseAnim", Ref("LoseAnim")},
                   {"EnemyScoreText", Ref("Scores/Enemy#engine::Text")},
                   {"HealthScoreText", Ref("Scores/Health#engine::Text")},
                   {"TimeScoreText", Ref("Scores/Time#engine::Text")},
                   {"MatchScoreText", Ref("Scores/Match#engine::Text")},
                   {"TotalScoreText", Ref("Scores/Total#engine::Text")},
                   {"ReplayButton", Ref("Replay#engine::Button")},
                   {"NextButton", Ref("Next#engine::Button")}};
    // The root gets a full 1080 by 1920 area, with the two buttons 400 apart, so that a tap on one
    // cannot reach the other.
    return Template(Sized(Node(kResult, Json::array({Component("EventTowerResultView", fields)}),
                               {Node("Scores", Json::array(),
                                     {Node("Enemy", Json::array({Text()})), Node("Health", Json::array({Text()})),
                                      Node("Time", Json::array({Text()})), Node("Match", Json::array({Text()})),
                                      Node("Total", Json::array({Text()}))}),
                                Node("WinBg"), Node("LoseBg"), Node("WinAnim"), Node("LoseAnim"),
                                ButtonNode("Replay", -200, -300), ButtonNode("Next", 200, -300)}),
                          1080, 1920));
}

// The beginning is exclusive and the end inclusive: Band(1, 10) covers ranks 2 to 10 and is titled
// "2-10". The rewards stay empty because the tests look only at the number and titles of the
// cards.
Json Band(int begin, int end) { return {{"ranking_begin", begin}, {"ranking_end", end}, {"rewards", Json::array()}}; }

// Tower "t1" with the reward bands (0, 1], (1, 10] and (10, 30]; the player holds it.
class EventTowerRankAndResultTest : public EventTowerScreenFixture {
protected:
    // Adds the towers, sprites, templates and texts first and connects afterwards, so everything a
    // screen looks up is in place before a test can open one.
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        DataLogManagerTestAccess::Reset();
        data.Add("EventTower", Json{{"id", "t1"},
                                    {"name", "t1"},
                                    {"schedule", Json::array()},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array({Band(0, 1), Band(1, 10), Band(10, 30)})}});
        // A second tower with no bands lets the same pop-up be opened for the case where no reward
        // card may appear.
        data.Add("EventTower", Json{{"id", "bare"},
                                    {"name", "bare"},
                                    {"schedule", Json::array()},
                                    {"progress_chest", Json::array()},
                                    {"rank_rewards", Json::array()}});
        // Rank images are looked up by path plus place, 1 to 3, such as
        // "Alliance/Sprites/AllianceRanking1". There is none for place 4, since rows from there on
        // show a number.
        for (int n = 1; n <= 3; ++n) h.Content().Put(EventTowerRankItem::RankIconPath + std::to_string(n), "sprite");
        // What a replay's reading of the battle just fought looks up: the equipment settings.
        data.Add("EquipmentSetting", testsupport::EquipmentSettingRow(5));
        h.Content().Put(RegisteredViewPath(kRank), RankTemplate());
        h.Content().Put(RegisteredViewPath(kResult), ResultTemplate());
        ui->AddScreenTemplate("EventTowerView");
        ui->AddScreenTemplate("PlayerInfoPopupView");
        testsupport::LoadLanguage(
            {"ui_trial_tower_floor=Floor {0}\nce_ranking_rewards_title={0}-{1}\n"
             "ce_ranking_rewards_title_single=Rank {0}"});
        Connect();
        Hold(true);
        // In the game, where the back key reaches the screens.
        AnyDataChangeListener::EnterGameBefore = true;
    }
    // The events, the ready flag and the kept settlement are static and outlive the fixture. A
    // handler left subscribed could write to locals of a finished test, and a flag left true would
    // let the next replay skip its wait.
    void TearDown() override {
        AnyDataChangeListener::EnterGameBefore = false;
        BattleSceneView::ReplayBattleEvent.Clear();
        BattleSceneView::BattleReplayResourceReady = false;
        GateView::BattleResetEvent.Clear();
        EventTowerFightEndCommand::ResetStaticFields();
        DataLogManagerTestAccess::Reset();
        EventTowerScreenFixture::TearDown();
    }
    // The settlement of the last fight lives in a static field, so it is dropped with the rest of
    // the state. Otherwise an old fight's scores would pass for the reply to a new one.
    void ResetAll() override {
        FightServerFixture::ResetAll();
        EventTowerFightEndCommand::ResetStaticFields();
    }
    // The player holding both towers, with the event tower battle log switch "31" on or off.
    void Hold(bool logSwitch) {
        // Both towers are held under their base ids, so a test can open either without another
        // call.
        Player(R"("event_towers": {"t1": {"base_id": "t1"}, "bare": {"base_id": "bare"}})", Now);
        // The whole table is replaced, so "31" is the only entry in it. Calling Hold again with
        // the other value therefore flips the switch without leaving anything behind.
        user->FunctionStarted = Dict<bool>{{"31", logSwitch}};
    }
    // An empty path gives the pop-up's root. The pop-up is looked for in the Popup layer, whereas
    // the result screen below is looked for in the Normal layer.
    engine::Node* Rank(const std::string& path = "") { return Under(UiLayerEnum::Popup, kRank, path); }
    engine::CanvasGroup* Panel(const std::string& name) { return Rank(name)->GetComponent<engine::CanvasGroup>(); }
    // ShowRank picks the panel the pop-up starts on: true for the ranking, false for the rewards.
    // The reply has to be queued before this call, because opening the pop-up is what sends the
    // request.
    void OpenRank(const std::string& tower, bool showRank) {
        auto ips = std::make_shared<EventTowerRankPopupViewIps>();
        ips->EventTowerId = tower;
        ips->ShowRank = showRank;
        ui->Manager().ShowUi(kRank, ips);
        h.StepFrames(3);
    }
    // Name and id are tied together, so "p3" becomes "Np3" and a test can tell which row a tap
    // came from. The stage id "7" is what the row shows as "Floor 7".
    static Json Row(const std::string& id, int score) {
        return {{"id", id}, {"name", "N" + id}, {"level", 3}, {"avatar", ""}, {"score", score}, {"stage_id", "7"}};
    }
    // Scores fall by one per row, so row i is expected to read 100 - i, for example 97 for index
    // 3. myRank is the server's value counting from 0, and the own score is 77 in each reply.
    void ReplyRanks(int myRank, int count) {
        Json rows = Json::array();
        for (int i = 0; i < count; ++i) rows.push_back(Row("p" + std::to_string(i), 100 - i));
        server.Reply("get_event_tower_rank_list", Json{{"my_rank", myRank}, {"my_score", 77}, {"rank_list", rows}});
    }
    // Rows are found by their index written as a string, counting from 0. The result is null when
    // no row with that index is shown, which the tests use to prove where the list ends.
    engine::Node* RankRowAt(int i) { return ShownRow(Rank("RankPanel/List/Content"), std::to_string(i)); }

    engine::Node* Result(const std::string& path = "") { return Under(UiLayerEnum::Normal, kResult, path); }
    // The event tower fight end of the player's battle, answered with the four scores.
    void EndFight(bool won) {
        // The reply is queued before the command runs. It carries only the four part scores 1, 2,
        // 3 and 4, so a total of 10 on the screen must have been added up on the client. The yield
        // is JSON inside a string and holds a single reward.
        server.Reply("event_tower_fight_end", Json{{"yield_result", R"([["u", ["p-gem", 3]]])"},
                                                   {"is_win", won},
                                                   {"event_tower", {{"base_id", "t1"}, {"win_level", 2}}},
                                                   {"event_tower_es", 1},
                                                   {"event_tower_hs", 2},
                                                   {"event_tower_ts", 3},
                                                   {"event_tower_ms", 4}});
        // The command is created by its hook name through the catalogue, not as a concrete type,
        // so its registration is tested too. The call returns before the reply is in: callers wait
        // with UntilAnswered or hold the reply back on purpose.
        auto end = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
            BattleFeatureHooks::EventTowerFightEndName, Now, user, Log(FightType::EventTower, won, "t1"));
        ASSERT_TRUE(end);
        end->Execute();
    }
    // The order of the names fixes the order of the expected values: enemy, health, time, match,
    // then the total. A finished win therefore reads 1, 2, 3, 4, 10.
    std::vector<std::string> Scores() {
        std::vector<std::string> texts;
        for (const char* name : {"Enemy", "Health", "Time", "Match", "Total"})
            texts.push_back(TextOf(Result(std::string("Scores/") + name)));
        return texts;
    }
    // Picks the log items of type 23 out of the current block and returns only their content. The
    // type is accepted both as a number and as a string, so the check does not depend on how it
    // was written.
    std::vector<Json> ReplayEntries() {
        std::vector<Json> entries;
        for (const Json& item : DataLogManagerTestAccess::CurrentBlockItems())
            if (item.at("tp").dump() == "23" || item.at("tp").dump() == "\"23\"") entries.push_back(item.at("c"));
        return entries;
    }
};

}  // namespace

TEST_F(EventTowerRankAndResultTest, TheRankingWaitsForTheReplyThenShowsRowsOwnRankAndBands) {
    // The fault holds back the first request of this name, so the waiting state can be looked at
    // for as long as needed. It must be set before the pop-up opens and sends that request.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_event_tower_rank_list"});
    ReplyRanks(2, 5);
    OpenRank("t1", true);
    // Only once the server is holding the request is it certain that it was sent and that no reply
    // can have arrived, which the checks below rely on.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "get_event_tower_rank_list");
    EXPECT_EQ(Keys(request.parameters), (std::vector<std::string>{"time", "player_id", "base_id"}));
    EXPECT_EQ(request.parameters["base_id"], "t1");
    h.StepFrames(3);
    EXPECT_TRUE(Shown(Rank("Waiting")));
    // Neither panel may be visible or take input while waiting, even though one of them has
    // already been chosen by the opening parameter.
    for (const char* panel : {"RankPanel", "RewardPanel"}) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(Panel(panel)->alpha, 0.0f);
        EXPECT_FALSE(Panel(panel)->interactable);
        EXPECT_FALSE(Panel(panel)->blocksRaycasts);
    }
    EXPECT_EQ(TextOf(Rank("MyRank")), "") << "nothing but the waiting icon before the reply";

    server.ReleaseHeld();
    auto* view = Rank()->GetComponent<EventTowerRankPopupView>();
    // The flag is set when the reply has been handled. The frames stepped after it give the view
    // time to build its rows and cards.
    ASSERT_TRUE(h.RunUntilExternal([&] { return view->ModelView().CommandCallBack; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(Rank("Waiting")));
    EXPECT_EQ(TextOf(Rank("MyScore")), "77");
    EXPECT_EQ(TextOf(Rank("MyRank")), "3") << "the server's rank counts from 0";
    EXPECT_EQ(Panel("RankPanel")->alpha, 1.0f);
    EXPECT_TRUE(Panel("RankPanel")->blocksRaycasts);
    EXPECT_EQ(Panel("RewardPanel")->alpha, 0.0f);
    EXPECT_TRUE(Rank("RankToggle")->GetComponent<QelToggleButton>()->Selected());
    EXPECT_FALSE(Rank("RewardToggle")->GetComponent<QelToggleButton>()->Selected());

    // Rows: the top three by image, the others by number.
    struct RowCase {
        int index;
        bool plain;
        const char* rank;
        const char* image;
    };
    // The cases sit on both sides of the boundary: index 2 is third place and still has an image,
    // while index 3 is fourth place and reads "4". Image and number must never show together.
    for (const RowCase& c : {RowCase{0, false, "", "Alliance/Sprites/AllianceRanking1"},
                             RowCase{2, false, "", "Alliance/Sprites/AllianceRanking3"}, RowCase{3, true, "4", ""},
                             RowCase{4, true, "5", ""}}) {
        SCOPED_TRACE(c.index);
        engine::Node* row = RankRowAt(c.index);
        ASSERT_TRUE(row);
        EXPECT_EQ(Shown(row->Find("Plain")), c.plain);
        EXPECT_EQ(Shown(row->Find("Top")), !c.plain);
        if (c.plain)
            EXPECT_EQ(TextOf(row->Find("Plain/Text")), c.rank);
        else
            EXPECT_EQ(row->Find("Top")->GetComponent<AsynchronousLoadSpriteComponent>()->ShownPath().value_or(""),
                      c.image);
        EXPECT_EQ(TextOf(row->Find("Floor")), "Floor 7");
        EXPECT_EQ(TextOf(row->Find("Score")), std::to_string(100 - c.index));
    }
    // Five rows were sent, so indices 0 to 4 exist and 5 must not.
    EXPECT_FALSE(RankRowAt(5));

    // A row's player button opens the player's pop-up with the tower's team.
    sounds.clear();
    // Index 3 is the player "p3", so the id and name below prove that the button belongs to its
    // own row and not to the first one or to the holder of the pop-up.
    TapNode(RankRowAt(3)->Find("Player"));
    h.StepFrames(3);
    testsupport::TestScreen* info = ui->Screen("PlayerInfoPopupView");
    ASSERT_TRUE(info);
    auto param = UiViewParam::ParamAs<PlayerInfoPopupViewParam>(info->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->PlayerId, "p3");
    EXPECT_EQ(param->PlayerName, "Np3");
    EXPECT_EQ(param->ArenaId, "");
    EXPECT_EQ(param->SpecialTeamType, GdsEnumSpecialTeamType::EventTower);
    EXPECT_EQ(param->SpecialTeamId, "t1");
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
    ui->Manager().CloseUi("PlayerInfoPopupView");
    h.StepFrames(2);

    // One card per band, in design order.
    std::vector<std::string> titles;
    for (const auto& card : view->RewardCards())
        if (card && card->GetNode()->ActiveSelf()) titles.push_back(TextOf(card->RankTitle->GetNode()));
    // A band of one place gets the single title, and (1, 10] starts one above its lower bound. The
    // last band names only its lower bound, so its end of 30 does not appear.
    EXPECT_EQ(titles, (std::vector<std::string>{"Rank 1", "2-10", "Rank > 10"}));
}

TEST_F(EventTowerRankAndResultTest, TheOwnRankReadsADashWithoutARankAndATowerWithoutBandsShowsNoCards) {
    struct Case {
        const char* tower;
        int serverRank;
        const char* shown;
        size_t cards;
    };
    // A rank of -1 means no rank and gives the dash, while 0 is a real first place and must read
    // "1". The bare tower still shows the own rank, 9 as "10", though it has no cards.
    for (const Case& c : {Case{"t1", -1, "-", 3}, Case{"t1", 0, "1", 3}, Case{"bare", 9, "10", 0}}) {
        SCOPED_TRACE(std::string(c.tower) + " " + std::to_string(c.serverRank));
        ReplyRanks(c.serverRank, 0);
        // Requests add up over the loop, so the wait is for one more than were there before this
        // opening. A fixed number would already be met by the earlier rounds.
        const size_t before = server.Requests().size();
        OpenRank(c.tower, false);
        UntilAnswered(before + 1);
        h.StepFrames(2);
        auto* view = Rank()->GetComponent<EventTowerRankPopupView>();
        EXPECT_EQ(TextOf(Rank("MyRank")), c.shown);
        size_t cards = 0;
        // Each shown card adds 1 and an empty or inactive one adds 0, so cards that are kept but
        // hidden do not count.
        for (const auto& card : view->RewardCards()) cards += card && card->GetNode()->ActiveSelf();
        EXPECT_EQ(cards, c.cards);
        EXPECT_FALSE(RankRowAt(0)) << "an empty leaderboard";
        // Closing the pop-up makes the next round a real opening with its own request and its own
        // reply.
        ui->Manager().CloseUi(kRank);
        h.StepFrames(2);
    }
}

TEST_F(EventTowerRankAndResultTest, TheRewardPanelFadesInAfterTheLayoutStepButShowsAtOnceWhenSwitchedToLater) {
    ReplyRanks(0, 2);
    OpenRank("t1", false);
    // The reply's round trip runs on frames that advance no time: a loaded machine's longer wait must not
    // move the panel's timing.
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kLoopbackHangBound;
    // The loop also goes on while no request has been seen, because a pending count of 0 before
    // the sending would look just like a finished reply. The deadline keeps a lost reply from
    // hanging the test.
    while ((server.Requests().empty() || network->Manager->PendingRequestCount() != 0) &&
           std::chrono::steady_clock::now() < deadline) {
        // The step handles network traffic without moving the clock, and the short sleep gives the
        // server's side real time to answer.
        h.Step(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(network->Manager->PendingRequestCount(), 0u);
    h.Step();
    auto* view = Rank()->GetComponent<EventTowerRankPopupView>();
    ASSERT_TRUE(view->ModelView().CommandCallBack);
    EXPECT_TRUE(Rank("RewardToggle")->GetComponent<QelToggleButton>()->Selected());
    engine::CanvasGroup* reward = Panel("RewardPanel");
    // The layout step is due after one second, so at about 0.9 s the panel must still be hidden. A
    // further 0.6 s makes 1.5 s, about half way through the one-second fade, and the last full
    // second takes it past the end at 2 s.
    h.StepSeconds(0.9);
    EXPECT_EQ(reward->alpha, 0.0f) << "waits for the layout step";
    EXPECT_FALSE(view->LayoutRebuilt());
    h.StepSeconds(0.6);
    EXPECT_TRUE(view->LayoutRebuilt());
    EXPECT_GT(reward->alpha, 0.0f);
    EXPECT_LT(reward->alpha, 1.0f) << "a one-second fade";
    // The panel already takes input during the fade, not only once it is fully visible.
    EXPECT_TRUE(reward->interactable);
    h.StepSeconds(1.0);
    EXPECT_EQ(reward->alpha, 1.0f);

    // Rank and back: the reward panel now shows at once.
    TapNode(Rank("RankToggle"));
    h.Step();
    EXPECT_EQ(Panel("RankPanel")->alpha, 1.0f);
    EXPECT_EQ(reward->alpha, 0.0f);
    // The layout has been rebuilt by now, so neither the wait nor the fade runs again, and a
    // single step is enough to reach full alpha.
    TapNode(Rank("RewardToggle"));
    h.Step();
    EXPECT_EQ(reward->alpha, 1.0f);
    EXPECT_TRUE(reward->blocksRaycasts);
    EXPECT_EQ(Panel("RankPanel")->alpha, 0.0f);
    EXPECT_FALSE(Rank("RankToggle")->GetComponent<QelToggleButton>()->Selected());
}

TEST_F(EventTowerRankAndResultTest, TheResultWaitsBehindTheMaskForTheReplyAndShowsWinOrLoss) {
    struct Case {
        const char* name;
        bool won;
        bool logSwitch;
    };
    // Counts the fight ends sent so far, because a fault names which request of that command it
    // holds: 1 for the loss, then 2 and 3 for the wins.
    int32_t ends = 0;
    // The loss first, so its screen's score texts have never been written.
    for (const Case& c : {Case{"loss", false, true}, Case{"win", true, true}, Case{"win, switch off", true, false}}) {
        SCOPED_TRACE(c.name);
        // The switch is set before the screen opens. The third case differs from the second only
        // in this, so the missing replay button can be put down to the switch alone.
        Hold(c.logSwitch);
        server.AddFault({testsupport::GameServer::FaultKind::Hold, ++ends, "event_tower_fight_end"});
        EndFight(c.won);
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
        ui->Manager().ShowUi(kResult);
        h.StepFrames(3);
        ASSERT_TRUE(Shown(Result()));
        EXPECT_TRUE(MaskShown());
        EXPECT_FALSE(Shown(Result("Replay")));
        // Checked only for the first fight, as after a win the texts may still hold that win's
        // scores.
        if (ends == 1) {
            EXPECT_EQ(Scores(), std::vector<std::string>(5, "")) << "no scores before the reply";
        }

        server.ReleaseHeld();
        // The screen learns of the result through this static settlement. It stays null from the
        // start of the command until the reply, and the mask lasts just as long.
        ASSERT_TRUE(h.RunUntilExternal([] { return EventTowerFightEndCommand::FightSettlement != nullptr; },
                                       std::chrono::seconds(5)));
        h.StepFrames(2);
        EXPECT_FALSE(MaskShown());
        // The replay button follows the log switch and not the outcome: the loss has it, the win
        // with the switch off does not.
        EXPECT_EQ(Shown(Result("Replay")), c.logSwitch);
        EXPECT_EQ(Shown(Result("Scores")), c.won);
        EXPECT_EQ(Shown(Result("WinBg")), c.won);
        EXPECT_EQ(Shown(Result("WinAnim")), c.won);
        EXPECT_EQ(Shown(Result("LoseBg")), !c.won);
        EXPECT_EQ(Shown(Result("LoseAnim")), !c.won);
        const std::vector<std::string> scores =
            c.won ? std::vector<std::string>{"1", "2", "3", "4", "10"} : std::vector<std::string>(5, "");
        EXPECT_EQ(Scores(), scores) << "a loss leaves the score texts untouched";
        auto* view = Result()->GetComponent<EventTowerResultView>();
        ASSERT_TRUE(view->ModelView().Reward);
        // The reward is read for a loss as well as for a win, and the single yield entry becomes
        // one item.
        EXPECT_EQ(view->ModelView().Reward->Items.size(), 1u);
        ui->Manager().CloseUi(kResult);
        h.StepFrames(2);
    }
}

TEST_F(EventTowerRankAndResultTest, NextAndTheBackKeyLeadBackToTheTowerScreen) {
    // One fight end serves both rounds below, since leaving the result screen does not have to use
    // up its settlement.
    EndFight(true);
    UntilAnswered(1);
    for (const char* how : {"next", "back key"}) {
        SCOPED_TRACE(how);
        // A log is put in place on purpose, so that finding null afterwards proves that leaving
        // the screen cleared it.
        CommonData::InReplayBattleLog = Log(FightType::EventTower, true, "t1");
        // The city is made current before the switch to the battle, so it is the scene the way
        // back has to return to. Without this order the check below would have no earlier scene to
        // compare with.
        SceneController::CurrentSceneState = SceneEnum::City;
        SceneController::SwitchToScene(SceneEnum::Battle);
        ui->Manager().ShowUi(kResult);
        h.StepFrames(3);
        ASSERT_TRUE(Shown(Result()));
        if (std::string(how) == "next")
            TapNode(Result("Next"));
        else
            h.BackKey();
        h.StepFrames(3);
        EXPECT_FALSE(Shown(Result()));
        EXPECT_EQ(CommonData::InReplayBattleLog, nullptr);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City) << "the scene before the battle";
        testsupport::TestScreen* tower = ui->Screen("EventTowerView");
        ASSERT_TRUE(tower);
        auto ips = UiViewParam::ParamAs<EventTowerViewIps>(tower->LastParam);
        ASSERT_TRUE(ips);
        EXPECT_EQ(ips->EventTowerId, "t1");
        // The tower screen is closed so that the second round has to open it again by itself.
        ui->Manager().CloseUi("EventTowerView");
        h.StepFrames(2);
    }
}

TEST_F(EventTowerRankAndResultTest, TheReplayHandsTheSceneTheLogWaitsForItsResourcesAndReopensTheSameScores) {
    EndFight(true);
    UntilAnswered(1);
    ui->Manager().ShowUi(kResult);
    h.StepFrames(3);
    ASSERT_TRUE(Shown(Result("Replay")));

    int resets = 0;
    auto reset = GateView::BattleResetEvent.Subscribe([&] { ++resets; });
    std::vector<Json> handed;
    std::function<void()> leave;
    // The handler plays the part of the battle scene. It receives the log as JSON text together
    // with a callback for leaving the replay, and keeps that callback so the test can call it
    // later.
    auto replay =
        BattleSceneView::ReplayBattleEvent.Subscribe([&](const std::string& log, const std::function<void()>& back) {
            handed.push_back(Json::parse(log));
            leave = back;
        });
    // The log held from an earlier press; the scene gets that one.
    CommonData::InReplayBattleLog = Log(FightType::EventTower, true, "t1");
    BattleSceneView::BattleReplayResourceReady = false;
    TapNode(Result("Replay"));
    h.StepFrames(3);
    // One press resets the board once and hands over one log, even though the screen goes on
    // waiting for several frames.
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]["FightType"], 15);
    EXPECT_EQ(handed[0]["StageId"], "t1");
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Shown(Result())) << "waits for the replay's resources";
    // The analytics entry is not written on the press but only once the replay can really start.
    EXPECT_TRUE(ReplayEntries().empty());

    // Raising the flag is all that is needed: the waiting screen notices it within the next
    // frames, lifts the mask, closes and writes the entry.
    BattleSceneView::BattleReplayResourceReady = true;
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Shown(Result()));
    const std::vector<Json> entries{Json{{"fight_type", 15}}};
    EXPECT_EQ(ReplayEntries(), entries);

    // Leaving the replay reopens the screen with the same scores.
    ASSERT_TRUE(leave);
    // No fight end is sent for this reopening, so the scores can only come from the settlement
    // kept from the real fight.
    leave();
    h.StepFrames(3);
    ASSERT_TRUE(Shown(Result()));
    EXPECT_EQ(Scores(), (std::vector<std::string>{"1", "2", "3", "4", "10"}));

    // A later fight ends with its own command, which drops the kept settlement until its reply.
    TapNode(Result("Next"));
    h.StepFrames(2);
    EXPECT_EQ(CommonData::InReplayBattleLog, nullptr);
    const size_t before = server.Requests().size();
    EndFight(false);
    // No frame has been stepped since the command ran, so the old settlement must be dropped by
    // the command itself. Dropping it only with the reply would let a new result screen show the
    // previous fight's outcome for a while.
    EXPECT_EQ(EventTowerFightEndCommand::FightSettlement, nullptr);
    UntilAnswered(before + 1);
    EXPECT_EQ(server.Requests().back().name, "event_tower_fight_end");
    ASSERT_TRUE(EventTowerFightEndCommand::FightSettlement);
    EXPECT_FALSE(EventTowerFightEndCommand::FightSettlement->IsWin);
}

TEST_F(EventTowerRankAndResultTest, TheFirstReplayPressReadsTheLogOfTheBattleJustFoughtAndKeepsIt) {
    EndFight(true);
    UntilAnswered(1);
    ui->Manager().ShowUi(kResult);
    h.StepFrames(3);
    // The battle just fought, as the battle leaves it; no log is held yet.
    ::FightData& fight = AbstractBattleCommand::BattleData().FightData;
    // The battle data is filled by hand in place of a fight. The time of 42 serves as a marker:
    // finding it in the handed log shows that the log was read from this data.
    fight.FightType = FightType::EventTower;
    fight.StageId = "t1";
    fight.TotalFightTime = 42;
    // With no log held, the press has to take the other path and build one from the battle data.
    CommonData::InReplayBattleLog = nullptr;
    std::vector<Json> handed;
    auto replay = BattleSceneView::ReplayBattleEvent.Subscribe(
        [&](const std::string& log, const std::function<void()>&) { handed.push_back(Json::parse(log)); });
    // The resources are ready before the press, so the screen closes within the three frames with
    // no wait behind the mask.
    BattleSceneView::BattleReplayResourceReady = true;
    TapNode(Result("Replay"));
    h.StepFrames(3);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]["FightType"], 15);
    EXPECT_EQ(handed[0]["StageId"], "t1");
    EXPECT_EQ(handed[0]["TotalFightTime"], 42);
    ASSERT_TRUE(CommonData::InReplayBattleLog) << "kept for the next press";
    EXPECT_EQ(CommonData::InReplayBattleLog->StageId, "t1");
    EXPECT_EQ(ReplayEntries(), (std::vector<Json>{Json{{"fight_type", 15}}}));
    EXPECT_FALSE(Shown(Result()));
    // The battle data written above is static and is not reset in TearDown, so it is cleared here
    // before another test can read it.
    AbstractBattleCommand::ResetStaticFields();
}

TEST_F(EventTowerRankAndResultTest, TheSampleRankingAndResultShowTheRowsBandsScoresAndRewards) {
    // The sample layouts replace the small templates from SetUp under the same paths, so this has
    // to come before the first opening. Their nodes are nested differently, which is why the paths
    // below start with "Panel/".
    for (const char* screen : {kRank, kResult}) PutSample(RegisteredViewPath(screen));
    h.Content().Put("Common/Sprites/CommonIconAttr/AttrGem", "sprite");
    ReplyRanks(0, 4);
    OpenRank("t1", true);
    auto* view = Rank()->GetComponent<EventTowerRankPopupView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(h.RunUntilExternal([&] { return view->ModelView().CommandCallBack; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(Rank("Panel/Waiting")));
    EXPECT_EQ(TextOf(Rank("Panel/Mine/Rank")), "1");
    EXPECT_EQ(TextOf(Rank("Panel/Mine/Score")), "77");
    engine::Node* content = Rank("Panel/RankPanel/List/Content");
    engine::Node* top = ShownRow(content, "0");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TextOf(top->Find("Name")), "Np0");
    EXPECT_EQ(TextOf(top->Find("Floor")), "Floor 7");
    EXPECT_EQ(top->Find("Top")->GetComponent<AsynchronousLoadSpriteComponent>()->ShownPath().value_or(""),
              "Alliance/Sprites/AllianceRanking1");
    engine::Node* fourth = ShownRow(content, "3");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(TextOf(fourth->Find("Plain/Text")), "4");
    EXPECT_FALSE(ShownRow(content, "4"));
    std::vector<std::string> bands;
    for (const auto& card : view->RewardCards()) bands.push_back(TextOf(card->GetNode()->Find("Title")));
    EXPECT_EQ(bands, (std::vector<std::string>{"Rank 1", "2-10", "Rank > 10"}));
    // Without this wait the switch would fall before the layout step, and the reward panel would
    // not have full alpha after a single frame.
    h.StepFrames(70);  // past the layout's second
    TapNode(Rank("Panel/RewardToggle"));
    h.Step();
    EXPECT_EQ(Panel("Panel/RewardPanel")->alpha, 1.0f);
    EXPECT_EQ(Panel("Panel/RankPanel")->alpha, 0.0f);
    TapNode(Rank("Panel/Close"));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(Rank()));

    // The ranking request has already been counted, so the wait for the fight end is measured from
    // here.
    const size_t before = server.Requests().size();
    EndFight(true);
    UntilAnswered(before + 1);
    ui->Manager().ShowUi(kResult);
    h.StepFrames(4);
    std::vector<std::string> scores;
    // In the sample each score sits in a row of its own, such as "Scores/EnemyRow/Enemy", so the
    // Scores helper with its flat paths cannot be used.
    for (const char* name : {"Enemy", "Health", "Time", "Match", "Total"})
        scores.push_back(TextOf(Result(std::string("Scores/") + name + "Row/" + name)));
    EXPECT_EQ(scores, (std::vector<std::string>{"1", "2", "3", "4", "10"}));
    EXPECT_TRUE(Shown(Result("WinAnim")));
    EXPECT_FALSE(Shown(Result("LoseAnim")));
    EXPECT_EQ(Result("Rewards")->Children().size(), 1u) << "one cell for the fight's gems";
    TapNode(Result("Next"));
    h.StepFrames(3);
    EXPECT_FALSE(Shown(Result()));
    EXPECT_TRUE(ui->Screen("EventTowerView"));
}
