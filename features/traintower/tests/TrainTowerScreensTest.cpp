// The trial tower's floor screen, result screen, floor-reward list and widgets on the engine harness against the
// loopback game server: what the floor shows, the rank rate, the fight check, the fight start with its exact
// commands, the floor-change transition, the result's series progress and the buttons that leave the battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/FightSettlement.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/scene/BattleSceneView.h"
#include "features/traintower/TrainTowerDetailView.h"
#include "features/traintower/TrainTowerFightCommands.h"
#include "features/traintower/TrainTowerRecordRewardPopup.h"
#include "features/traintower/TrainTowerResultView.h"
#include "features/traintower/TrainTowerWidgets.h"
#include "features/traintower/tests/TrainTowerScreenFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/FloatTips.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EditTeamPageParam.h"

namespace {

using namespace train_tower_test;
using FaultKind = testsupport::GameServer::FaultKind;

// These names do triple duty: they look up the registered template path, name the template's root
// node and give the type of the component on it. All three have to agree for the screen to be
// found again after it opens.
constexpr const char* kDetail = "TrainTowerDetailView";
constexpr const char* kResult = "TrainTowerResultView";
constexpr const char* kRewards = "TrainTowerRecordRewardPopup";

// Makes references to Mark0 up to Mark(n-1) below the path `at`. They point at nodes by name, so
// they must follow the names RulesNode gives its marks.
Json Marks(const std::string& at, int n) {
    Json marks = Json::array();
    for (int i = 0; i < n; ++i) marks.push_back(Ref(at + "/Mark" + std::to_string(i)));
    return marks;
}
// `at` is the path from the template's root to this node, and the references inside are built on
// it. It must match the place where the node is put: "Rules" on the floor screen, "Series/Rules"
// on the result screen. There are five marks because the longest series, a boss floor's, has five
// fights; shorter ones leave the rest hidden.
Json RulesNode(const std::string& at) {
    Json marks = Json::array();
    for (int i = 0; i < 5; ++i)
        marks.push_back(Node("Mark" + std::to_string(i), Json::array(), {Node("Win"), Node("Lose"), Node("Pending")}));
    marks.push_back(Node("Elite"));
    marks.push_back(Node("Boss"));
    marks.push_back(Node("Rule", Json::array({Text()})));
    return Node("Rules",
                Json::array({Component("TrainTowerWinRulesWidget", {{"EliteTitle", Ref(at + "/Elite")},
                                                                    {"BossTitle", Ref(at + "/Boss")},
                                                                    {"RuleText", Ref(at + "/Rule#engine::Text")},
                                                                    {"Marks", Marks(at, 5)}})}),
                marks);
}

// The fields and the node tree are built separately and meet through paths alone, so renaming a
// node means changing its Ref as well. A path with "#" and a type refers to that component on the
// node, a bare path to the node itself.
std::string DetailTemplate() {
    Json groups = Json::array(), panels = Json::array(), effects = Json::array(), enemyNodes = Json::array();
    for (int i = 0; i < 2; ++i) {
        const std::string g = "Enemies/G" + std::to_string(i);
        groups.push_back(Ref(g + "#engine::CanvasGroup"));
        panels.push_back(Ref(g + "/Panel"));
        effects.push_back(Ref(g + "/Effect"));
        enemyNodes.push_back(Node("G" + std::to_string(i),
                                  Json::array({Component("engine::CanvasGroup", Json::object())}),
                                  {Node("Panel"), Node("Effect")}));
    }
    Json monsters = Json::array(), monsterNodes = Json::array();
    // Three monster views stand against the two monsters that OnFloor places, so there is a view
    // left over to show what an unused one says.
    for (int i = 0; i < 3; ++i) {
        const std::string m = "Monsters/M" + std::to_string(i);
        monsters.push_back(Ref(m + "#UiMonsterView"));
        monsterNodes.push_back(
            Node("M" + std::to_string(i),
                 Json::array({Component("UiMonsterView", {{"NameText", Ref(m + "/Name#engine::Text")}})}),
                 Json::array({Node("Name", Json::array({Text()}))})));
    }
    // The transition state is given a length of 2 seconds, and the reveal test counts on it: 0.6
    // of it is 1.2 seconds. The animator rests in "Idle" until the screen starts something else.
    Json animator = {
        {"type", "engine::Animator"},
        {"fields",
         {{"controller",
           {{"layers",
             {{{"name", "Base"},
               {"defaultState", "Idle"},
               {"states",
                {{{"name", "Idle"}, {"length", 1}}, {{"name", "TrainTowerStageViewTop"}, {"length", 2}}}}}}}}}}}};
    Json fields = {{"StageEnemyGroups", groups},
                   {"StageEnemyPanels", panels},
                   {"StageEnemyEffectPanels", effects},
                   {"BgAnimator", Ref("Bg#engine::Animator")},
                   {"MaskAnimator", Ref("Mask#engine::Animator")},
                   {"MonsterViews", monsters},
                   {"SuggestPowerText", Ref("Power#engine::Text")},
                   {"TitleText", Ref("Title#engine::Text")},
                   {"CoinText", Ref("Coin#engine::Text")},
                   {"FightCostButton", Ref("Cost#engine::Button")},
                   {"FightCostText", Ref("Cost/Num#engine::Text")},
                   {"SkillPanel", Ref("Skills")},
                   {"WinRulesWidget", Ref("Rules#TrainTowerWinRulesWidget")},
                   {"IdleTimeText", Ref("Idle/Label#engine::Text")},
                   {"RankRateButton", Ref("Rank#engine::Button")},
                   {"RankRateText", Ref("Rank/Text#engine::Text")},
                   {"AttackButton", Ref("Attack#engine::Button")},
                   {"CollectYieldButton", Ref("Collect#engine::Button")},
                   {"QuickCollectButton", Ref("Quick#engine::Button")},
                   {"ExchangeShopButton", Ref("Shop#engine::Button")},
                   {"EditTeamButton", Ref("Edit#engine::Button")},
                   {"FloorRewardButton", Ref("Rewards#engine::Button")},
                   {"CloseButton", Ref("Close#engine::Button")}};
    // The rank button starts inactive, so seeing it means the reply has shown it. The skill panel,
    // the series rules and the idle label start active, so finding one hidden means the screen has
    // hidden it. Each button has a position of its own.
    return Template(
        Node(kDetail, Json::array({Component(kDetail, fields)}),
             {Node("Enemies", Json::array(), enemyNodes), Node("Bg", Json::array({animator})),
              Node("Mask", Json::array({Component("engine::Animator", Json::object())})),
              Node("Monsters", Json::array(), monsterNodes), Node("Power", Json::array({Text()})),
              Node("Title", Json::array({Text()})), Node("Coin", Json::array({Text()})),
              ButtonNode("Cost", -400, 600, Json::array({Node("Num", Json::array({Text()}))})), Node("Skills"),
              RulesNode("Rules"), Node("Idle", Json::array(), Json::array({Node("Label", Json::array({Text()}))})),
              Inactive(ButtonNode("Rank", -400, 400, Json::array({Node("Text", Json::array({Text()}))}))),
              ButtonNode("Attack", 0, -700), ButtonNode("Collect", -400, -400), ButtonNode("Quick", -200, -400),
              ButtonNode("Shop", 0, -400), ButtonNode("Edit", 200, -400), ButtonNode("Rewards", 400, -400),
              ButtonNode("Close", 400, 800)}));
}

// The markers for a win, a loss and the state of a series all start active. Where a test finds one
// hidden, the result view has hidden it.
std::string ResultTemplate() {
    Json fields = {{"WinAnim", Ref("WinAnim")},
                   {"WinBg", Ref("WinBg")},
                   {"LootArea", Ref("Loot")},
                   {"LoseAnim", Ref("LoseAnim")},
                   {"LoseBg", Ref("LoseBg")},
                   {"ReplayButton", Ref("Replay#engine::Button")},
                   {"SeriesArea", Ref("Series")},
                   {"ColorImages", Json::array({Ref("WinBg#engine::Image")})},
                   {"WinColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                   {"LoseColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                   {"EliteRuleMarker", Ref("Series/Elite")},
                   {"BossRuleMarker", Ref("Series/Boss")},
                   {"WinRulesWidget", Ref("Series/Rules#TrainTowerWinRulesWidget")},
                   {"ProgressText", Ref("Series/Progress#engine::Text")},
                   {"ContinueMarker", Ref("Series/Continue")},
                   {"PassMarker", Ref("Series/Pass")},
                   {"FailedText", Ref("Series/Failed#engine::Text")},
                   {"QuitButton", Ref("Quit#engine::Button")},
                   {"NextButton", Ref("Next#engine::Button")},
                   {"RefightButton", Ref("Refight#engine::Button")}};
    return Template(
        Node(kResult, Json::array({Component(kResult, fields)}),
             {Node("WinAnim"), Node("WinBg", Json::array({Image(false)})), Node("Loot"), Node("LoseAnim"),
              Node("LoseBg"), ButtonNode("Replay", -300, -600),
              Node("Series", Json::array(),
                   {Node("Elite"), Node("Boss"), RulesNode("Series/Rules"), Node("Progress", Json::array({Text()})),
                    Node("Continue"), Node("Pass"), Node("Failed", Json::array({Text()}))}),
              ButtonNode("Quit", -100, -600), ButtonNode("Next", 100, -600), ButtonNode("Refight", 300, -600)}));
}

// The row template lies inside the list, so its own references have to run from the popup's root
// through "List/" and the item's name.
std::string RewardsTemplate() {
    const std::string at = "List/TrainTowerRecordPopupItem/";
    Json item =
        Sized(Node("TrainTowerRecordPopupItem",
                   Json::array({Component("TrainTowerRecordPopupItem", {{"TitleText", Ref(at + "Title#engine::Text")},
                                                                        {"CollectedMark", Ref(at + "Collected")}})}),
                   {Node("Title", Json::array({Text()})), Node("Collected")}),
              600, 100);
    return Template(Node(kRewards,
                         Json::array({Component(kRewards, {{"FloorList", Ref("List#engine::LoopListView")},
                                                           {"ProgressText", Ref("Progress#engine::Text")}})}),
                         {LoopList("List", "List", {item}), Node("Progress", Json::array({Text()}))}));
}

class TrainTowerScreensTest : public TrainTowerScreenFixture {
protected:
    void SetUp() override {
        TrainTowerScreenFixture::SetUp();
        RegisterBattleHudWidgetTypes();
        h.Content().Put(RegisteredViewPath(kDetail), DetailTemplate());
        h.Content().Put(RegisteredViewPath(kResult), ResultTemplate());
        h.Content().Put(RegisteredViewPath(kRewards), RewardsTemplate());
        // This team item is a bare node, enough for the screen to finish loading. The sample
        // screen's test puts the full template in its place.
        h.Content().Put(TrainTowerDetailView::TeamItemTemplate, Template(Node("CommonTeamItem")));
        // The battle page gets its component and no fields. The path comes from the screen
        // registry, so the template lies where the page will be looked for.
        h.Content().Put(
            std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
            Template(Node(BattleUiView::Name, Json::array({Component(BattleUiView::Name, Json::object())}))));
        for (const char* screen : {"PveListView", "TrainTowerCollectYieldPopup", "TrainTowerQuickCollectPopup",
                                   "ContentAExchangeShopView", "EditTeamPage", "LeaderBoardView"})
            ui->AddScreenTemplate(screen);
        // The fight start ends in the scene named "Battle" and waits for the gate view's
        // resources, so both have to be there before a test taps the attack button.
        engine::Scene* battle = h.Engine().CreateScene("Battle");
        battle->CreateRoot("GateView")->AddComponent<GateView>();
        // Turns the data handed to the battle scene into one line of text: battle id, number of
        // the fight type, whether a reply came with it, and the layout. A fight on floor 4 gives
        // "fight cb1 7 reply v4".
        fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
            [this](const std::string& id, FightType type, const CommandChangeInfo& info, const std::string& layout) {
                events.push_back("fight " + id + " " + std::to_string(static_cast<int>(type)) + " " +
                                 (info.HasValue() ? "reply" : "none") + " " + layout);
            });
        // Floors 1 to 6 on the layouts "v<floor>"; the tower's challenge battle "cb1".
        for (int floor = 1; floor <= 6; ++floor) {
            Json view = testsupport::BattleLayoutRow("v" + std::to_string(floor), {});
            view["bg_top_img"] = "top" + std::to_string(floor);
            data.Add("BattleView", view);
        }
        data.Add("ChallengeBattle", testsupport::ChallengeBattleRow("cb1", Json::array()));
        // The monsters in OnFloor name "f1" as the formation of both waves, so the row must exist
        // for the floor to be read.
        data.Add("EnemyFormation",
                 Json{{"id", "f1"}, {"name", "f1"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
        data.AddHeroBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 5, "0", 3));
        // The list is indexed by the floor itself, starting from 0, so seven entries cover floors
        // 0 to 6 and floor 4 reads "p4".
        setting["team_power_display"] = {"p0", "p1", "p2", "p3", "p4", "p5", "p6"};
        // The two bands end at floor 8, which makes 8 the last rewarded floor. The reward list's
        // test sets the open floor below that.
        setting["floor_clear_reward"] = {{{"floor_min", 1}, {"floor_max", 3}, {"fixed_reward", Reward("i-coin", 1)}},
                                         {{"floor_min", 4}, {"floor_max", 8}, {"fixed_reward", Reward("i-coin", 2)}}};
        // The texts are loaded again together with the base fixture's, and the few that take a
        // number show it in a form that the tests can compare exactly.
        testsupport::LoadLanguage({kTexts,
                                   "ui_defense_team_empty_title=Empty team\nui_challenge_battle_clearance=Locked\n"
                                   "trial_battle_result_rule_count={0} won {1} lost\n"
                                   "trial_battle_result_rule_fail=Failed after {0}\nelite_win_rule=Best of 3\n"
                                   "boss_win_rule=Best of 5\nui_no_one_ranked=Nobody\nui_download_assets=Loading\n"
                                   "ui_trial_exceed_percentage=Ahead of {0}\ncommon_dialogue_title=Tip"});
    }
    // The subscription goes first, because its handler writes to this object. The settlement, the
    // battle flags, the gate's resources and the current scene state are static and are set or
    // filled by tests, so they go back to their starting values before the base tears down.
    void TearDown() override {
        fightData_.Reset();
        TrainTowerFightEndCommand::ResetStaticFields();
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        BattleViewEventListener::BattleHasStart = false;
        SceneController::CurrentSceneState = SceneEnum::City;
        TrainTowerScreenFixture::TearDown();
    }

    // The player on the floor (layout "v<floor>", monsters "m1" and "m2" in two waves) of the series length and
    // progress, with the team "t1" of one hero, floors open up to `open`.
    void OnFloor(int32_t floor, int32_t fights = 1, Json progress = Json::object(), int32_t open = 10,
                 const std::string& members = "") {
        // The settings row enters the data here and not in SetUp, so a test's changes to `setting`
        // have to be made before this call.
        data.Add("TrainTowerSetting", setting);
        Connect();
        // "monsters" is JSON inside a string, with one entry of formation, monster ids and numbers
        // for each wave. The last collection lies 100 seconds back, the value the idle label is
        // checked against.
        Json tower = {{"id", "tt"},
                      {"base_id", "cb1"},
                      {"stage",
                       {{"id", "s" + std::to_string(floor)},
                        {"stage_level", floor},
                        {"battle_view_id", "v" + std::to_string(floor)},
                        {"monsters", R"([["f1", ["m1"], [1]], ["f1", ["m2"], [1]]])"}}},
                      {"real_collect_time", Now - 100},
                      {"max_total_times", fights},
                      {"stage_progress", std::move(progress)}};
        // `teams` and `members` are pasted in as raw JSON members, so they need the form "key":
        // value without a comma at either end.
        Player(R"("channel_gem": {"free": 30}, "heroes": {"h1": {"id": "h1", "base_id": "red", "level": 1}}, )" +
                   teams + R"(, "train_tower": )" + tower.dump() + (members.empty() ? std::string() : ", " + members),
               Now);
        // The open floors, as the login reply's text gives them.
        user->TrainTowerSetting = std::make_shared<::TrainTowerSetting>();
        // Floors up to `open` can be fought now, and five more from an hour after Now. With `open`
        // at 3, moving the clock by 3600 seconds opens floor 8.
        user->TrainTowerSetting->CurrentFloor = open;
        user->TrainTowerSetting->NextOpenFloor = open + 5;
        user->TrainTowerSetting->NextOpenTime = Now + 3600;
    }
    TrainTowerDetailView* OpenDetail(std::any param = {}) {
        ui->Manager().ShowUi(kDetail, param);
        h.StepFrames(3);
        return Detail();
    }
    // Looks the screen up anew on each call and gives null when it is not on the normal layer.
    // That is safer than a kept pointer in the tests that close the screen and open it again.
    TrainTowerDetailView* Detail() {
        engine::Node* node = Under(UiLayerEnum::Normal, kDetail);
        return node ? node->GetComponent<TrainTowerDetailView>() : nullptr;
    }
    engine::Node* D(const std::string& path) { return Under(UiLayerEnum::Normal, kDetail, path); }
    // An empty path gives the screen's root node, which is how the tests get at the view
    // component.
    engine::Node* R(const std::string& path) { return Under(UiLayerEnum::Normal, kResult, path); }
    // A missing node or button also gives false. A test expecting false should therefore have seen
    // the button work at some point, as the fight start does by tapping it.
    bool Interactable(const std::string& path) {
        const engine::Node* node = D(path);
        const engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    // Grey is told by the image's material and has nothing to do with whether the button can be
    // tapped: a greyed attack button still answers with a toast.
    bool Greyed(const std::string& path) {
        const engine::Node* node = D(path);
        const engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image && image->material && image->material->name == "UiGray";
    }
    bool OnStack(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }
    // The two frames after the tap give the screen time to act on it. Tests that must look at the
    // very next frame call TapNode and step once themselves.
    void TapD(const std::string& path) {
        TapNode(D(path));
        h.StepFrames(2);
    }

    // The player's teams and the tower team OnFloor gives.
    std::string teams = R"("teams": {"t1": {"id": "t1", "heroes": {"0": "h1"}}, "t0": {"id": "t0", "heroes": {}}},
                           "team_types": {"4": "t1"})";
    std::vector<std::string> events;
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
};

// Floor 4 of two waves: the suggested power is the list's entry 4, the title and the monsters, a third monster
// view names no one, and the idle-time label counts the seconds since the last collection.
TEST_F(TrainTowerScreensTest, TheFloorScreenShowsTheFloorItsEnemiesAndItsPower) {
    OnFloor(4);
    OpenDetail();
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(TextOf(D("Power")), "p4");
    EXPECT_EQ(TextOf(D("Title")), "Floor 4");
    EXPECT_EQ(Detail()->ModelView().MonsterList, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(TextOf(D("Monsters/M2/Name")), "无");
    // The team comes from the player's "team_types", where entry "4" names "t1".
    EXPECT_EQ(Detail()->ModelView().TeamId, std::optional<std::string>("t1"));
    // The battle row "cb1" has no stage skills and the floor is a single fight, so both parts are
    // hidden although the template has them active.
    EXPECT_FALSE(Shown(D("Skills")));
    EXPECT_FALSE(Shown(D("Rules")));
    EXPECT_TRUE(Shown(D("Idle")));
    EXPECT_EQ(TextOf(D("Idle/Label")), Foundation::Utility::SecondsFormat(100, 3));
    // The query goes out by itself when the screen opens. After waiting for the first one, the
    // count makes sure that opening does not ask twice.
    ASSERT_TRUE(h.RunUntilExternal([&] { return !Sent("get_train_tower_rank").empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(Sent("get_train_tower_rank").size(), 1u);
}

// The team item's template loads late: the screen prepares, then shows.
// The sample floor screen: the tower team selected among the player's teams, and one icon per stage skill
// copied from the screen's icon template into the skill panel, the template itself left hidden.
TEST_F(TrainTowerScreensTest, TheSampleFloorScreenShowsTheTeamPageAndTheStageSkills) {
    // The sample templates use the card components, so their types are registered before the
    // templates are put in place of the small ones from SetUp.
    RegisterUiCardTypes();
    for (const std::string& at : {RegisteredViewPath(kDetail), std::string(TrainTowerDetailView::TeamItemTemplate)})
        h.Content().Put(at, testsupport::ReadTestFile("content/sample/catalogue/" + at + ".json"));
    // This row has the same id as the one SetUp added without skills, and the screen shows the
    // skills given here.
    data.Add("ChallengeBattle",
             testsupport::ChallengeBattleRow("cb1", Json::parse(R"([{"stage_skill": "sk1", "turns": 2},
                                                                    {"stage_skill": "sk2", "turns": 3}])")));
    data.AddEquipmentBasics();
    // The tower's team is the second of three, so the page index reads "2/3". Setting `teams` has
    // to come before OnFloor, which copies it into the player.
    teams = R"("teams": {"0": {"id": "0", "heroes": {"0": "h1"}}, "1": {"id": "1", "heroes": {}},
                         "2": {"id": "2", "heroes": {}}}, "team_types": {"4": "1"})";
    OnFloor(4);
    OpenDetail();
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Detail()->ModelView().TeamId, std::optional<std::string>("1"));
    EXPECT_EQ(TextOf(D("TeamPage/Index")), "2/3");
    // One page per team, each with a card per slot: team "0" holds the level 1 hero in its first.
    std::vector<engine::Node*> pages;
    // The content node may hold children that are not pages on show, so just the active ones that
    // carry a team item are counted.
    for (engine::Node* child : D("TeamPage/Content")->Children())
        if (child->ActiveSelf() && child->GetComponent<CommonTeamItem>()) pages.push_back(child);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Shown(pages[0]->Find("Hero0/Info")));
    EXPECT_EQ(TextOf(pages[0]->Find("Hero0/Info/Level")), "1");
    EXPECT_TRUE(Shown(pages[0]->Find("Hero1/Empty")));
    EXPECT_TRUE(Shown(pages[1]->Find("Hero0/Empty")));

    ASSERT_TRUE(Shown(D("Skills")));
    std::vector<std::string> turns;
    for (engine::Node* icon : D("Skills")->Children()) {
        EXPECT_TRUE(icon->ActiveSelf());
        ASSERT_NE(icon->GetComponent<StageSkillButton>(), nullptr);
        turns.push_back(TextOf(icon->Find("Turns")));
    }
    // The number after the slash is each skill's "turns" from the battle row, in the row's order.
    EXPECT_EQ(turns, (std::vector<std::string>{"0/2", "0/3"}));
    EXPECT_FALSE(Shown(D("SkillTemplate")));
    EXPECT_EQ(TextOf(D("Title")), "Floor 4");
}

TEST_F(TrainTowerScreensTest, TheFloorScreenPreparesUntilTheTeamItemTemplateHasLoaded) {
    // The delay is chosen so that the template is still loading after the first 2 frames and has
    // arrived after 6 more. That leaves a moment in which the screen is open but not ready.
    h.SetLatency(TrainTowerDetailView::TeamItemTemplate, 4);
    OnFloor(4);
    ui->Manager().ShowUi(kDetail);
    h.StepFrames(2);
    const engine::Animator* mask = D("Mask")->GetComponent<engine::Animator>();
    // The trigger history shows the order of the states and not just the last one, so a "Show"
    // sent too early would be seen here.
    EXPECT_EQ(mask->TriggerHistory(), std::vector<std::string>{"Preparing"});
    EXPECT_EQ(TextOf(D("Title")), "");
    h.StepFrames(6);
    EXPECT_EQ(mask->TriggerHistory(), (std::vector<std::string>{"Preparing", "Show"}));
    EXPECT_EQ(TextOf(D("Title")), "Floor 4");
}

TEST_F(TrainTowerScreensTest, ASuggestedPowerListWithoutTheFloorShowsNoPower) {
    // Floor 4 is past the end of a list of two, and the answer is an empty text instead of the
    // last entry or an error.
    setting["team_power_display"] = {"p0", "p1"};
    OnFloor(4);
    OpenDetail();
    EXPECT_EQ(TextOf(D("Power")), "");
}

// Rank replies: the rate is (1 - rank / total) x 100 truncated, held in 1 to 99; no rank or no positive total
// shows nothing.
TEST_F(TrainTowerScreensTest, TheRankRateOfARankReply) {
    struct Case {
        int32_t rank, total;
        std::optional<int32_t> rate;
    };
    // The edges of the formula: rank 1 of 200 is 99.5 and is cut to 99; rank 200 of 200 is 0 and
    // is raised to 1; rank 0 of 50 is 100 and is lowered to 99. In the middle, 1 of 4 is exactly
    // 75.
    for (const Case& c : std::vector<Case>{{1, 200, 99},
                                           {200, 200, 1},
                                           {100, 200, 50},
                                           {1, 4, 75},
                                           {0, 50, 99},
                                           {5, -1, std::nullopt},
                                           {-1, -1, std::nullopt},
                                           {3, 0, std::nullopt}})
        EXPECT_EQ(TrainTowerDetailModelView::RankRate(c.rank, c.total), c.rate) << c.rank << " of " << c.total;

    // The tip at the end of this test needs its templates and a ViewHelper in the scene, and both
    // are in place before the event that ends the loading is raised.
    testsupport::PutFloatTipTemplates(h);
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    LoadingItemBase::AllCompleteEvent.Invoke();  // the tips load once loading ends
    // The reply is queued before the screen opens, because opening it sends the query.
    server.Reply("get_train_tower_rank", Json{{"rank", 1}, {"total", 4}});
    OnFloor(4);
    OpenDetail();
    ASSERT_TRUE(h.RunUntilExternal([&] { return Shown(D("Rank")); }, std::chrono::seconds(10)));
    EXPECT_EQ(TextOf(D("Rank/Text")), "75%");

    // The rate's tip names it.
    TapD("Rank");
    engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_TRUE(tip && tip->ActiveInHierarchy());
    EXPECT_EQ(TextOf(tip->Find("Name")), "Tip");
    EXPECT_EQ(TextOf(tip->Find("Desc")), "Ahead of 75%");
}

TEST_F(TrainTowerScreensTest, ARankReplyWithoutATotalLeavesTheRateHidden) {
    // A missing total is read as -1, the same case as rank 5 of -1 in the table above, so there is
    // no rate to show.
    server.Reply("get_train_tower_rank", Json{{"rank", 5}});
    OnFloor(4);
    OpenDetail();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return ResponseOf("get_train_tower_rank") != nullptr; }, std::chrono::seconds(10)));
    // The button starts hidden, so checking at once would prove little. The extra frames give a
    // wrong update the time to appear.
    h.StepFrames(2);
    EXPECT_FALSE(Shown(D("Rank")));
}

// The open floor is the current one, or the next one from its opening time on; the attack button is greyed
// while it is below the floor or the floor is beaten.
TEST_F(TrainTowerScreensTest, TheAttackButtonIsGreyedBelowTheOpenFloor) {
    OnFloor(4, 1, Json::object(), 3);
    OpenDetail();
    EXPECT_EQ(Detail()->ModelView().CurMaxFloor, 3);
    EXPECT_TRUE(Greyed("Attack"));
    // The tap still gets through to the grey button, and the toast tells the player why the fight
    // does not start.
    TapD("Attack");
    EXPECT_EQ(shownTips, (std::vector<std::string>{"Locked"}));

    // The clock is moved to the very second of the opening, so the limit itself counts as open.
    // The change event makes the view model work out the floor again: 3 + 5 = 8.
    SetNow(Now + 3600);
    Detail()->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_EQ(Detail()->ModelView().CurMaxFloor, 8);
    EXPECT_FALSE(Greyed("Attack"));

    // The floor is now open, so the grey that returns can come from the beaten stage alone.
    user->TrainTower->Stage()->Defaulted = true;
    Detail()->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_TRUE(Greyed("Attack"));
}

// The empty team is told before the locked floor; a team id that names no team counts as empty.
TEST_F(TrainTowerScreensTest, TheFightCheckTellsAnEmptyTeamBeforeALockedFloor) {
    OnFloor(4, 1, Json::object(), 3);
    OpenDetail();
    // Floor 4 is locked as well, with 3 open, so both reasons hold and the toast shows which is
    // told first. "t0" exists without heroes, and "nobody" is not among the player's teams.
    for (const char* team : {"t0", "nobody"}) {
        Detail()->ModelView().TeamId = team;
        TapD("Attack");
    }
    Detail()->ModelView().TeamId = "t1";
    TapD("Attack");
    EXPECT_EQ(shownTips, (std::vector<std::string>{"Empty team", "Empty team", "Locked"}));
    // A refused check must stay local: whatever the reason, no begin has gone to the server.
    EXPECT_TRUE(Sent("train_tower_fight_begin").empty());
}

// Nothing goes out before the battle's assets and resources have loaded; then the begin with the team; 0.5 s
// after its reply the battle page opens and the Battle scene gets the tower's fight; the mask goes once the
// battle has started.
TEST_F(TrainTowerScreensTest, TheFightStartLoadsSendsTheBeginAndEntersTheBattle) {
    OnFloor(4);
    OpenDetail();
    // The rank query sent on opening has to be answered first. If it were still under way, it
    // could be counted as a request of the fight start.
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return ResponseOf("get_train_tower_rank") != nullptr; }, std::chrono::seconds(10)));
    // The server keeps this reply back until ReleaseHeld, which gives the test a stable moment
    // between the request and its answer.
    server.AddFault({FaultKind::Hold, 1, "train_tower_fight_begin"});
    server.Reply("train_tower_fight_begin", Json{{"seed", 9}});
    const size_t before = server.RequestCount();
    TapNode(D("Attack"));
    h.Step();
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(Interactable("Attack"));
    EXPECT_EQ(server.RequestCount(), before) << "nothing is sent while the battle loads";
    // The begin has now reached the server, and the resources are found loaded at that point, so
    // the loading came before the request.
    UntilHeld(1);
    EXPECT_TRUE(GateView::AllResourceLoaded());
    const std::vector<Json> begins = Sent("train_tower_fight_begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(Keys(begins[0]), (std::vector<std::string>{"time", "player_id", "team_id"}));
    EXPECT_EQ(begins[0]["team_id"], "t1");
    // Some frames pass with the reply still held, and nothing moves on: the button stays locked,
    // the mask stays up and the battle page stays closed.
    h.StepFrames(5);
    EXPECT_FALSE(Interactable("Attack"));
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(OnStack("BattleUiPage"));

    server.ReleaseHeld();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return Detail()->ModelView().ResponseData != nullptr; }, std::chrono::seconds(10)));
    // The two steps enclose the delay of 0.5 seconds: at 0.4 nothing has happened yet, and at 0.6
    // the fight has been handed to the battle scene.
    h.StepSeconds(0.4);
    EXPECT_TRUE(events.empty());
    h.StepSeconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"fight cb1 7 reply v4"}));
    EXPECT_TRUE(Interactable("Attack"));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    h.StepFrames(2);
    EXPECT_TRUE(OnStack("BattleUiPage"));
    EXPECT_TRUE(MaskShown()) << "until the battle has started";
    // No battle runs behind the small page template, so the test sets the flag by hand that a
    // started battle would set.
    BattleViewEventListener::BattleHasStart = true;
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
}

TEST_F(TrainTowerScreensTest, ARefusedBeginKeepsTheMask) {
    OnFloor(4);
    OpenDetail();
    server.Reply("train_tower_fight_begin", Json{{"status", 3504}});
    TapNode(D("Attack"));
    h.Step();
    ASSERT_TRUE(
        h.RunUntilExternal([&] { return FailureOf("train_tower_fight_begin") != nullptr; }, std::chrono::seconds(10)));
    // A full second is twice the delay between a good reply and the battle, so a fight that went
    // ahead despite the refusal would have left its line in `events`.
    h.StepSeconds(1);
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(events.empty());
    // The refusal does not end the start: the view model still counts the fight as running, in
    // step with the mask that stays up.
    EXPECT_TRUE(Detail()->FightRunning());
}

// A floor reached by a passed fight: the enemies hide until the transition has run past 0.6 of its length,
// then show one by one a second apart; the effects hide a second after the last.
TEST_F(TrainTowerScreensTest, ANewFloorRevealsItsEnemiesAfterTheTransition) {
    OnFloor(5);
    // The flag marks the floor as newly reached, and the two images are those of the floor just
    // left and of the new one.
    OpenDetail(std::make_shared<TrainTowerDetailParam>(true, "top4", "top5"));
    auto alpha = [&](int i) { return D("Enemies/G" + std::to_string(i))->GetComponent<engine::CanvasGroup>()->alpha; };
    // Panel and effect are told apart here: the enemy itself is hidden, with its group at alpha 0,
    // while the effect that covers it is already on show.
    EXPECT_FALSE(Shown(D("Enemies/G0/Panel")));
    EXPECT_TRUE(Shown(D("Enemies/G0/Effect")));
    EXPECT_EQ(alpha(0), 0.0f);
    // 0.6 of a 2-second transition.
    h.StepSeconds(1.1);
    EXPECT_FALSE(Shown(D("Enemies/G0/Panel")));
    // Together with the step before this makes 1.3 seconds, just past the 1.2 at which the first
    // enemy appears. The second is still hidden, since it follows a second later.
    h.StepSeconds(0.2);
    EXPECT_TRUE(Shown(D("Enemies/G0/Panel")));
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_FALSE(Shown(D("Enemies/G1/Panel")));
    h.StepSeconds(1.0);
    EXPECT_TRUE(Shown(D("Enemies/G1/Panel")));
    EXPECT_TRUE(Shown(D("Enemies/G1/Effect")));
    // The second enemy came at about 2.2 seconds, so the effects are due to go at about 3.2. At
    // 4.3 both are gone.
    h.StepSeconds(2.0);
    EXPECT_FALSE(Shown(D("Enemies/G0/Effect")));
    EXPECT_FALSE(Shown(D("Enemies/G1/Effect")));

    // Without the flag the background rests at the transition's end and the enemies show at once.
    Detail()->CloseMethod();
    h.StepFrames(2);
    OpenDetail();
    EXPECT_TRUE(Shown(D("Enemies/G0/Panel")));
    const engine::AnimatorStateInfo info = D("Bg")->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    // The same transition state is used without playing it from the start: a normalized time of at
    // least 0.5 right after opening means that the screen jumped ahead.
    EXPECT_TRUE(info.IsName(TrainTowerDetailView::TransitionState));
    EXPECT_GE(info.normalizedTime, 0.5f);
}

// Below the collect floor both pop-ups stay closed with the toast, and the idle label is hidden; at the cap
// the label reads full.
TEST_F(TrainTowerScreensTest, TheIdlePopUpsOpenFromTheCollectFloorOn) {
    // Floor 2 is then one below the limit, and the record put in later is on floor 3, the limit
    // itself, where collecting is allowed.
    setting["reward_required_floor"] = 3;
    OnFloor(2);
    OpenDetail();
    TapD("Collect");
    TapD("Quick");
    EXPECT_EQ(shownTips, (std::vector<std::string>{"Clear first", "Clear first"}));
    EXPECT_FALSE(OnStack("TrainTowerCollectYieldPopup"));
    EXPECT_FALSE(OnStack("TrainTowerQuickCollectPopup"));
    EXPECT_FALSE(Shown(D("Idle")));

    // 40000 seconds lie past the cap of 36000, so the label stops counting and reads full. The
    // record is swapped on the player directly, and the change event has the open screen read it.
    user->TrainTower = std::make_shared<TrainTower>(Json::parse(R"({"id": "tt", "base_id": "cb1",
        "stage": {"id": "s3", "stage_level": 3, "battle_view_id": "v3", "monsters": "[[\"f1\", [\"m1\"], [1]]]"},
        "real_collect_time": )" + std::to_string(Now - 40000) + "}")
                                                        .get<TrainTower>());
    Detail()->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_EQ(TextOf(D("Idle/Label")), "Full");
    TapD("Collect");
    ASSERT_TRUE(OnStack("TrainTowerCollectYieldPopup"));
    // The floor has to be passed as exactly int32_t, since any_cast throws for another integer
    // type.
    EXPECT_EQ(std::any_cast<int32_t>(ui->Screen("TrainTowerCollectYieldPopup")->LastParam), 3);
    TapD("Quick");
    EXPECT_TRUE(OnStack("TrainTowerQuickCollectPopup"));
}

// The shop, team editor and floor-reward buttons open their screens with the floor's values.
TEST_F(TrainTowerScreensTest, TheButtonsOpenTheShopTheTeamEditorAndTheFloorRewards) {
    // The shop's id comes from the settings row, so it is set before OnFloor loads that row.
    setting["exchange_shop"] = "shop7";
    OnFloor(4);
    OpenDetail();
    TapD("Shop");
    ASSERT_NE(ui->Screen("ContentAExchangeShopView"), nullptr);
    const auto shop = UiViewParam::ParamAs<ContentExchangeShopPara>(ui->Screen("ContentAExchangeShopView")->LastParam);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Id, "shop7");
    // The opened screen is closed before the next tap, so that the floor screen is on top again
    // when the following button is pressed.
    ui->Manager().CloseUi("ContentAExchangeShopView");
    h.StepFrames(2);

    TapD("Edit");
    ASSERT_NE(ui->Screen("EditTeamPage"), nullptr);
    const auto edit = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Mode, EditTeamPageModeEnum::TrainingTowerTeam);
    EXPECT_EQ(edit->TeamId, "t1");
    // The editor is opened for the tower alone: the arena type stays at -1 and no stage id is
    // given.
    EXPECT_EQ(static_cast<int32_t>(edit->ArenaType), -1);
    EXPECT_FALSE(edit->StageId);
    ui->Manager().CloseUi("EditTeamPage");
    h.StepFrames(2);

    TapD("Rewards");
    h.StepFrames(2);
    ASSERT_TRUE(OnStack(kRewards));
    EXPECT_EQ(Under(UiLayerEnum::Popup, kRewards)->GetComponent<TrainTowerRecordRewardPopup>()->ModelView().FloorLevel,
              4);
}

// Closing opens the mode list first when it is not in the stack.
TEST_F(TrainTowerScreensTest, ClosingOpensTheModeListWhenItIsNotOpen) {
    OnFloor(4);
    OpenDetail();
    TapD("Close");
    h.StepFrames(2);
    EXPECT_TRUE(OnStack("PveListView"));
    EXPECT_FALSE(OnStack(kDetail));
    // The mode list is still in the stack from the first closing, so the second one goes through
    // the other case, in which closing finds the list already there.
    OpenDetail();
    TapD("Close");
    EXPECT_TRUE(OnStack("PveListView"));
    EXPECT_FALSE(OnStack(kDetail));
}

// ---- Result -----------------------------------------------------------------------------------------------------

class TrainTowerResultTest : public TrainTowerScreensTest {
protected:
    // The settlement of a fight on floor 4 of the series length and progress.
    void Settle(bool won, int32_t fights, Json progress, bool newStage = false) {
        // The award is left empty and one piece of equipment is given, so an item on the result
        // screen can come from the equipment alone. The images are filled just for a new floor.
        // The result view reads its settlement from the static field, so this has to run before
        // OpenResult where the result should show at once.
        auto settlement = std::make_shared<TrainTowerFightSettlement>();
        settlement->IsWin = won;
        settlement->IsNewStage = newStage;
        settlement->LastStageBattleTopImage = newStage ? "top4" : "";
        settlement->NewStageBattleTopImage = newStage ? "top5" : "";
        settlement->FightAward = std::make_shared<YieldResult>();
        settlement->Equipments.insert_or_assign("e1", "eq_base");
        Json tower = {{"id", "tt"}, {"max_total_times", fights}, {"stage_progress", std::move(progress)}};
        settlement->TrainTower = std::make_shared<TrainTower>(tower.get<TrainTower>());
        TrainTowerFightEndCommand::FightSettlement = settlement;
    }
    // The outcome travels as std::optional<bool>, also when a plain bool is given, so the screen
    // receives the same parameter type from each test.
    void OpenResult(std::optional<bool> win) {
        ui->Manager().ShowUi(kResult, win);
        h.StepFrames(3);
    }
};

TEST_F(TrainTowerResultTest, SeriesProgressOfTheResult) {
    struct Case {
        const char* what;
        bool won;
        int32_t fights;
        Json progress;
        bool series, elite, pass, cont, failed;
        std::string progressText, failedText;
    };
    // A series of 3 is an elite one and of 5 a boss one. Two wins decide the first and three
    // losses the second, while 2 to 1 out of 5 decides nothing and shows the marker to go on. A
    // single fight has no series area, so its other flags are not looked at.
    const std::vector<Case> cases = {
        {"won elite", true, 3, {{"1", true}, {"2", true}}, true, true, true, false, false, "2 won 0 lost", ""},
        {"lost boss",
         false,
         5,
         {{"1", false}, {"2", false}, {"3", false}},
         true,
         false,
         false,
         false,
         true,
         "0 won 3 lost",
         "Failed after 3"},
        {"undecided boss",
         true,
         5,
         {{"1", true}, {"2", false}, {"3", true}},
         true,
         false,
         false,
         true,
         false,
         "2 won 1 lost",
         ""},
        {"single fight", true, 1, Json::object(), false, false, false, false, false, "", ""},
    };
    OnFloor(4);
    for (const Case& c : cases) {
        Settle(c.won, c.fights, c.progress);
        OpenResult(c.won);
        EXPECT_EQ(Shown(R("Series")), c.series) << c.what;
        // The background follows the last fight and not the series: the undecided boss case shows
        // the win although the floor is not passed yet.
        EXPECT_EQ(Shown(R("WinBg")), c.won) << c.what;
        if (c.series) {
            EXPECT_EQ(Shown(R("Series/Elite")), c.elite) << c.what;
            EXPECT_EQ(Shown(R("Series/Boss")), !c.elite) << c.what;
            EXPECT_EQ(Shown(R("Series/Pass")), c.pass) << c.what;
            EXPECT_EQ(Shown(R("Series/Continue")), c.cont) << c.what;
            EXPECT_EQ(Shown(R("Series/Failed")), c.failed) << c.what;
            EXPECT_EQ(TextOf(R("Series/Progress")), c.progressText) << c.what;
            if (c.failed) {
                EXPECT_EQ(TextOf(R("Series/Failed")), c.failedText) << c.what;
            }
        }
        auto* view = R("")->GetComponent<TrainTowerResultView>();
        if (c.won) {
            // The award itself is empty, so this one item is the piece that Settle put in.
            EXPECT_EQ(view->ModelView().YieldResult->Items.size(), 1u) << "one piece per new equipment";
        }
        ui->Manager().CloseUi(kResult);
        h.StepFrames(2);
    }
}

TEST_F(TrainTowerResultTest, AWonResultWaitsUnderTheMaskForTheSettlementAndTheReplayFollowsItsSwitch) {
    OnFloor(4);
    // The replay button depends on the player's switch "30", which the player does not have at
    // first. The map is made here and the switch turned on before the screen opens.
    user->FunctionStarted.emplace();
    (*user->FunctionStarted)["30"] = true;
    OpenResult(true);
    // No settlement has been stored, which is the state between the end of the fight and the
    // server's reply.
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(user->BattleLogTrainTower());
    EXPECT_TRUE(Shown(R("Replay")));
    // Storing the settlement does not by itself tell the open screen. The change event makes it
    // look again, and the mask goes once it finds the result.
    Settle(true, 1, Json::object());
    R("")->GetComponent<TrainTowerResultView>()->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_FALSE(MaskShown());
}

// Each button opens its screen and, once it is shown, leaves the battle for the City.
TEST_F(TrainTowerResultTest, TheButtonsLeaveTheBattleOnceTheirScreenIsShown) {
    OnFloor(5);
    struct Case {
        const char* button;
        const char* opens;
        bool transition;
    };
    // "Next" and "Refight" both open the floor screen, and the difference lies in the parameter:
    // just "Refight" passes on that the floor is new, with its image. The settlement is the same
    // in all three passes, so the difference comes from the button.
    for (const Case& c :
         std::vector<Case>{{"Quit", "PveListView", false}, {"Next", kDetail, false}, {"Refight", kDetail, true}}) {
        Settle(true, 1, Json::object(), true);
        // The state is put back to Battle in each pass, so that City afterwards shows that this
        // button has left the battle.
        SceneController::CurrentSceneState = SceneEnum::Battle;
        OpenResult(true);
        TapNode(R(c.button));
        h.StepFrames(4);
        EXPECT_TRUE(OnStack(c.opens)) << c.button;
        EXPECT_FALSE(OnStack(kResult)) << c.button;
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City) << c.button;
        // One side is made a std::string so that the texts are compared and not the addresses of
        // two literals.
        if (std::string(c.opens) == kDetail) {
            EXPECT_EQ(Detail()->ModelView().Param->IsNewStage, c.transition) << c.button;
            if (c.transition) {
                EXPECT_EQ(Detail()->ModelView().Param->NewStageBattleTopImage, "top5");
            }
            Detail()->CloseMethod();
        } else {
            ui->Manager().CloseUi(c.opens);
        }
        h.StepFrames(2);
    }
}

// ---- Floor rewards and widgets ----------------------------------------------------------------------------------

// Rows up to the smaller of the last rewarded floor and the open floor, titled by floor, collected below the
// player's floor.
TEST_F(TrainTowerScreensTest, TheFloorRewardListCountsTheOpenRewardedFloors) {
    // The rewards reach up to floor 8 and floors are open up to 6, so the smaller number, 6, is
    // the count of rows.
    OnFloor(4, 1, Json::object(), 6);
    ui->Manager().ShowUi(kRewards, int32_t{4});
    h.StepFrames(4);
    auto* popup = Under(UiLayerEnum::Popup, kRewards)->GetComponent<TrainTowerRecordRewardPopup>();
    EXPECT_EQ(popup->ModelView().TotalRewardCount, 6);
    EXPECT_EQ(TextOf(Under(UiLayerEnum::Popup, kRewards, "Progress")), "Floor 4");
    std::vector<std::pair<std::string, bool>> rows;
    for (engine::Node* row : Under(UiLayerEnum::Popup, kRewards, "List/Content")->Children())
        if (row->ActiveInHierarchy()) rows.emplace_back(TextOf(row->Find("Title")), Shown(row->Find("Collected")));
    // The checks below run over the rows that were found. Without this line an empty list would
    // pass them all.
    ASSERT_FALSE(rows.empty());
    for (const auto& [title, collected] : rows) {
        // The title reads "Floor " and the number, and the six characters before the number are
        // skipped. With the player on floor 4, rows 1 to 3 are collected and row 4 is not.
        const int floor = std::stoi(title.substr(6));
        EXPECT_EQ(collected, floor < 4) << title;
    }
}

TEST_F(TrainTowerScreensTest, TheSeriesWidgetMarksEachFight) {
    OnFloor(4);
    // The widget is tried on its own below a plain root, without a screen around it. The path
    // given to RulesNode is relative to that root.
    const std::string text = Template(Node("W", Json::array(), Json::array({RulesNode("Rules")})));
    engine::Node* root =
        h.Engine().Instantiate(*engine::Template::Parse(text, "W"), h.Engine().ActiveScene()->CreateRoot("Scene"));
    ASSERT_NE(root, nullptr);
    auto* widget = root->Find("Rules")->GetComponent<TrainTowerWinRulesWidget>();
    // Writes the visible marks as one text: W for won, L for lost, a dot for a fight still to
    // come. Inactive marks are left out, so the length of the text is the length of the series,
    // and "?" would be a mark that shows none of its three states.
    auto marks = [&] {
        std::string shown;
        for (int i = 0; i < 5; ++i) {
            engine::Node* mark = root->Find("Rules/Mark" + std::to_string(i));
            if (!mark->ActiveSelf()) continue;
            shown += Shown(mark->Find("Win"))       ? "W"
                     : Shown(mark->Find("Lose"))    ? "L"
                     : Shown(mark->Find("Pending")) ? "."
                                                    : "?";
        }
        return shown;
    };
    struct Case {
        int32_t fights;
        Json progress;
        std::string marks, rule;
    };
    // One loss in a series of 3 leaves two fights open, "L..", and the other two marks hidden. The
    // second case uses the same widget, so it also shows that hidden marks come back.
    for (const Case& c : std::vector<Case>{{3, {{"1", false}}, "L..", "Best of 3"},
                                           {5, {{"1", true}, {"2", false}, {"3", true}}, "WLW..", "Best of 5"}}) {
        Json tower = {{"id", "tt"}, {"stage_progress", c.progress}};
        widget->SetData(c.fights, tower.get<TrainTower>().StageProgress);
        EXPECT_EQ(marks(), c.marks) << c.fights;
        EXPECT_EQ(TextOf(root->Find("Rules/Rule")), c.rule);
        EXPECT_EQ(Shown(root->Find("Rules/Elite")), c.fights == 3);
        EXPECT_EQ(Shown(root->Find("Rules/Boss")), c.fights == 5);
    }
    // A single fight changes nothing.
    widget->SetData(1, std::nullopt);
    // The marks are still those of the series of 5 from the last pass, so the call with one fight
    // has left the widget as it was.
    EXPECT_EQ(marks(), "WLW..");
}

TEST_F(TrainTowerScreensTest, TheRankingWidgetAsksForTheTowerBoardAndNamesItsTop) {
    OnFloor(4);
    // The reply is queued first, because the widget sends its query without a tap once it has been
    // created.
    server.Reply(
        "get_ranking_info",
        Json{{"ranking", 0},
             {"score", "9"},
             {"stage_id", ""},
             {"alliance_rank_list", Json::array()},
             {"alliance_ranking", -1},
             {"alliance_score", "0"},
             {"self_alliance", nullptr},
             {"player_rank_list",
              Json::parse(
                  R"([{"id": "a", "name": "Ann", "avatar": "", "level": 9, "score": "90", "stage_id": "", "time": 1},
                                 {"id": "b", "name": "Bo", "avatar": "", "level": 8, "score": "80", "stage_id": "", "time": 2}])")}});
    // Three name texts stand against two ranked players in the reply, so the last one falls back
    // to the text for an empty place.
    Json names = Json::array({Ref("N0#engine::Text"), Ref("N1#engine::Text"), Ref("N2#engine::Text")});
    engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Board");
    const std::string text = Template(Node(
        "Ranking", Json::array({Component("TrainTowerRankingWidget", {{"NameTexts", names}})}),
        {Node("N0", Json::array({Text()})), Node("N1", Json::array({Text()})), Node("N2", Json::array({Text()}))}));
    engine::Node* ranking = h.Engine().Instantiate(*engine::Template::Parse(text, "Ranking"), root);
    ASSERT_NE(ranking, nullptr);
    // The wait ends on an answer or on a failure, so a refused query is reported by the check
    // below and not by running out of time. If neither comes, the message lists the requests that
    // were sent.
    ASSERT_TRUE(h.RunUntilExternal([&] { return ResponseOf("get_ranking_info") || FailureOf("get_ranking_info"); },
                                   std::chrono::seconds(10)))
        << [&] {
               std::string sent;
               for (const auto& request : server.Requests()) sent += request.name + " ";
               return sent;
           }();
    h.StepFrames(2);
    ASSERT_EQ(FailureOf("get_ranking_info"), nullptr);
    const std::vector<Json> asked = Sent("get_ranking_info");
    // The reply raises a notice that the widget itself may hear. Two frames have passed since the
    // answer, so a query sent in response to it would be counted here.
    ASSERT_EQ(asked.size(), 1u) << "the reply's own notice asks for nothing more";
    EXPECT_EQ(asked[0]["leader_board_id"], "5");
    EXPECT_EQ(asked[0]["rank_type"], 0);
    EXPECT_EQ(TextOf(ranking->Find("N0")), "Ann");
    EXPECT_EQ(TextOf(ranking->Find("N1")), "Bo");
    EXPECT_EQ(TextOf(ranking->Find("N2")), "Nobody");
}

}  // namespace
