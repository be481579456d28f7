// The challenge event's stage result, ranking and rewards pop-ups on the engine harness against the loopback
// game server: the result behind the mask until the "stage_fight" reply with its six scores, drops and rewards,
// its buttons and back key by the event's windows, the province reward shown once and the level-up on close; the
// leaderboard behind the mask until its reply with the own line and the rows; the rank bands of a mode.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightInfo.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/PveDropCommand.h"
#include "features/campaign/result/DropItemView.h"
#include "features/challengeevent/ChallengeEventResultViews.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "net/CommonData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/StageRows.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/PlayerInfoPopupViewParam.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/RankingRewardsCardView.h"

namespace challenge_event_result_views_test {

namespace {

using namespace event_tower_test;

constexpr int64_t kNow = 1'800'000'000;
// The windows are nested around kNow: 1000 seconds to each side for viewing and 500 for fighting.
// At kNow both are open, and V1 + 1 is the first second at which the event can no longer be
// viewed.
constexpr int64_t V0 = kNow - 1000, F0 = kNow - 500, F1 = kNow + 500, V1 = kNow + 1000;

// One child node with a text component per name. ResultTemplate makes its references from the same
// list of names, so nodes and references cannot drift apart.
Json Texts(const std::vector<std::string>& names) {
    Json nodes = Json::array();
    for (const std::string& name : names) nodes.push_back(Node(name, Json::array({Text()})));
    return nodes;
}

std::string ResultTemplate() {
    // Maps the fields of the view to nodes of the template. A reference is a path from the root,
    // followed by # and the component type when the field wants a component instead of the node.
    Json fields = {{"ScorePanel", Ref("Panel")},
                   {"DropsArea", Ref("Panel/Drops")},
                   {"ContinueButton", Ref("Continue#engine::Button")},
                   {"FightAgainButton", Ref("Again#engine::Button")}};
    const std::vector<std::string> texts{"EventName",  "StageName",           "TotalScore",
                                         "EnemyScore", "RareEnemyBonusScore", "TimeScore",
                                         "MatchScore", "HealthScore",         "RevivePunishmentScore"};
    // The field name is the node name with "Text" added: "TotalScore" gives the field
    // TotalScoreText and the node "Panel/TotalScore".
    for (const std::string& text : texts) fields[text + "Text"] = Ref("Panel/" + text + "#engine::Text");
    Json panel = Texts(texts);
    // Left empty, because the view fills it with one item per drop; the tests find these as Drop0
    // and Drop1.
    panel.push_back(Node("Drops"));
    return Template(Sized(
        Node("ChallengeEventStageResultView", Json::array({Component("ChallengeEventStageResultView", fields)}),
             {Node("Panel", Json::array(), panel), ButtonNode("Continue", -200, -800), ButtonNode("Again", 200, -800)}),
        1080, 1920));
}

std::string DropTemplate() {
    return Template(Node("DropItem",
                         Json::array({Component("DropItemView", {{"NumberText", Ref("Number#engine::Text")}})}),
                         Json::array({Node("Number", Json::array({Text()}))})));
}

std::string RankingTemplate() {
    // The references of the row are written from the root of the pop-up, through the list, and not
    // from the row itself, so each one needs this prefix.
    const std::string at = "List/ChallengeEventRankingItem/";
    Json row = Sized(
        Node("ChallengeEventRankingItem",
             Json::array({Component("ChallengeEventRankingItem",
                                    {{"TopThreeImage", Ref(at + "Top#AsynchronousLoadSpriteComponent")},
                                     {"NormalRankGroup", Ref(at + "Normal")},
                                     {"RankText", Ref(at + "Normal/Rank#engine::Text")},
                                     {"NameText", Ref(at + "Name#engine::Text")},
                                     {"ScoreText", Ref(at + "Score#engine::Text")},
                                     {"InfoButton", Ref(at + "Info#engine::Button")}})}),
             {Node("Top", {Image(false),
                           Component("AsynchronousLoadSpriteComponent", {{"Image", Ref(at + "Top#engine::Image")}})}),
              Node("Normal", Json::array(), Json::array({Node("Rank", Json::array({Text()}))})),
              Node("Name", Json::array({Text()})), Node("Score", Json::array({Text()})), ButtonNode("Info", 200, 0)}),
        600, 100);
    Json fields = {{"TitleText", Ref("Title#engine::Text")},
                   {"MyNameText", Ref("MyName#engine::Text")},
                   {"MyScoreText", Ref("MyScore#engine::Text")},
                   {"MyRankText", Ref("MyRank#engine::Text")},
                   {"RankingList", Ref("List#engine::LoopListView")}};
    return Template(
        Sized(Node("ChallengeEventRankingPopupView", Json::array({Component("ChallengeEventRankingPopupView", fields)}),
                   {Node("Title", Json::array({Text()})), Node("MyName", Json::array({Text()})),
                    Node("MyScore", Json::array({Text()})), Node("MyRank", Json::array({Text()})),
                    LoopList("List", "List", {row})}),
              1080, 1920));
}

// "Bands" starts without children; the view adds the cards Card0, Card1 and so on, each from the
// card template.
std::string RewardsTemplate() {
    return Template(
        Sized(Node("ChallengeEventRewardsPopupView",
                   Json::array({Component("ChallengeEventRewardsPopupView",
                                          {{"TitleText", Ref("Title#engine::Text")}, {"RewardsArea", Ref("Bands")}})}),
                   {Node("Title", Json::array({Text()})), Node("Bands")}),
              1080, 1920));
}

std::string CardTemplate() {
    return Template(Node("Card",
                         Json::array({Component("RankingRewardsCardView", {{"RankTitle", Ref("Title#engine::Text")}})}),
                         Json::array({Node("Title", Json::array({Text()}))})));
}

Json Mode(const std::string& province, Json bands = Json::array()) {
    return Json{{"province", province},
                {"ranking_reward", std::move(bands)},
                {"hero_constraint", Json::array()},
                {"troop_constraint", Json::array()},
                {"item_constraint", Json::array()}};
}

// The places count from 0. The band from 0 to 1 is expected under the title "1", the first place
// alone, and the band from 1 to 10 under "> 1".
Json Band(int begin, int end) {
    return Json{
        {"ranking_begin", begin}, {"ranking_end", end}, {"rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 1]]]])")}};
}

// Event "ce1" of two modes: "pr0" (stages s1, s2) and "pr1" (stage s3, a finish reward and two rank bands).
class ChallengeEventResultViewsTest : public EventTowerScreenFixture {
protected:
    // The event windows are computed from kNow at file scope, while the player and the requests
    // use the fixture's Now. Should the two ever differ, this stops the build instead of letting
    // the windows shift silently.
    static_assert(kNow == Now);

    // Registration comes before the templates because RegisteredViewPath looks up the paths of
    // registered views, and all templates and rows are in place before a test opens its first
    // screen.
    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterChallengeEventScreens();
        DropItemView::Register();
        // Each key is its own translation, so a text check in a test tells which key the screen
        // looked up. The two titles below keep their placeholders, because the numbers put into
        // them matter.
        for (const char* key : {"ce_name", "s1_name", "ui_ce_ended_info", "ce_epic_ranking", "ce_epic_rewards"})
            I18N::Dictionary()[key] = key;
        I18N::Dictionary()["ce_ranking_rewards_title"] = "{0}-{1}";
        I18N::Dictionary()["ce_ranking_rewards_title_single"] = "{0}";
        data.Add("ChallengeEvent",
                 Json{{"id", "ce1"},
                      {"name", "ce1"},
                      {"display_name", "ce_name"},
                      {"result_banner_img", "Banners/r1"},
                      {"op_area", Json::array()},
                      {"challenge_modes", Json::array({Mode("pr0"), Mode("pr1", {Band(0, 1), Band(1, 10)})})}});
        data.Add("Province", testsupport::ProvinceRow("pr0", {"s1", "s2"}));
        Json epic = testsupport::ProvinceRow("pr1", {"s3"});
        epic["first_finish_yield_province"] = Json::parse(R"([[0, 0, ["u", ["p-gem", 30]]]])");
        data.Add("Province", epic);
        AddBossStage("s2");
        AddBossStage("s3");
        // s1 is written out by hand since it needs a display name of its own for the result and an
        // empty fight cost; its "m_boss" comes back later in the parameter of the team editor.
        Json named = testsupport::StageRow("s1", "bv_boss");
        named["display_name"] = "s1_name";
        named["modes_data"] = Json::array({"m_boss"});
        named["fight_cost"] = Json::array();
        data.Add("Stage", named);
        h.Content().Put(RegisteredViewPath("ChallengeEventStageResultView"), ResultTemplate());
        h.Content().Put(RegisteredViewPath("ChallengeEventRankingPopupView"), RankingTemplate());
        h.Content().Put(RegisteredViewPath("ChallengeEventRewardsPopupView"), RewardsTemplate());
        h.Content().Put(DropItemView::Path, DropTemplate());
        h.Content().Put(RankingRewardsCardView::Path, CardTemplate());
        h.Content().Put("Common/Sprites/CommonRankingIcon1", "sprite");
        // These screens need no content of their own. The tests only ask whether they were opened
        // and read the parameter they were given.
        for (const char* screen : {"ChallengeEventView", "PveListView", "EditTeamPage", "CommonReceivePopupView",
                                   "PlayerLevelUp", "PlayerInfoPopupView", "BattleUiPage"})
            ui->AddScreenTemplate(screen);
        // The action is static and the callback captures this fixture, so the subscription is kept
        // and TearDown resets it before anything else.
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        CommonData::CurrentChallengeEventId = "ce1";
        CommonData::CurrentChallengeEventModes = 0;
        Connect();
        Player(R"("nickname": "Me", "challenge_events": {"ce1": {"view_start_time": )" + std::to_string(V0) +
                   R"(, "fight_start_time": )" + std::to_string(F0) + R"(, "fight_end_time": )" + std::to_string(F1) +
                   R"(, "view_end_time": )" + std::to_string(V1) + "}}",
               Now);
    }
    // These statics outlive the fixture. A settlement left behind, for example, would make the
    // next result show at once instead of waiting behind the mask, since a settled fight is all
    // that an opening result needs.
    void TearDown() override {
        tips_.Reset();
        AnyDataChangeListener::EnterGameBefore = false;
        CommonData::CurrentChallengeEventId.clear();
        CommonData::CurrentChallengeEventModes = 0;
        PveDropCommand::FightSettlement.reset();
        ChallengeEventStageResultModelView::ResetStaticFields();
        ChallengeEventStageResultView::ResetStaticFields();
        DropItemView::ResetStaticFields();
        RankingRewardsCardView::ResetStaticFields();
        EventTowerScreenFixture::TearDown();
    }
    // Ends a won fight of s1 whose reply the server holds.
    void EndFightHeld(const std::string& award, const std::string& provinceYield) {
        // The fault names the request by its running number. It is one more than the fights sent
        // so far, because a test may end several fights and a fixed 1 would hold only the first.
        // It is set before the command runs, so the reply cannot slip through.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestCount("stage_fight") + 1), "stage_fight"});
        // The six scores add up to 40: 40 + 10 + 5 + 3 - 20 + 2. That is the total the result is
        // expected to show; the penalty arrives already negative.
        server.Reply("stage_fight", Json{{"yield_result", award},
                                         {"province_yield", provinceYield},
                                         {"challenge_event_es", 40},
                                         {"challenge_event_hs", 10},
                                         {"challenge_event_ts", 5},
                                         {"challenge_event_ms", 3},
                                         {"challenge_event_cp", -20},
                                         {"challenge_event_rs", 2}});
        // The fight info gets the same award and province reward as the reply above, so the two
        // sides agree on what was won.
        std::make_shared<PveDropCommand>(
            Now, user,
            std::make_shared<ChallengeEventFightInfo>(Log(FightType::ChallengeEvent, true, "s1"), award, provinceYield,
                                                      FightInfo::Instances{}, FightInfo::Instances{},
                                                      FightInfo::Instances{}, "s1", 0, "ce1"))
            ->Execute();
        // Waits for the request to arrive at the server, five seconds at most. As in any
        // GoogleTest helper, a failed ASSERT leaves only this function and not the test that
        // called it.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    }
    // Lets the fight's reply in; the battle flow then hands the level before the rewards to the result.
    void ReleaseFight() {
        // The view must already be open, because the wait looks for its model to report the reply.
        // Only then is the settlement read for the old level, and the last frames let the view
        // show the result.
        server.ReleaseHeld();
        ASSERT_TRUE(
            h.RunUntilExternal([&] { return Result() && Result()->ModelView().ReceiveData; }, std::chrono::seconds(5)));
        BattleFeatureHooks::SetPlayerOldLevel(PveDropCommand::FightSettlement->OldLevel);
        h.StepFrames(3);
    }
    // The result of a won fight of s1, shown.
    void ShowResult(const std::string& award = R"([["u", ["p-exp", 60]], ["u", ["p-gem", 9]]])",
                    const std::string& provinceYield = "") {
        // The fight ends first and the screen opens while the reply is still held, so every test
        // that uses this passes through the waiting state before the result appears.
        EndFightHeld(award, provinceYield);
        ui->Manager().ShowUi("ChallengeEventStageResultView");
        h.StepFrames(3);
        ReleaseFight();
    }
    // With no path this is the node of the view itself, otherwise a node below it.
    engine::Node* View(const std::string& path = "") {
        return Under(UiLayerEnum::Normal, "ChallengeEventStageResultView", path);
    }
    // Gives null while the view does not exist, so that it can be asked in a wait before the
    // screen is there.
    ChallengeEventStageResultView* Result() {
        return View() ? View()->GetComponent<ChallengeEventStageResultView>() : nullptr;
    }
    bool Open(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }
    void Tap(engine::Node* node) {
        TapNode(node);
        h.StepFrames(3);
    }

    // Declared before the subscription that fills it, so it is destroyed after it.
    std::vector<std::string> tips;
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

TEST_F(ChallengeEventResultViewsTest, TheResultWaitsForTheFightReplyThenShowsTheScoresDropsAndRewards) {
    // Three rewards, of which experience and recruits are the kinds shown as drops; the gems stay
    // in the reward list.
    EndFightHeld(R"([["u", ["p-exp", 60]], ["u", ["p-gem", 9]], ["u", ["p-recruits", 7]]])", "");
    ui->Manager().ShowUi("ChallengeEventStageResultView");
    h.StepFrames(3);
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(Shown(View("Panel")));

    ReleaseFight();
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Shown(View("Panel")));
    // The total and the enemy score are both 40 here, so those two lines cannot tell the two nodes
    // apart, while the other scores are all different.
    const std::vector<std::pair<std::string, std::string>> texts{
        {"EventName", "ce_name"}, {"StageName", "s1_name"},     {"TotalScore", "40"},
        {"EnemyScore", "40"},     {"RareEnemyBonusScore", "2"}, {"TimeScore", "5"},
        {"MatchScore", "3"},      {"HealthScore", "10"},        {"RevivePunishmentScore", "-20"}};
    for (const auto& [node, text] : texts) EXPECT_EQ(TextOf(View("Panel/" + node)), text) << node;

    // Experience, then recruits, taken out of the reward list.
    const auto& model = Result()->ModelView();
    // The drops have a fixed order and are not in the reward list any more: of the three rewards,
    // 60 experience and 7 recruits move here, and one item, the 9 gems, remains. The settlement
    // still has all three, so the model has to split a copy and must not take items out of the
    // shared award.
    ASSERT_EQ(model.ExpFoodIronRecruitsList.size(), 2u);
    for (auto [i, kind, amount] : {std::tuple{0, DropItemEnum::Exp, 60}, std::tuple{1, DropItemEnum::Recruits, 7}}) {
        engine::Node* drop = View("Panel/Drops/Drop" + std::to_string(i));
        ASSERT_NE(drop, nullptr) << i;
        EXPECT_TRUE(Shown(drop));
        EXPECT_EQ(drop->GetComponent<DropItemView>()->_dropItemEnum, kind);
        EXPECT_EQ(std::get<1>(model.ExpFoodIronRecruitsList[static_cast<size_t>(i)]), amount);
    }
    ASSERT_TRUE(model.YieldResult);
    EXPECT_EQ(model.YieldResult->Items.size(), 1u);
    EXPECT_EQ(model.YieldResult->GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem), 9);
    EXPECT_EQ(PveDropCommand::FightSettlement->FightAward->Items.size(), 3u) << "the settlement keeps its award";
}

TEST_F(ChallengeEventResultViewsTest,
       AnAwardWithoutExperienceOrRecruitsDropsZeroOfBothAndAnEmptyProvinceRewardIsNotKept) {
    // "[]" is a province reward that can be read but has no items, unlike the empty text that
    // means none was sent. It must end as null too, or the return from the result would open an
    // empty reward pop-up.
    ShowResult(R"([["u", ["p-gem", 9]]])", "[]");
    const auto& drops = Result()->ModelView().ExpFoodIronRecruitsList;
    ASSERT_EQ(drops.size(), 2u);
    // Both entries are present even with nothing to show, so the drop list keeps its length of two
    // and its order.
    EXPECT_EQ(drops[0], std::make_tuple(DropItemEnum::Exp, 0, false));
    EXPECT_EQ(drops[1], std::make_tuple(DropItemEnum::Recruits, 0, false));
    EXPECT_EQ(ChallengeEventStageResultModelView::ProvinceYield, nullptr);
}

TEST_F(ChallengeEventResultViewsTest, ContinueAndTheBackKeyReturnToTheEventAndFightAgainOpensTheEditor) {
    ShowResult();
    Tap(View("Continue"));
    EXPECT_TRUE(Open("ChallengeEventView"));
    // Cast by value, so a parameter of another type than std::string throws and fails the test.
    EXPECT_EQ(std::any_cast<std::string>(ui->Screen("ChallengeEventView")->LastParam), "ce1");
    EXPECT_FALSE(Shown(View())) << "the result closes once the event screen is open";
    EXPECT_FALSE(Open("PveListView"));
    EXPECT_FALSE(Open("PlayerLevelUp")) << "the level did not change";
    // The event screen is closed before the next round, because the test opens the result three
    // times and the checks on the stack must not be met by a screen of an earlier round.
    ui->Manager().CloseUi("ChallengeEventView");
    h.StepFrames(2);

    ShowResult();
    AnyDataChangeListener::EnterGameBefore = true;  // the back key acts only in the game
    h.BackKey();
    h.StepFrames(3);
    EXPECT_TRUE(Open("ChallengeEventView"));
    EXPECT_FALSE(Shown(View()));
    ui->Manager().CloseUi("ChallengeEventView");
    h.StepFrames(2);

    ShowResult();
    Tap(View("Again"));
    // The editor gets the whole fight back: the stage with its "m_boss" data, the event, and mode
    // 0 taken from the last fight.
    const auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::ChallengeEventTeam);
    EXPECT_EQ(param->StageId, "s1");
    EXPECT_EQ(param->ModesDataId, "m_boss");
    EXPECT_EQ(param->TeamId, "0");
    EXPECT_EQ(param->ChallengeEventId, "ce1");
    EXPECT_EQ(param->ChallengeEventModesIndex, 0);
    EXPECT_TRUE(tips.empty());
}

TEST_F(ChallengeEventResultViewsTest, AfterTheViewWindowContinueLeadsToTheHubWithTheProvinceRewardOnceAndTheNotice) {
    ShowResult(R"([["u", ["p-gem", 9]]])", R"([["u", ["p-gem", 50]]])");
    ASSERT_TRUE(ChallengeEventStageResultModelView::ProvinceYield);
    // Set after ShowResult, which hands over the level from the settlement and would overwrite it.
    // It now differs from the player's present level, so closing the result has to open the
    // level-up with 4, the level before the fight.
    ChallengeEventStageResultView::PlayerOldLevel = 4;
    // The view window still includes V1, so this is the first second outside it.
    SetNow(V1 + 1);
    Tap(View("Continue"));
    EXPECT_TRUE(Open("PveListView"));
    EXPECT_FALSE(Open("ChallengeEventView"));
    EXPECT_FALSE(Shown(View()));
    EXPECT_EQ(tips, std::vector<std::string>{"ui_ce_ended_info"});
    ASSERT_TRUE(Open("CommonReceivePopupView"));
    // Cast through a pointer, so a wrong type gives null and a clean failure instead of an
    // exception. std::any matches the exact type only: the parameter has to be stored as a pointer
    // to Yield, not to a class derived from it.
    const auto* reward = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(reward && *reward);
    EXPECT_EQ((*reward)->GetYieldValueWithAttrEnum(PlayerResourceEnum::Gem), 50);
    EXPECT_EQ(ChallengeEventStageResultModelView::ProvinceYield, nullptr) << "shown once";
    ASSERT_TRUE(Open("PlayerLevelUp")) << "the level changed during the fight";
    EXPECT_EQ(std::any_cast<int32_t>(ui->Screen("PlayerLevelUp")->LastParam), 4);

    ui->Manager().CloseUi("CommonReceivePopupView");
    h.StepFrames(2);
    // Asks a second time with the pop-up closed, so if it were open now, this call would have
    // opened it. Nothing may appear because the kept reward was dropped when it was first shown.
    ChallengeEventStageResultView::ShowProvinceYield();
    h.StepFrames(2);
    EXPECT_FALSE(Open("CommonReceivePopupView"));
}

TEST_F(ChallengeEventResultViewsTest, TheRankingWaitsForItsReplyThenShowsTheOwnLineAndTheRowsWithTheTopThreeIcons) {
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_challenge_event_leaderboard"});
    // Ranks run from 0 to 3 and scores from 100 down to 97, so there are three rows for the icons
    // and one beyond them.
    Json rows = Json::array();
    for (int rank = 0; rank < 4; ++rank)
        rows.push_back({{"player_id", "q" + std::to_string(rank)},
                        {"name", "n" + std::to_string(rank)},
                        {"level", 3},
                        {"avatar", ""},
                        {"score", 100 - rank},
                        {"rank", rank}});
    server.Reply("get_challenge_event_leaderboard", Json{{"my_rank", -1}, {"my_score", -1}, {"player_list", rows}});
    auto param = std::make_shared<ChallengeEventModeParam>();
    param->Id = "ce1";
    param->Index = 1;
    ui->Manager().ShowUi("ChallengeEventRankingPopupView", param);
    // The held request proves that the pop-up has asked; only then does it make sense to check for
    // the mask and to look at the parameters sent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(5)));
    h.StepFrames(2);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(server.Requests().back().parameters,
              (Json{{"time", Now}, {"player_id", "p1"}, {"challenge_event_id", "ce1"}, {"index", 1}}));

    server.ReleaseHeld();
    // All requests made so far have to be answered before the rows are checked, and the frames
    // after that let the list build them.
    UntilAnswered(server.Requests().size());
    h.StepFrames(3);
    auto at = [&](const std::string& path) {
        return Under(UiLayerEnum::Popup, "ChallengeEventRankingPopupView", path);
    };
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(TextOf(at("Title")), "ce_epic_ranking");
    EXPECT_EQ(TextOf(at("MyName")), "Me");
    // A score or rank of -1 means the player has none and is shown as a dash.
    EXPECT_EQ(TextOf(at("MyScore")), "-");
    EXPECT_EQ(TextOf(at("MyRank")), "-");
    // Rows 0 and 3 lie on the two sides of the limit. Rank 0 shows the icon with number 1 and
    // hides the plain rank; rank 3 is the first without an icon and reads "4", since the shown
    // place is the rank plus one.
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        engine::Node* row = ShownRow(at("List/Content"), std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(TextOf(row->Find("Name")), "n" + std::to_string(i));
        EXPECT_EQ(TextOf(row->Find("Score")), std::to_string(100 - i));
        const auto& icon = row->Find("Top")->GetComponent<AsynchronousLoadSpriteComponent>()->ShownPath();
        EXPECT_EQ(Shown(row->Find("Top")), i == 0);
        EXPECT_EQ(Shown(row->Find("Normal")), i == 3);
        if (i == 0) {
            EXPECT_EQ(icon, std::optional<std::string>("Common/Sprites/CommonRankingIcon1"));
        } else {
            EXPECT_EQ(TextOf(row->Find("Normal/Rank")), "4");
        }
    }

    // The button of the last row must pass on that row's player, "q3", and not the viewer or the
    // first row.
    Tap(ShownRow(at("List/Content"), "3")->Find("Info"));
    ASSERT_TRUE(Open("PlayerInfoPopupView"));
    const auto info = UiViewParam::ParamAs<PlayerInfoPopupViewParam>(ui->Screen("PlayerInfoPopupView")->LastParam);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->PlayerId, "q3");
    EXPECT_EQ(info->PlayerName, "n3");
    EXPECT_EQ(info->SpecialTeamType, GdsEnumSpecialTeamType::ChallengeEvent);
    // The mode index of the pop-up, 1, handed on as text.
    EXPECT_EQ(info->SpecialTeamId, "1");
}

TEST_F(ChallengeEventResultViewsTest, TheRewardsOfAModeListItsBandsInOrderUnderItsTitle) {
    auto param = std::make_shared<ChallengeEventModeParam>();
    param->Id = "ce1";
    param->Index = 1;
    ui->Manager().ShowUi("ChallengeEventRewardsPopupView", param);
    h.StepFrames(4);
    auto at = [&](const std::string& path) {
        return Under(UiLayerEnum::Popup, "ChallengeEventRewardsPopupView", path);
    };
    EXPECT_EQ(TextOf(at("Title")), "ce_epic_rewards");
    // Band 0 to 1 uses the title for a single place, and 1 to 10 is the open form "> 1", without
    // the dash of the two-number text.
    EXPECT_EQ(TextOf(at("Bands/Card0/Title")), "1");
    EXPECT_EQ(TextOf(at("Bands/Card1/Title")), "> 1");
    EXPECT_EQ(at("Bands/Card2"), nullptr);

    // A mode whose province pays no finish reward shows nothing.
    ui->Manager().CloseUi("ChallengeEventRewardsPopupView");
    h.StepFrames(2);
    // The same parameter object is used again; it is changed only after the pop-up has been
    // closed, so the first opening is not affected.
    param->Index = 0;
    ui->Manager().ShowUi("ChallengeEventRewardsPopupView", param);
    h.StepFrames(4);
    EXPECT_FALSE(Shown(at("Bands/Card0")));
}

TEST_F(ChallengeEventResultViewsTest, AResultOpenedAfterTheFightReplyShowsAtOnce) {
    // The order of ShowResult turned round: the reply is in before the view exists. ReleaseFight
    // cannot be used for this, since it waits for an open result. The view gets no later signal to
    // wait for and has to take what it shows from the settlement kept by the command.
    EndFightHeld(R"([["u", ["p-gem", 9]]])", "");
    server.ReleaseHeld();
    UntilAnswered(server.Requests().size());
    ASSERT_TRUE(PveDropCommand::FightSettlement);
    ui->Manager().ShowUi("ChallengeEventStageResultView");
    h.StepFrames(3);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Shown(View("Panel")));
    EXPECT_EQ(TextOf(View("Panel/TotalScore")), "40");
}

}  // namespace challenge_event_result_views_test
