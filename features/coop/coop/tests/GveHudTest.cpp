// The co-op HUD on the engine harness over the co-op scene's manager: the sample templates of the HUD, the
// ranking, the score reward preview and the broadcast at their registered addresses, the pushes and the claim
// against the loopback game server, taps by path, the back key and the manual clock for the panel's slide, and
// recording screens for the screens the HUD opens by name.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapRegistration.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveRankingViews.h"
#include "features/coop/coop/GveSimpleRecordViews.h"
#include "features/coop/coop/GveUserCommands.h"
#include "features/coop/coop/tests/CoopMapRows.h"
#include "features/coop/coop/tests/CoopMapScene.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "startup/boot/SceneController.h"
#include "testsupport/GameServer.h"
#include "testsupport/GveMapAnswers.h"
#include "testsupport/TestData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/PlayerInfoPopupViewParam.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/widgets/UiYield.h"

namespace alliance_screens_test {
namespace {

using MV = ModelViewRespondListener;
using Status = ScheduledTaskStatus;
constexpr const char* kHud = "Normal/GveHudView/";

// A design reward of gems.
Json Gems(int gems) { return Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-gem", gems})})})}); }

class GveHudTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterGveMapTypes();
        RegisterWarCoopBossRoutes();
        Json g1 = coop_rows::Mode("g1", "0", Json::array({coop_rows::Chapter("c1", {"s1", "s0"})}));
        g1["exchange_shop"] = "xs1";
        data.Add("GVE", g1);
        // s1: milestones at 300, 600 and 1200 (the maximum); the first one's gems come in two parts.
        Json s1 = coop_rows::Season("s1", "", {"p1"});
        Json first = Gems(20);
        first.push_back(Gems(5).front());
        s1["rewards"] = Json::array({{{"rank", 300}, {"rewards", first}},
                                     {{"rank", 600}, {"rewards", Gems(10)}},
                                     {{"rank", 1200}, {"rewards", Gems(40)}}});
        data.Add("GVESeason", s1);
        // s0: no milestones, so no maximum.
        data.Add("GVESeason", coop_rows::Season("s0", "", {"p1"}));
        data.Add("GVEProvince", coop_rows::Province("p1", {"a1", "a2"}, Json::array()));
        for (const char* id : {"a1", "a2"})
            data.Add("GVEStage", Json{{"id", id},
                                      {"stage_display_name", std::string("name_") + id},
                                      {"stage_type", 1},
                                      {"stage_cost", 0}});
        I18N::AddPlainSource(
            "name_a1=Stage A1\nname_a2=Stage A2\nui_gve_battle_record_none=No battles\n"
            "ui_gve_boradcast_info={0} at {1}: {2} dmg, {3} pts\nui_now=now\nui_ago= ago\nunit_min=m\n"
            "ui_gve_rewards_score_info=Needs {0}\nui_incomplete=Not yet\ngve_collect_error_not_fight=Fight first\n"
            "gve_collect_error_late=Too late\nce_ended=Over\nui_collected=Collected\n",
            I18N::Dictionary());
        for (const char* name : {"GveHudView", "GveRankingView", "GveScoreRewardPopupView", "GveSimpleRecordPopupView"})
            h.Content().Put(
                std::string("GVE/Templates/") + name,
                testsupport::ReadTestFile(std::string("content/sample/catalogue/GVE/Templates/") + name + ".json"));
        h.Content().Put("Hud/Prefabs/HudYieldCell",
                        testsupport::ReadTestFile("content/sample/catalogue/Hud/Prefabs/HudYieldCell.json"));
        for (const char* name : {"ResurrectionHeroView", "ContentAExchangeShopView", "AllianceView",
                                 "GveIntroducePopupView", "PlayerInfoPopupView", "CommonReceivePopupView"})
            ui->AddScreenTemplate(name);
    }
    void TearDown() override {
        GveBattleMessagePanel::_open = true;
        GveMapViewManager::ResetStaticFields();
        SceneController::ResetStaticFields();
        MV::ResetStaticFields();
        ScreensFixture::TearDown();
    }

    // The player "p1" of "a7" (member p2 too) with his record of g1; the alliance's g1 around now with the scores
    // given (a former member's included) on season s1; the scene's manager with its camera free.
    void Enter(Json record = Json::object(), Json scores = Json{{"p1", 200}, {"p2", 250}, {"gone", 50}}) {
        Start(Json{{"alliance_id", "a7"}, {"gve_player_datas", {{"g1", std::move(record)}}}});
        user->NormalGveId = "g1";
        Fetch(ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}}, {{"p1", "0"}, {"p2", "7"}}));
        Listen();
        GveData& map = alliance->GveData["g1"];
        map.ViewStartTime = Now() - 200;
        map.FightStartTime = Now() - 100;
        map.FightEndTime = Now() + 100;
        map.ViewEndTime = Now() + 200;
        map.NextTime = Now() + 1000;
        map.ChoiceGveSeasonId = "s1";
        for (auto it = scores.begin(); it != scores.end(); ++it)
            map.MemberScore.insert_or_assign(it.key(), it.value().get<int32_t>());
        map.StageData = std::make_shared<GveData::StageMap>();
        for (const char* id : {"a1", "a2"}) {
            GveStageData stage;
            stage.GveStageId = id;
            map.StageData->insert_or_assign(id, stage);
        }
        GveMapViewManager::GveId = "g1";
        GveMapViewManager::GveSeasonId = "s1";
        GveMapViewManager::LastSceneEnum = SceneEnum::Map;
        SceneController::CurrentSceneState = SceneEnum::Gve;
        touchCamera = coop_scene::AddMapManager(h.Engine())->TouchCamera.Get();
        h.Step();
        GveMapViewManager::SetCameraCanMove(true);
    }
    // A battle note of a member on a stage, `age` seconds ago.
    void Note(const std::string& id, const std::string& player, const std::string& stage, int64_t age, int damage = 100,
              int score = 5) {
        SimpleRecord note;
        note.RecordId = id;
        note.PlayerId = player;
        note.PlayerName = "n-" + player;
        note.GveStageId = stage;
        note.Time = Now() - age;
        note.Damage = damage;
        note.Score = score;
        alliance->GveData["g1"].SimpleRecord.insert_or_assign(id, note);
    }
    void OpenHud(const std::string& season = "s1") {
        ui->Manager().ShowUi("GveHudView", std::make_shared<GveHudViewIps>("g1", season));
        h.StepFrames(3);
    }
    GveHudView* Hud() { return Screen<GveHudView>(UiLayerEnum::Normal, "GveHudView"); }
    bool HudOpen() { return Hud() && Hud()->GetNode()->ActiveInHierarchy(); }
    static bool Shown(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static std::string TextOf(const engine::Node* node) {
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    // The active children of the node at the path.
    std::vector<engine::Node*> Rows(const std::string& path) {
        std::vector<engine::Node*> rows;
        if (engine::Node* parent = Find(path))
            for (engine::Node* child : parent->Children())
                if (child->ActiveSelf()) rows.push_back(child);
        return rows;
    }
    std::vector<std::string> Texts(const std::string& path, const std::string& child) {
        std::vector<std::string> texts;
        for (engine::Node* row : Rows(path)) texts.push_back(TextOf(row->Find(child)));
        return texts;
    }
    float Bar() { return Find(std::string(kHud) + "Score/Bar")->GetComponent<engine::Slider>()->Value(); }
    std::string MilestoneState(engine::Node* milestone) {
        std::string shown;
        for (const char* state : {"Unaccepted", "Accepted", "Ended", "Collected"})
            if (Shown(milestone->Find(state))) shown += state;
        return shown;
    }
    float PanelX() { return Find(std::string(kHud) + "Messages")->Rect().Position().x; }
    float MarkerX(const char* marker) { return Find(std::string(kHud) + marker)->Rect().Position().x; }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* view = ui->Screen(screen);
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
    void Push(Json fields) {
        Json push = {{"active_type", "g1"}, {"stages", Json::array()}};
        for (auto it = fields.begin(); it != fields.end(); ++it) push[it.key()] = it.value();
        PushAndSettle("push_gve_stage", push);
    }

    engine::TouchCameraController* touchCamera = nullptr;
};

}  // namespace

// One milestone per season reward, as wide as its share of the 600-unit bar, with the score it needs and the
// player's state of it; the score as text and the bar at score over maximum; a push redraws all of it.
TEST_F(GveHudTest, TheScoreBarAndItsMilestonesFollowTheAlliancesScoreAndEveryPush) {
    Enter(Json{{"gve_score_rewards", {{"0", 3}, {"1", 1}}}});
    OpenHud();
    ASSERT_TRUE(HudOpen());
    const std::string milestones = std::string(kHud) + "Score/Bar/Milestones";
    std::vector<engine::Node*> items = Rows(milestones);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Texts(milestones, "Need"), (std::vector<std::string>{"300", "600", "1200"}));
    EXPECT_FLOAT_EQ(items[0]->Rect().GetRect().width, 150.0f);
    EXPECT_FLOAT_EQ(items[1]->Rect().GetRect().width, 150.0f);
    EXPECT_FLOAT_EQ(items[2]->Rect().GetRect().width, 300.0f) << "half of the bar: 600 of 1200 points";
    EXPECT_EQ(MilestoneState(items[0]), "Collected");
    EXPECT_EQ(MilestoneState(items[1]), "Accepted");
    EXPECT_EQ(MilestoneState(items[2]), "Unaccepted");
    EXPECT_EQ(TextAt(std::string(kHud) + "Score/Number"), "500") << "the former member's 50 counts";
    EXPECT_FLOAT_EQ(Bar(), 500.0f / 1200.0f);

    // The push raises p1 to 1000 and opens the last milestone: the bar stops full at 1300 of 1200.
    Push(Json{{"change_score", {{"p1", 1000}}},
              {"score_rewards", {2}},
              {"simple_record", Json{{"stage_id", "a1"},
                                     {"player_id", "p1"},
                                     {"time", Now()},
                                     {"damage", 70},
                                     {"score", 800},
                                     {"id", "r9"},
                                     {"nickname", "n-p1"}}
                                    .dump()}});
    EXPECT_EQ(TextAt(std::string(kHud) + "Score/Number"), "1300");
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    items = Rows(milestones);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(MilestoneState(items[2]), "Accepted");
    EXPECT_EQ(Texts(std::string(kHud) + "Messages/Body/Content", "Content"),
              (std::vector<std::string>{"n-p1 at Stage A1: 70 dmg, 800 pts"}));
}

// A season without a maximum divides by nothing: any score fills the bar, none leaves it empty, never NaN.
TEST_F(GveHudTest, WithoutAMaximumAnyScoreFillsTheBarAndNoScoreLeavesItEmpty) {
    Enter(Json::object(), Json{{"p1", 10}});
    OpenHud("s0");
    EXPECT_TRUE(Rows(std::string(kHud) + "Score/Bar/Milestones").empty());
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    Push(Json{{"change_score", {{"p1", 0}}}});
    EXPECT_EQ(TextAt(std::string(kHud) + "Score/Number"), "0");
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

// The panel shows the two latest notes: with two the newest first, with three the second newest then the newest.
TEST_F(GveHudTest, TheMessagePanelShowsTheTwoLatestNotes) {
    struct Case {
        size_t notes;
        std::vector<std::string> shown;
    } const cases[] = {{1, {"n-p1 at Stage A1: 100 dmg, 5 pts"}},
                       {2, {"n-p2 at Stage A2: 100 dmg, 5 pts", "n-p1 at Stage A1: 100 dmg, 5 pts"}},
                       {3, {"n-p2 at Stage A2: 100 dmg, 5 pts", "n-p3 at Stage A1: 100 dmg, 5 pts"}}};
    Enter();
    OpenHud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        // Ages 300, 200, 100: inserted out of time order.
        Note("r2", "p2", "a2", 200);
        Note("r1", "p1", "a1", 300);
        if (c.notes == 1) alliance->GveData["g1"].SimpleRecord.erase("r2");
        if (c.notes == 3) Note("r3", "p3", "a1", 100);
        Push(Json::object());
        EXPECT_EQ(Texts(std::string(kHud) + "Messages/Body/Content", "Content"), c.shown);
        for (const char* id : {"r1", "r2", "r3"}) alliance->GveData["g1"].SimpleRecord.erase(id);
    }
}

// Without notes a tap on the panel only toasts and the camera stays free; with notes it stops the camera and
// opens the broadcast, newest first, "now" up to 60 s and the age after; closing it frees the camera.
TEST_F(GveHudTest, ThePanelOpensTheBroadcastOnlyWithNotes) {
    Enter();
    OpenHud();
    Tap(std::string(kHud) + "Messages/Body");
    EXPECT_EQ(tips, std::vector<std::string>({"No battles"}));
    EXPECT_TRUE(touchCamera->Enabled());
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Find(GveSimpleRecordPopupView::Name), nullptr);

    Note("old", "p2", "a2", 61);
    Note("new", "p1", "a1", 60);
    Push(Json::object());
    Tap(std::string(kHud) + "Messages/Body");
    h.StepFrames(2);
    EXPECT_FALSE(touchCamera->Enabled());
    const std::string list = "Popup/GveSimpleRecordPopupView/Frame/List/Content";
    EXPECT_EQ(Texts(list, "Content"),
              (std::vector<std::string>{"n-p1 at Stage A1: 100 dmg, 5 pts", "n-p2 at Stage A2: 100 dmg, 5 pts"}));
    EXPECT_EQ(Texts(list, "Time"), (std::vector<std::string>{"now", "1m ago"}));
    Tap("Popup/GveSimpleRecordPopupView/Frame/Close");
    EXPECT_TRUE(touchCamera->Enabled());
}

// Anything but a map id closes the broadcast at once.
TEST_F(GveHudTest, TheBroadcastClosesAtOnceWithoutAMapId) {
    Enter();
    GveMapViewManager::SetCameraCanMove(false);
    ui->Manager().ShowUi(GveSimpleRecordPopupView::Name);
    h.StepFrames(3);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack(GveSimpleRecordPopupView::Name));
    EXPECT_TRUE(touchCamera->Enabled());
}

// The panel slides shut and open over 0.75 s; a panel shut before a battle is still shut, in place at once, when
// the HUD opens again.
TEST_F(GveHudTest, ThePanelSlidesAndKeepsItsChoiceAcrossHuds) {
    Enter();
    OpenHud();
    EXPECT_FLOAT_EQ(PanelX(), MarkerX("MessagesOpen"));
    EXPECT_TRUE(Active(std::string(kHud) + "Messages/Close"));
    EXPECT_FALSE(Active(std::string(kHud) + "Messages/Open"));
    Tap(std::string(kHud) + "Messages/Close");
    EXPECT_FALSE(Active(std::string(kHud) + "Messages/Close"));
    EXPECT_TRUE(Active(std::string(kHud) + "Messages/Open"));
    h.StepSeconds(0.3);
    EXPECT_LT(PanelX(), MarkerX("MessagesOpen"));
    EXPECT_GT(PanelX(), MarkerX("MessagesClosed")) << "half way";
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PanelX(), MarkerX("MessagesClosed"));

    // The battle takes the HUD away; the one after it opens shut.
    Hud()->CloseMethod();
    h.StepFrames(2);
    OpenHud();
    EXPECT_FLOAT_EQ(PanelX(), MarkerX("MessagesClosed"));
    EXPECT_TRUE(Active(std::string(kHud) + "Messages/Open"));
    Tap(std::string(kHud) + "Messages/Open");
    h.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(PanelX(), MarkerX("MessagesOpen"));
    EXPECT_TRUE(GveBattleMessagePanel::_open);
}

// The ranking: the rank button stops the camera; the current members with a score, highest first; a row's
// touch opens the member's information; closing frees the camera.
TEST_F(GveHudTest, TheRankButtonOpensTheMembersRankingAndClosingItFreesTheCamera) {
    Enter();
    OpenHud();
    Tap(std::string(kHud) + "Buttons/Rank");
    h.StepFrames(2);
    EXPECT_FALSE(touchCamera->Enabled());
    const std::string list = "Popup/GveRankingView/Frame/List/Content";
    EXPECT_FALSE(Active("Popup/GveRankingView/Frame/NoRank"));
    EXPECT_EQ(Texts(list, "Rank"), (std::vector<std::string>{"1", "2"})) << "the former member is left out";
    EXPECT_EQ(Texts(list, "Name"), (std::vector<std::string>{"n-p2", "n-p1"}));
    EXPECT_EQ(Texts(list, "Contribution"), (std::vector<std::string>{"250", "200"}));
    EXPECT_EQ(Texts(list, "Level"), (std::vector<std::string>{"3", "3"}));
    Tap(list + "/Row (Copy)");  // the first row, made from the list's row template
    h.StepFrames(2);
    auto info = ParamOf<PlayerInfoPopupViewParam>("PlayerInfoPopupView");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->PlayerId, "p2");
    EXPECT_EQ(info->PlayerName, "n-p2");
    EXPECT_EQ(info->ArenaId, "");
    EXPECT_EQ(info->SpecialTeamType, GdsEnumSpecialTeamType::None);
    ui->Manager().CloseUi("PlayerInfoPopupView");
    h.StepFrames(2);
    Tap("Popup/GveRankingView/Frame/Close");
    EXPECT_TRUE(touchCamera->Enabled());
}

// No scores: NoRank and no rows. Without the map scene's id (the hall before the map, or after a soft reload)
// the ranking is of the player's normal map.
TEST_F(GveHudTest, AnEmptyRankingShowsNoRankAndAMissingMapIdFallsBackToTheNormalMap) {
    Enter(Json::object(), Json::object());
    ui->Manager().ShowUi(GveRankingView::Name);
    h.StepFrames(3);
    EXPECT_TRUE(Active("Popup/GveRankingView/Frame/NoRank"));
    EXPECT_TRUE(Rows("Popup/GveRankingView/Frame/List/Content").empty());
    Tap("Popup/GveRankingView/Frame/Close");

    alliance->GveData["g1"].MemberScore.insert_or_assign("p1", 9);
    GveMapViewManager::GveId.reset();
    ui->Manager().ShowUi(GveRankingView::Name);
    h.StepFrames(3);
    EXPECT_FALSE(Active("Popup/GveRankingView/Frame/NoRank"));
    EXPECT_EQ(Texts("Popup/GveRankingView/Frame/List/Content", "Contribution"), (std::vector<std::string>{"9"}));
}

// The return button and the back key go back to the scene the player came from and open the hall's co-op page.
TEST_F(GveHudTest, TheReturnButtonAndTheBackKeyLeaveForTheAlliancesCoopPage) {
    Enter();
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        SceneController::CurrentSceneState = SceneEnum::Gve;
        OpenHud();
        ASSERT_TRUE(HudOpen());
        if (backKey)
            h.BackKey();
        else
            Tap(std::string(kHud) + "Buttons/Return");
        h.StepFrames(3);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
        EXPECT_FALSE(HudOpen());
        ASSERT_TRUE(Open("AllianceView"));
        auto page = ParamOf<AllianceViewIps>("AllianceView");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PageType, AllianceViewPageType::GvePanel);
        ui->Manager().CloseUi("AllianceView");
        h.StepFrames(2);
    }
}

// The resurrection gets the map, the exchange shop the map's shop; the rules open their pop-up.
TEST_F(GveHudTest, TheOtherButtonsOpenTheirScreensWithTheMapsData) {
    Enter();
    OpenHud();
    Tap(std::string(kHud) + "Buttons/Resurrection");
    h.StepFrames(2);
    ASSERT_TRUE(Open("ResurrectionHeroView"));
    const std::string* gveId = std::any_cast<std::string>(&ui->Screen("ResurrectionHeroView")->LastParam);
    ASSERT_NE(gveId, nullptr);
    EXPECT_EQ(*gveId, "g1");
    ui->Manager().CloseUi("ResurrectionHeroView");
    h.StepFrames(2);
    OpenHud();
    Tap(std::string(kHud) + "Buttons/Exchange");
    h.StepFrames(2);
    auto shop = ParamOf<ContentExchangeShopPara>("ContentAExchangeShopView");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Id, "xs1");
    ui->Manager().CloseUi("ContentAExchangeShopView");
    h.StepFrames(2);
    OpenHud();
    Tap(std::string(kHud) + "Buttons/Rules");
    h.StepFrames(2);
    EXPECT_TRUE(Open("GveIntroducePopupView"));
}

// A milestone press: a claimable reward of a member who has fought is claimed under the mask; every other case
// opens the preview with the rewards merged and the texts of its state, and sends nothing.
struct PreviewCase {
    const char* name;
    Status status;
    bool fought;
    std::string tip;
    std::string button;
};

class GveScoreMilestoneTest : public GveHudTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(GveScoreMilestoneTest, APressOnAMilestoneThatCannotBeClaimedPreviewsItsRewards) {
    const PreviewCase& c = GetParam();
    Enter(Json{{"gve_score_rewards", {{"0", static_cast<int>(c.status)}}}},
          c.fought ? Json{{"p1", 200}} : Json{{"p2", 200}});
    OpenHud();
    TakeRequests();
    Tap(std::string(kHud) + "Score/Bar/Milestones/Milestone (Copy)");
    h.StepFrames(3);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_FALSE(MaskShown());
    auto* popup = Screen<GveScoreRewardPopupView>(UiLayerEnum::Popup, GveScoreRewardPopupView::Name);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(TextAt("Popup/GveScoreRewardPopupView/Frame/Tip"), c.tip);
    EXPECT_EQ(TextAt("Popup/GveScoreRewardPopupView/Frame/Button/Label"), c.button);
    ASSERT_TRUE(h.RunUntil([&] { return !popup->UiYield->YieldItems().empty(); }));
    h.StepFrames(3);
    EXPECT_EQ(popup->UiYield->YieldItems().size(), 1u) << "20 and 5 gems in one cell";
}

INSTANTIATE_TEST_SUITE_P(
    States, GveScoreMilestoneTest,
    ::testing::Values(PreviewCase{"NotYetReached", Status::Unaccepted, true, "Needs 300", "Not yet"},
                      PreviewCase{"ClaimableButNeverFought", Status::Accepted, false, "Fight first", "Not yet"},
                      PreviewCase{"Lapsed", Status::Ended, true, "Too late", "Over"},
                      PreviewCase{"Claimed", Status::Collected, true, "", "Collected"}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(GveHudTest, AClaimableMilestoneIsClaimedUnderTheMaskAndTheAnswerRedrawsEveryMilestone) {
    Enter(Json{{"gve_score_rewards", {{"0", 1}}}});
    OpenHud();
    TakeRequests();
    server->Reply("get_integral_reward", Json{{"yield_result", R"([["u", ["p-gem", 10]]])"}});
    testsupport::GameServer::Fault hold{testsupport::GameServer::FaultKind::Hold, 1, "get_integral_reward"};
    server->AddFault(hold);
    Tap(std::string(kHud) + "Score/Bar/Milestones/Milestone (Copy)");
    ASSERT_TRUE(h.RunUntilExternal([&] { return server->HeldCount() == 1; }, 10s));
    h.StepFrames(2);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(TakeRequests(), Trace({R"(get_integral_reward {"player_id":"p1","active_type":"0","reward_index":0})"}));
    EXPECT_EQ(ui->Layer(UiLayerEnum::Popup)->Find(GveScoreRewardPopupView::Name), nullptr);
    server->ReleaseHeld();
    SettleAll();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(MilestoneState(Rows(std::string(kHud) + "Score/Bar/Milestones")[0]), "Collected");
    EXPECT_TRUE(Open("CommonReceivePopupView")) << "the rewards are shown";
}

TEST_F(GveHudTest, TheDevelopmentServerAnswersTheMilestoneClaim) {
    Enter(Json{{"gve_score_rewards", {{"2", 1}}}});
    testsupport::GveMapAnswers::Serve(*server);
    const int64_t before = user->GetResourceCountByResourceType(PlayerResourceEnum::Gem);
    std::make_shared<GetIntegralRewardCommand>(Now(), user, "g1", 2)->Execute();
    SettleAll();
    EXPECT_EQ(user->GetResourceCountByResourceType(PlayerResourceEnum::Gem), before + 30);
    EXPECT_EQ(user->GetGvePlayerData("g1")->GetGveScoreRewardsStatus(2), Status::Collected);
}

}  // namespace alliance_screens_test
