// The challenge event screen on the engine harness against the loopback game server: the waiting mask until the
// self-info reply, the own rank and score, the stage rows in their chain with price and best score, the reward
// title, the stage taps against the fight window on the manual clock, the mode toggles and the rank and reward
// buttons against the view window, and the close into the PVE hub.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/challengeevent/ChallengeEventView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/Yield.h"
#include "testsupport/CampaignRows.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/params/EditTeamPageParam.h"

namespace challenge_event_view_test {

namespace {

using namespace event_tower_test;

constexpr const char* kView = "ChallengeEventView";
// The four limits below are offsets from this time, so the fight window lies inside the view
// window with 500 seconds to spare on each side. At kNow both are open; F1 + 1 is past the fight
// but still viewable, and V1 + 1 is past both.
constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t V0 = kNow - 1000, F0 = kNow - 500, F1 = kNow + 500, V1 = kNow + 1000;

// The toggle component points at the button and image of its own node, so the name serves as both
// node name and reference path. The three toggles share one height and differ in x, 300 apart at a
// width of 100, so they do not overlap.
Json Toggle(const std::string& name, float x) {
    return Sized(Node(name, {Image(), Button(),
                             Component("QelToggleButton", {{"Btn", Ref(name + "#engine::Button")},
                                                           {"Bg", Ref(name + "#engine::Image")}})}),
                 100, 60, x, 900);
}

// Builds the row that the stage list repeats. The references start from the root of the view, not
// from the row, so the prefix must match the place where ViewTemplate puts this row: under the
// node List, with this node name.
Json StageRow() {
    const std::string at = "List/ChallengeEventStageItem/";
    Json fields = {{"LockedGroup", Ref(at + "Locked")},
                   {"CanChallengeGroup", Ref(at + "CanChallenge")},
                   {"CanFightLabel", Ref(at + "CanFightLabel")},
                   {"ChallengedGroup", Ref(at + "Challenged")},
                   {"IndexText", Ref(at + "Index#engine::Text")},
                   {"PriceText", Ref(at + "Price#engine::Text")},
                   {"ScoreText", Ref(at + "Score#engine::Text")},
                   {"ElementIcon", Ref(at + "Icon#AsynchronousLoadSpriteComponent")},
                   {"FightButton", Ref(at + "Fight#engine::Button")}};
    return Sized(Node("ChallengeEventStageItem", Json::array({Component("ChallengeEventStageItem", fields)}),
                      {Node("Locked"), Node("CanChallenge"), Node("CanFightLabel"), Node("Challenged"),
                       Node("Index", Json::array({Text()})), Node("Price", Json::array({Text()})),
                       Node("Score", Json::array({Text()})),
                       Node("Icon", {Image(false), Component("AsynchronousLoadSpriteComponent",
                                                             {{"Image", Ref(at + "Icon#engine::Image")}})}),
                       ButtonNode("Fight", 200, 0)}),
                 600, 100);
}

// Builds the smallest screen the view component can bind to. Each reference must name a node
// created further down together with a component on it, so renaming a node means changing its
// reference and the paths the tests pass to View as well.
std::string ViewTemplate() {
    Json fields = {{"MyRankText", Ref("MyRank#engine::Text")},
                   {"MyScoreText", Ref("MyScore#engine::Text")},
                   {"RareToggle", Ref("Rare#QelToggleButton")},
                   {"EpicToggle", Ref("Epic#QelToggleButton")},
                   {"LegendToggle", Ref("Legend#QelToggleButton")},
                   {"EndPanel", Ref("End")},
                   {"EndStatusText", Ref("End/Status#engine::Text")},
                   {"StageList", Ref("List#engine::LoopListView")},
                   {"CollectedMark", Ref("Collected")},
                   {"RewardTitleText", Ref("RewardTitle#engine::Text")},
                   {"RankButton", Ref("Rank#engine::Button")},
                   {"RewardButton", Ref("Reward#engine::Button")},
                   {"CloseButtons", Json::array({Ref("Close#engine::Button")})}};
    return Template(Sized(
        Node(kView, Json::array({Component("ChallengeEventView", fields)}),
             {Node("MyRank", Json::array({Text()})), Node("MyScore", Json::array({Text()})), Toggle("Rare", -300),
              Toggle("Epic", 0), Toggle("Legend", 300),
              Node("End", Json::array(), Json::array({Node("Status", Json::array({Text()}))})),
              LoopList("List", "List", {StageRow()}), Node("Collected"), Node("RewardTitle", Json::array({Text()})),
              ButtonNode("Rank", -300, -800), ButtonNode("Reward", 0, -800), ButtonNode("Close", 300, -800)}),
        1080, 1920));
}

// The reward and constraint lists are present but empty, so a mode here differs from another in
// nothing but its province, which supplies the stages.
Json Mode(const std::string& province) {
    return Json{{"province", province},
                {"ranking_reward", Json::array()},
                {"hero_constraint", Json::array()},
                {"troop_constraint", Json::array()},
                {"item_constraint", Json::array()}};
}

// Event "ce1" with the modes "pr0" (stages s1, s2, s3; s1 costs 5 food) and "pr1" (no stage).
class ChallengeEventViewTest : public EventTowerScreenFixture {
protected:
    // The windows above are built from kNow while the fixture's clock starts from Now; if the two
    // drifted apart, every window test would run at the wrong time.
    static_assert(kNow == Now);

    // The base fixture comes first because the content, the data and the screens used below belong
    // to it. Connecting comes last, once the rows, the templates and the tip subscription are in
    // place.
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterChallengeEventScreens();
        // Each text key translates to itself, so the tests compare keys and do not depend on
        // wording.
        for (const char* key : {"ce_name", "ce_in_preview", "ui_ce_ended_info", "ce_level_rewards_title",
                                "ce_level_rewards_title_collected"})
            I18N::Dictionary()[key] = key;
        data.Add("ChallengeEvent", Json{{"id", "ce1"},
                                        {"name", "ce1"},
                                        {"display_name", "ce_name"},
                                        {"op_area", Json::array()},
                                        {"challenge_modes", Json::array({Mode("pr0"), Mode("pr1")})}});
        data.Add("Province", testsupport::ProvinceRow("pr0", {"s1", "s2", "s3"}));
        data.Add("Province", testsupport::ProvinceRow("pr1", {}));
        // The last argument is the price of the stage, 5 food. The other two stages are added
        // without one, which gives the rows with an empty price.
        AddBossStage("s1", Json::array({"m_boss"}), Json::parse(R"([[["c", ["p-food", 5]]]])"));
        AddBossStage("s2");
        AddBossStage("s3");
        h.Content().Put(RegisteredViewPath(kView), ViewTemplate());
        // These neighbouring screens are plain templates that record the parameter they were
        // opened with, so a test can see where a tap leads without building the real screen.
        for (const char* screen : {"EditTeamPage", "PveListView", "ChallengeEventRankingPopupView",
                                   "ChallengeEventRewardsPopupView", "CommonReceivePopupView", "BattleUiPage"})
            ui->AddScreenTemplate(screen);
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        Connect();
    }
    // The tip subscription is dropped first because its handler writes into this fixture. The
    // static fields of the row and of the stage result are reset next, so that a reward left there
    // by one test cannot show up in another, and the base fixture goes last.
    void TearDown() override {
        tips_.Reset();
        ChallengeEventStageItem::ResetStaticFields();
        ChallengeEventStageResultModelView::ResetStaticFields();
        EventTowerScreenFixture::TearDown();
    }
    // The player holding "ce1" with its stage members and 10 food, loaded at the current time.
    void Hold(const std::string& stageMembers = "") {
        // The stage members are a bare JSON fragment without outer braces. The comma before them
        // is added only when there are some, since a trailing comma would make the record invalid
        // JSON.
        Player(R"("food": 10, "challenge_events": {"ce1": {"view_start_time": )" + std::to_string(V0) +
                   R"(, "fight_start_time": )" + std::to_string(F0) + R"(, "fight_end_time": )" + std::to_string(F1) +
                   R"(, "view_end_time": )" + std::to_string(V1) +
                   (stageMembers.empty() ? std::string() : ", " + stageMembers) + "}}",
               UserDataUpdateManager::Time);
    }
    // An empty path gives the root of the screen. The result may be null while the screen is not
    // there, which Screen checks before asking for the component.
    engine::Node* View(const std::string& path = "") { return Under(UiLayerEnum::Normal, kView, path); }
    ChallengeEventView* Screen() { return View() ? View()->GetComponent<ChallengeEventView>() : nullptr; }
    // Rows are found by their index as the node name under the list content. The result is null
    // when there is no such row, as with the mode that has no stage.
    engine::Node* Row(int i) { return ShownRow(View("List/Content"), std::to_string(i)); }
    // Opens the screen and waits for the self-info reply.
    void Open(Json reply = Json{{"rank", 4}, {"score", 820}}) {
        // The reply has to be in place before ShowUi, because showing the screen is what sends the
        // request. The wait counts requests of every name, so the number is taken just before; the
        // frames afterwards let the screen draw the reply.
        server.Reply("get_challenge_event_self_info", std::move(reply));
        const size_t before = server.Requests().size();
        ui->Manager().ShowUi(kView, std::string("ce1"));
        UntilAnswered(before + 1);
        h.StepFrames(3);
    }
    // The extra frames let the effects of the tap, such as a screen opening or closing, take place
    // before the test looks.
    void Tap(engine::Node* node) {
        TapNode(node);
        h.StepFrames(2);
    }
    // The parameter of the last opening of a recording screen; null when it was never opened.
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* opened = ui->Screen(screen);
        return opened ? UiViewParam::ParamAs<P>(opened->LastParam) : nullptr;
    }
    bool Selected(const std::string& toggle) { return View(toggle)->GetComponent<QelToggleButton>()->Selected(); }

    std::vector<std::string> tips;
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

TEST_F(ChallengeEventViewTest, WaitsBehindTheMaskThenShowsRankScoreAndTheStageChain) {
    Hold(R"("stages": {"s1": {"id": "s1", "defaulted": 1}}, "score_per_stage": {"s1": 520, "s2": 0})");
    // Holding the reply keeps the screen in its waiting state for as long as the test needs. The
    // number picks which request of that name is held, counted from 1.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_challenge_event_self_info"});
    server.Reply("get_challenge_event_self_info", Json{{"rank", 4}, {"score", 820}});
    ui->Manager().ShowUi(kView, std::string("ce1"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(3);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TextOf(View("MyRank")), "");
    // The index is the position of the mode in the event: 0 is the first mode, shown on opening.
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"challenge_event_id", "ce1"}, {"index", 0}}));

    server.ReleaseHeld();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return Screen()->ModelView().ResponseData.has_value(); }, std::chrono::seconds(5)));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    // The reply counts ranks from zero and the screen from one, so 4 is shown as 5; the score 820
    // is shown as it came.
    EXPECT_EQ(TextOf(View("MyRank")), "5");
    EXPECT_EQ(TextOf(View("MyScore")), "820");
    EXPECT_TRUE(Selected("Rare"));
    EXPECT_FALSE(Selected("Epic"));
    EXPECT_FALSE(Selected("Legend"));
    EXPECT_FALSE(Shown(View("End")));
    // Two stages of the mode are still open, so the title is the plain one and the mark stays
    // hidden.
    EXPECT_EQ(TextOf(View("RewardTitle")), "ce_level_rewards_title");
    EXPECT_FALSE(Shown(View("Collected")));

    struct Expected {
        bool locked, canFight, challenged;
        const char* index;
        const char* price;
        const char* score;  // "" when hidden
    };
    // The chain in numbers: s1 is cleared, so it shows as challenged with its 520 and can no
    // longer be fought; that opens s2, whose stored score of 0 stays hidden; s3 stays locked
    // because s2 is not cleared. Positions are shown from 1.
    const std::vector<Expected> rows{
        {false, false, true, "1", "5", "520"}, {false, true, false, "2", "", ""}, {true, false, false, "3", "", ""}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = Row(static_cast<int>(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shown(row->Find("Locked")), rows[i].locked);
        EXPECT_EQ(Shown(row->Find("CanChallenge")), rows[i].canFight);
        EXPECT_EQ(Shown(row->Find("CanFightLabel")), rows[i].canFight);
        EXPECT_EQ(Shown(row->Find("Challenged")), rows[i].challenged);
        EXPECT_EQ(TextOf(row->Find("Index")), rows[i].index);
        EXPECT_EQ(TextOf(row->Find("Price")), rows[i].price);
        // A hidden score counts as an empty text here, so whatever text the hidden label may still
        // hold does not matter.
        EXPECT_EQ(Shown(row->Find("Score")) ? TextOf(row->Find("Score")) : "", rows[i].score);
    }
    // 10 food pays the 5 of the first stage; a stage without a price is not payable.
    EXPECT_EQ(Row(0)->Find("Price")->GetComponent<engine::Text>()->color,
              *ColorUtil::TryParseHtmlString(ChallengeEventStageItem::PayableColour));
    EXPECT_EQ(Row(1)->Find("Price")->GetComponent<engine::Text>()->color,
              *ColorUtil::TryParseHtmlString(ChallengeEventStageItem::NotPayableColour));
}

TEST_F(ChallengeEventViewTest, OwnRankAndScoreBelowZeroShowADashAndAClearedModeShowsTheCollectedTitle) {
    // Every stage has a defaulted count of at least one, which is what makes the mode collected;
    // the 2 on s3 counts no differently from a 1.
    Hold(R"("stages": {"s1": {"id": "s1", "defaulted": 1}, "s2": {"id": "s2", "defaulted": 1},
        "s3": {"id": "s3", "defaulted": 2}})");
    Open(Json{{"rank", -1}, {"score", -1}});
    EXPECT_EQ(TextOf(View("MyRank")), "-");
    EXPECT_EQ(TextOf(View("MyScore")), "-");
    EXPECT_EQ(TextOf(View("RewardTitle")), "ce_level_rewards_title_collected");
    EXPECT_TRUE(Shown(View("Collected")));

    // A mode without stages counts as collected too; the toggle sends the request under the mask.
    const size_t before = RequestCount("get_challenge_event_self_info");
    server.AddFault(
        {testsupport::GameServer::FaultKind::Hold, static_cast<int32_t>(before + 1), "get_challenge_event_self_info"});
    server.Reply("get_challenge_event_self_info", Json{{"rank", 0}, {"score", 3}});
    Tap(View("Epic"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(RequestCount("get_challenge_event_self_info"), before + 1);
    // Epic stands for the second mode, so the request carries index 1.
    EXPECT_EQ(server.Requests().back().parameters["index"], 1);
    server.ReleaseHeld();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return Screen()->ModelView().ResponseData.has_value(); }, std::chrono::seconds(5)));
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    // Rank 0 is the best place and shows as 1; the dash is for values below zero, such as the -1
    // above.
    EXPECT_EQ(TextOf(View("MyRank")), "1");
    EXPECT_TRUE(Selected("Epic"));
    EXPECT_FALSE(Selected("Rare"));
    // The rows of the first mode must be gone, since pr1 has no stage to show.
    EXPECT_EQ(Row(0), nullptr);
    EXPECT_EQ(TextOf(View("RewardTitle")), "ce_level_rewards_title_collected");

    // The toggle of the mode shown asks nothing.
    Tap(View("Epic"));
    EXPECT_EQ(RequestCount("get_challenge_event_self_info"), before + 1);
}

TEST_F(ChallengeEventViewTest, StageTapsFollowTheFightWindowOnTheServerClock) {
    // With no stage record the first row is the open one and the second is locked behind it.
    Hold();
    Open();
    Tap(Row(1)->Find("Fight"));
    EXPECT_EQ(ui->Screen("EditTeamPage"), nullptr) << "a locked row does nothing";
    EXPECT_TRUE(tips.empty());

    // The window closes after its end and not at it: F1 still opens the editor, F1 + 1 gives the
    // ended tip.
    SetNow(F1);
    Tap(Row(0)->Find("Fight"));
    const auto param = ParamOf<EditTeamPageParam>("EditTeamPage");
    ASSERT_TRUE(param) << "at exactly the end of the fight window the editor still opens";
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ChallengeEventTeam);
    EXPECT_EQ(param->StageId, "s1");
    // The boss id comes from the data row of s1, while the event id and mode index tell the editor
    // which event and mode the fight belongs to.
    EXPECT_EQ(param->ModesDataId, "m_boss");
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_EQ(param->ChallengeEventId, "ce1");
    EXPECT_EQ(param->ChallengeEventModesIndex, 0);
    EXPECT_TRUE(tips.empty());
    // The editor is closed so that the next tap goes to the row of this screen again.
    ui->Manager().CloseUi("EditTeamPage");
    h.StepFrames(2);

    SetNow(F1 + 1);
    // The event is still inside its view window, so its rows must still be there to tap; only the
    // fight is over.
    ASSERT_NE(Row(0), nullptr);
    Tap(Row(0)->Find("Fight"));
    EXPECT_EQ(tips, std::vector<std::string>{"ui_ce_ended_info"});
}

TEST_F(ChallengeEventViewTest, BeforeTheFightWindowTheEndPanelAndStageTapsSayPreview) {
    // The clock is moved before Hold because Hold loads the player at the current time. This
    // moment is one second before the fight starts and 499 seconds into the view window, so the
    // screen opens and nothing can be fought yet.
    SetNow(F0 - 1);
    Hold();
    Open();
    EXPECT_TRUE(Shown(View("End")));
    EXPECT_EQ(TextOf(View("End/Status")), "ce_in_preview");
    Tap(Row(0)->Find("Fight"));
    EXPECT_EQ(tips, std::vector<std::string>{"ce_in_preview"});
    EXPECT_EQ(ui->Screen("EditTeamPage"), nullptr);
}

TEST_F(ChallengeEventViewTest, RankRewardAndToggleButtonsOpenThePopupsOrCloseTheScreenAfterTheViewWindow) {
    Hold();
    Open();
    Tap(View("Reward"));
    // Both popups receive the event id and the mode index. They are joined into one text, so a
    // failure shows the two together.
    auto rewards = ParamOf<ChallengeEventModeParam>("ChallengeEventRewardsPopupView");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->Id + "/" + std::to_string(rewards->Index), "ce1/0");
    Tap(View("Rank"));
    auto ranking = ParamOf<ChallengeEventModeParam>("ChallengeEventRankingPopupView");
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->Id + "/" + std::to_string(ranking->Index), "ce1/0");
    EXPECT_EQ(RequestCount("get_challenge_event_leaderboard"), 0u) << "the rank button only runs the rule check";
    ui->Manager().CloseUi("ChallengeEventRankingPopupView");
    ui->Manager().CloseUi("ChallengeEventRewardsPopupView");
    h.StepFrames(2);

    struct Case {
        const char* what;
        const char* button;
    };
    // Legend is the third toggle while the event has two modes. The view window has closed by the
    // time of the tap, so the screen must close without a request, whatever mode the toggle stands
    // for.
    for (const Case& c : {Case{"the rank button", "Rank"}, Case{"a mode toggle", "Legend"}}) {
        SCOPED_TRACE(c.what);
        // The previous pass left the clock past the view window and a tip in the list. Both are
        // put back, since the screen has to open normally and the tips are compared as a whole.
        SetNow(Now);
        tips.clear();
        Open();
        ASSERT_TRUE(Shown(View()));
        // Taken after opening, so the request made by the opening itself does not count and the
        // comparison shows that the tap sent nothing.
        const size_t asked = server.Requests().size();
        SetNow(V1 + 1);
        Tap(View(c.button));
        EXPECT_FALSE(Shown(View())) << "the screen closes";
        EXPECT_EQ(tips, std::vector<std::string>{"ui_ce_ended_info"});
        EXPECT_EQ(server.Requests().size(), asked);
        EXPECT_TRUE(ui->Manager().CheckUiExistInStack("PveListView")) << "the close leads to the PVE hub";
        EXPECT_FALSE(ui->Manager().CheckUiExistInStack("ChallengeEventRankingPopupView")) << "nothing else opens";
        // Without this the hub would still be on the stack in the next pass, and finding it there
        // would no longer prove that the close had opened it.
        ui->Manager().CloseUi("PveListView");
        h.StepFrames(2);
    }
}

TEST_F(ChallengeEventViewTest, AReplyAfterTheRecordWasDroppedClosesTheScreen) {
    Hold();
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_challenge_event_self_info"});
    server.Reply("get_challenge_event_self_info", Json{{"rank", 4}, {"score", 820}});
    ui->Manager().ShowUi(kView, std::string("ce1"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    // The record disappears while the request is under way, as when the event is dropped from the
    // player state. The reply then arrives for an event the player no longer holds.
    user->ChallengeEvents->erase("ce1");
    server.ReleaseHeld();
    // The wait is for the tip and not for the response data, because the tip is the visible sign
    // that the reply has been handled. The mask has to go along with the screen, or it would block
    // whatever lies beneath.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !tips.empty(); }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"ui_ce_ended_info"});
    EXPECT_FALSE(Shown(View()));
    EXPECT_FALSE(MaskShown());
}

TEST_F(ChallengeEventViewTest, TheProvinceRewardLeftByTheLastResultShowsOnceAtTheNextRefreshWithData) {
    Hold();
    // The reward is put straight into the static field where the stage result leaves it, so no
    // fight has to be played. It outlives any one screen, which is why showing it must also use it
    // up.
    ChallengeEventStageResultModelView::ProvinceYield =
        std::make_shared<YieldResult>(std::string_view(R"([["u", ["p-gem", 50]]])"));
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_challenge_event_self_info"});
    server.Reply("get_challenge_event_self_info", Json{{"rank", 4}, {"score", 820}});
    ui->Manager().ShowUi(kView, std::string("ce1"));
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView")) << "not before the reply";

    server.ReleaseHeld();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return Screen()->ModelView().ResponseData.has_value(); }, std::chrono::seconds(5)));
    h.StepFrames(3);
    ASSERT_TRUE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView"));
    // The cast must name the exact type stored, a shared pointer to the base Yield. The pointer
    // form gives null on a mismatch, so the next line reports a failure where the other form would
    // throw.
    const auto* reward = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(reward && *reward);
    EXPECT_EQ((*reward)->GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem), 50);
    ui->Manager().CloseUi("CommonReceivePopupView");
    h.StepFrames(2);

    // A second opening, again with a reply, shows that the reward was used up the first time and
    // not merely hidden.
    ui->Manager().CloseUi(kView);
    h.StepFrames(2);
    Open();
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("CommonReceivePopupView")) << "shown once";
}

TEST_F(ChallengeEventViewTest, TheCloseOpensTheHubOnlyWhenNeitherItNorTheBattleScreenIsOnTheStack) {
    Hold();
    Open();
    Tap(View("Close"));
    EXPECT_FALSE(Shown(View()));
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("PveListView"));

    // The hub under the screen is not opened again: it keeps the parameter it was opened with.
    ui->Screen("PveListView")->LastParam = std::string("first");
    Open();
    Tap(View("Close"));
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("PveListView")->LastParam), "first");
    // The hub has to leave the stack before the last part, which expects it to be absent after the
    // close.
    ui->Manager().CloseUi("PveListView");
    h.StepFrames(2);

    // The battle screen goes on the stack first and the event screen on top of it, so the close
    // returns to the fight and must not bring up the hub.
    ui->Manager().ShowUi("BattleUiPage");
    h.StepFrames(2);
    Open();
    Tap(View("Close"));
    EXPECT_FALSE(Shown(View()));
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("PveListView")) << "a fight is under the screen";
}

}  // namespace challenge_event_view_test
