// The battle page's auto-fight, move hint, speed-up and flight, opened by name in the battle scene over the
// whole-battle fixture; the flights report to the loopback game server.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/BattleState.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleSceneView.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/CommonData.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/TeamData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/GameServer.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace battle_ui_auto_fight_flight_test {

namespace {

using Json = nlohmann::json;
using testsupport::GameServer;
using namespace std::chrono_literals;

// Builds a leaf node, 80 by 80 at (x, y), with no children. A node without components is enough
// where a test reads just whether it is active.
Json Node(const std::string& name, Json components = Json::array(), float x = 0, float y = 0) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {80, 80}}}},
                {"components", std::move(components)},
                {"children", Json::array()}};
}
// The image gives the button something to be hit on. Callers place each control at its own spot so
// that a tap reaches one of them.
Json ButtonNode(const std::string& name, float x, float y) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), x, y);
}
// Like the button node, but with the game's own toggle component, which the page's AiToggle and
// SpeedUpToggle fields refer to by type.
Json ToggleNode(const std::string& name, float x, float y) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "FixedNativeBugToggle"}}}), x, y);
}

class BattleUiAutoFightFlightTest : public presentationtest::PresentationFixture {
protected:
    // Base members are built before this class's own, so h already exists when the server is given
    // it.
    BattleUiAutoFightFlightTest() : server(GameServer::WakingHarness(h)) {}

    // Settings and rows are filled in before the base SetUp, and the UI, network and player after
    // it. The result is a running Pve battle on an idle board, for a player without the speed-up
    // pass; each test then changes just what it is about.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        // Season "1" lists province "p1", which lists the fixture's stage. The player made below
        // also has the id "p1", but that is a separate use of the string.
        Add("Season", testsupport::SeasonRow("1", {"p1"}));
        Add("Province", testsupport::ProvinceRow("p1", {battletest::kStage}));
        Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));
        // The tests expect a time scale of 2 from this rate, so the number and those checks have
        // to change together.
        Settings.SpeedUpRate = 20000;
        // Pve and Arena are the configured types. Titan has no entry, and the test of the stored
        // choice relies on that.
        Settings.SpeedUpConfig.insert_or_assign(static_cast<int32_t>(FightType::Pve), true);
        Settings.SpeedUpConfig.insert_or_assign(static_cast<int32_t>(FightType::Arena), true);
        PresentationFixture::SetUp();
        ui.emplace(h);
        RegisterUiWidgetTypes();
        RegisterBattleHudWidgetTypes();
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterBattleFlowCommands();
        network.emplace(h, true);
        // A failed assertion here leaves SetUp early and GoogleTest still runs TearDown, which
        // therefore has to cope with members that were never filled in.
        ASSERT_TRUE(network->Connect(server));
        player = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000,
            "teams": {"0": {"id": "0"}}})");
        // The manager and the fixture share one object. A test that sets player->BattleSpeedUp
        // changes what the page reads, with no need to send an update.
        UserDataUpdateManager::UserDataInstance = player;
        UserDataUpdateManager::Time = 1000;
        // The team comes from the player's entry "0", so the JSON above must keep that key.
        CommonData::InBattleTeam = std::make_shared<TeamData>(player->Teams->at("0"));
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // These are the screens the page opens in the tests. They need templates to open at all,
        // and the tests then look at the parameter each was last given.
        for (const char* name : {"PassAdPopupView", "ArenaResultView", "CommonDialogue", "EventTowerView"})
            ui->AddScreenTemplate(name);
        PutPage();
        channel.RarePass = "rare_pass";
        // The static pointer refers to a member of the fixture, so TearDown sets it back to null
        // before the member is destroyed.
        GdsManager::_gdsChannelSetting = &channel;
        // The stage id in the fight data is what the log of an opened offer carries, giving "13
        // stage7". PveFightCommand has a stage id of its own, which names the fixture's real
        // stage.
        AbstractBattleCommand::FightData().FightType = FightType::Pve;
        AbstractBattleCommand::FightData().StageId = "stage7";
        PveFightCommand::StageId = battletest::kStage;
        BattleViewEventListener::BattleHasStart = true;
        // An idle board without its mask is the state in which the hint and the auto-fight may
        // act. Tests of a busy board start from here and change one condition.
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        GateView::SetActivePawnBoardMask(false);
        // Both hooks write to one list, with the prefixes "13" and "26" telling the two kinds of
        // record apart. The lambdas capture this, so StartupHooks::Clear must run before the
        // fixture goes away.
        StartupHooks::DataLogUtilityUploadOpenPassAdPopViewLog = [this](const std::string& stage) {
            records.push_back("13 " + stage);
        };
        StartupHooks::DataLogManagerRecordBattleLogBlock = [this](const BattleLogBlock& block) {
            records.push_back("26 " + block.StageType);
            blocks.push_back(block);
        };
        SceneController::CurrentSceneState = SceneEnum::Battle;
    }
    // The page and the network go first, while the statics they may use still hold. After that the
    // static state that tests change is put back, so that one test's scale, board state or replay
    // flag does not reach the next.
    void TearDown() override {
        ui.reset();
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        // The speed-up tests raise the engine's scale to 2. It is reset here as well, because a
        // failed assertion can end a test before it gets back to 1.
        h.Engine().SetTimeScale(1);
        GdsManager::_gdsChannelSetting = nullptr;
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Null;
        GateView::InRoundSettlementProcessing = false;
        BattleSceneView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        RoundSettlementBattleViewEvent::ResetStaticFields();
        StartupHooks::Clear();
        CommonData::ResetStaticFields();
        PveFightCommand::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        // Stored preferences are wiped, since a speed-up choice left behind under
        // "p1PveBattleSpeedUp" would change how the next page starts.
        PlayerPrefsUtil::DeleteAll();
        UserDataUpdateManager::UserDataInstance = nullptr;
        SceneController::CurrentSceneState = SceneEnum::City;
        PresentationFixture::TearDown();
    }

    // Builds a small battle page holding just the controls these tests use. The two toggles and
    // the quit button sit in three different corners, 600 apart, so taps cannot overlap.
    void PutPage() {
        // A path with "#type" refers to a component on the node, while a bare path, as for the two
        // effects, refers to the node itself.
        auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
        Json fields = {{"AiToggle", ref("Ai#FixedNativeBugToggle")},
                       {"SpeedUpToggle", ref("SpeedUp#FixedNativeBugToggle")},
                       {"QuitButton", ref("Quit#engine::Button")},
                       {"AutoFightEffect", ref("AiEffect")},
                       {"SpeedUpEffect", ref("SpeedUpEffect")}};
        Json children = Json::array({ToggleNode("Ai", -300, 300), ToggleNode("SpeedUp", 300, 300),
                                     ButtonNode("Quit", 300, -300), Node("AiEffect"), Node("SpeedUpEffect")});
        Json root = {{"name", BattleUiView::Name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", BattleUiView::Name}, {"fields", fields}}})},
                     {"children", children}};
        h.Content().Put(std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());
    }
    // Opens the page by name and returns its component from the Base layer, or null if the node or
    // component is not there. The three extra frames let the page settle before a test acts on it.
    BattleUiView* Open() {
        ui->Manager().ShowUi(BattleUiView::Name);
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack(BattleUiView::Name); }, 30);
        h.StepFrames(3);
        engine::Node* node = ui->Layer(UiLayerEnum::Base)->Find(BattleUiView::Name);
        return node ? node->GetComponent<BattleUiView>() : nullptr;
    }
    // Open here means present in the UI manager's stack, which is also how the tests see that a
    // page has been left.
    bool IsOpen(const char* name) { return ui->Manager().CheckUiExistInStack(name); }
    static std::string Path(const std::string& control) {
        return std::string("UiCanvas/Base/") + BattleUiView::Name + "/" + control;
    }
    // The name is a node name from PutPage, such as "Ai" or "SpeedUp". It must exist on the page,
    // as the result is used without a check.
    static FixedNativeBugToggle* Toggle(BattleUiView* page, const char* name) {
        return page->GetNode()->Find(name)->GetComponent<FixedNativeBugToggle>();
    }
    static bool Shown(BattleUiView* page, const char* name) { return page->GetNode()->Find(name)->ActiveSelf(); }
    // Taps the flee button and confirms in the dialogue.
    void Flee() {
        // An assertion that fails in this helper ends the helper and not the test, so the checks
        // after a failed Flee still run and may fail too.
        h.Tap(Path("Quit"));
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen("CommonDialogue"); }, 30));
        // The dialogue is confirmed by calling the first button's callback from the parameter the
        // page passed, not by tapping. That ties the test to what the page asked for and not to
        // the dialogue's layout.
        auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonDialogue")->LastParam);
        ASSERT_TRUE(dialogue && dialogue->Button1CallBack);
        dialogue->Button1CallBack();
    }
    // Reduces the server's requests to their names, so a test can compare the whole list and
    // notice an unexpected extra one.
    std::vector<std::string> Received() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }

    GameServer server;
    // The UI and the network are optional so that SetUp can build them in its own order and
    // TearDown can destroy them before the base is torn down.
    std::optional<testsupport::UiFixture> ui;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> player;
    GdsChannelSetting channel;
    // Short text for each call of the two log hooks. The full blocks are kept next to it for the
    // test that reads the log's content.
    std::vector<std::string> records;
    std::vector<BattleLogBlock> blocks;
};

// Fixes the whole table in one place. A fight type that is added, moved or given another
// destination fails here first.
TEST_F(BattleUiAutoFightFlightTest, TheReturnTableCoversTheSixteenFightTypesAndFiveWaitForTheReply) {
    using T = FightType;
    using S = SceneEnum;
    constexpr std::nullopt_t N = std::nullopt;
    using R = BattleUiView::FightReturnRule;
    const std::vector<R> expected{
        {T::Pve, N, N, false, S::Map, "", N, false, false},
        {T::Titan, N, S::Map, false, S::Map, "", N, false, false},
        {T::Arena, N, N, false, N, "ArenaResultView", N, false, true},
        {T::Quest, N, N, false, S::City, "QuestStageListView", N, false, false},
        {T::ChallengeEvent, N, N, false, S::City, "ChallengeEventView", N, false, false},
        {T::ChallengeBattle, S::City, N, false, S::City, "ChallengeBattleMainView", N, false, false},
        {T::TrainTower, S::City, N, false, S::City, "TrainTowerDetailView", N, false, false},
        {T::Romance, N, S::City, true, S::City, "BookView", N, false, false},
        {T::RankingArena, N, N, false, N, "RankArenaResultView", N, false, true},
        {T::WorldBoss, N, N, false, S::City, "WorldBossView", N, false, false},
        {T::Gve, N, N, false, N, "GveStageFightEndView", S::Gve, false, false},
        {T::Tournament, N, N, false, N, "TournamentResultView", N, false, true},
        {T::Gvg, N, N, false, N, "GvgFightEndView", S::GVG, false, false},
        {T::EventTower, N, N, false, N, "EventTowerView", N, true, false},
        {T::SpQuest, N, N, false, S::City, "SpQuestStageListBoardView", N, false, false},
        {T::DailyQuest, N, N, false, S::City, "DailyQuestStageListView", N, false, false},
    };
    // The comparison is by position as well as by content, so the order of the rows is part of
    // what is fixed.
    EXPECT_EQ(BattleUiView::FightReturnRules(), expected);
    std::vector<int32_t> waiting;
    // Numbers 0 to 17 are 18 values against 16 rows, so at least two of them have no row, and the
    // function must still give an answer for them. The expected list uses plain numbers, so
    // renumbering the enum would fail too.
    for (int32_t t = 0; t <= 17; ++t)
        if (BattleUiView::WaitsForFightFailedReply(static_cast<FightType>(t))) waiting.push_back(t);
    EXPECT_EQ(waiting, (std::vector<int32_t>{1, 4, 5, 9, 17}));
    EXPECT_EQ(BattleUiView::FightTypeName(T::DailyQuest), "DailyQuest");
}

// Follows one purchase from start to end: the tap without the pass, the offer, the pass bought,
// speed-up on, and the battle finished.
TEST_F(BattleUiAutoFightFlightTest, SpeedUpWithoutThePassOffersItAndTheBoughtPassSpeedsUpUntilTheBattleFinishes) {
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // Auto-fight is turned on first so that the test can see the offer turn it off again.
    Toggle(page, "Ai")->set_isOn(true);
    EXPECT_TRUE(BattleUiView::IsAutoFighting);

    h.Tap(Path("SpeedUp"));
    h.StepFrames(2);
    ASSERT_TRUE(IsOpen("PassAdPopupView"));
    auto offer = UiViewParam::ParamAs<PassAdPopupViewIps>(ui->Screen("PassAdPopupView")->LastParam);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->PassId, std::optional<std::string>("rare_pass"));
    EXPECT_FALSE(offer->ForcePopup);
    EXPECT_EQ(offer->FeedBackInfo, nullptr);
    EXPECT_EQ(records, (std::vector<std::string>{"13 stage7"}));
    // The tap itself must not leave the toggle on. Without the pass both toggles end up off and
    // the time scale stays at 1.
    EXPECT_FALSE(Toggle(page, "SpeedUp")->isOn());
    EXPECT_FALSE(Toggle(page, "Ai")->isOn());
    EXPECT_FALSE(BattleUiView::IsAutoFighting);
    EXPECT_EQ(h.Engine().TimeScale(), 1);

    // The pass is bought; closing the offer turns speed-up on.
    player->BattleSpeedUp = 1;
    // Closing the offer is what makes the page look at the pass again. Setting the player's field
    // alone does not turn the toggle on in this test.
    ui->Manager().PopUi("PassAdPopupView", UiLayerEnum::Popup);
    h.StepFrames(2);
    EXPECT_TRUE(Toggle(page, "SpeedUp")->isOn());
    EXPECT_EQ(h.Engine().TimeScale(), 2);
    EXPECT_TRUE(Shown(page, "SpeedUpEffect"));

    // The finish event does two things checked below: it stores the player's choice and it takes
    // the speed and its effect away.
    BattleUiView::BattleFinishEvent.Invoke();
    // Stored under the player's id, the fight type and "BattleSpeedUp", with no prefix of its own.
    const engine::Settings* stored = engine::Engine::CurrentSettings();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetInt("p1PveBattleSpeedUp", -1), 1);
    EXPECT_FALSE(stored->HasKey("p1_p1PveBattleSpeedUp"));
    EXPECT_EQ(h.Engine().TimeScale(), 1);
    EXPECT_FALSE(Shown(page, "SpeedUpEffect"));
}

TEST_F(BattleUiAutoFightFlightTest, TheStoredChoiceAppliesOnTheFirstRefreshOnlyWhereSpeedUpIsConfigured) {
    // The player owns the pass in both rows, so whether the fight type is configured is the one
    // thing that differs.
    player->BattleSpeedUp = 1;
    struct Case {
        FightType type;
        double scale;
    };
    for (const Case c : {Case{FightType::Pve, 2}, Case{FightType::Titan, 1}}) {
        AbstractBattleCommand::FightData().FightType = c.type;
        // Written before the page opens, under a key such as "p1TitanBattleSpeedUp". Both types
        // have a stored 1, yet Titan must stay at normal speed.
        engine::Engine::CurrentSettings()->SetInt("p1" + BattleUiView::FightTypeName(c.type) + "BattleSpeedUp", 1);
        BattleUiView* page = Open();
        ASSERT_TRUE(page);
        // The stored choice is applied by this event and not by opening the page, so the scale is
        // read after it.
        AbstractBattleViewEvent::RefreshBattleUiEvent.Invoke();
        EXPECT_EQ(h.Engine().TimeScale(), c.scale) << BattleUiView::FightTypeName(c.type);
        ui->Manager().PopUi(BattleUiView::Name, UiLayerEnum::Base, true);
        h.StepFrames(2);
        // Back to 1, so that the Titan row does not start from the 2 the Pve row left.
        h.Engine().SetTimeScale(1);
    }
}

TEST_F(BattleUiAutoFightFlightTest, TheHintComesFiveRealSecondsIntoAnIdlePeriodOnceAndIsWithdrawnWhenBusy) {
    // One list takes both events, cells as "x,y" and a withdrawal as "stop", so their order can be
    // checked as well as their number.
    std::vector<std::string> hints;
    auto start = BattleUiView::StartHintEvent.Subscribe(
        [&](int32_t x, int32_t y) { hints.push_back(std::to_string(x) + "," + std::to_string(y)); });
    auto stop = BattleUiView::StopHintEvent.Subscribe([&] { hints.push_back("stop"); });
    // The board must offer at least one move, as otherwise there would be nothing to hint at and
    // the test would prove nothing.
    const auto exchanges = AbstractBattleCommand::PawnsData().GetAvailableExchanges();
    ASSERT_TRUE(exchanges && !exchanges->empty());
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // At double speed 4.9 real seconds are 9.8 seconds of game time. A hint counted in game time
    // would have come by then, so the empty list shows that real time is used.
    h.Engine().SetTimeScale(2);
    h.AdvanceRealTime(4.9);
    h.StepFrames(2);
    EXPECT_TRUE(hints.empty());
    // 4.9 and 0.2 make 5.1 seconds, just past the limit.
    h.AdvanceRealTime(0.2);
    h.StepFrames(3);
    // One hint is two events, one for each of the two cells to be exchanged.
    ASSERT_EQ(hints.size(), 2u);
    bool known = false;
    // An exchange is packed into four decimal digits, two for each cell. 2345 splits into 2, 3, 4
    // and 5, which gives "2,3" and "4,5". The hint may be any of the available moves, so the test
    // looks for one that matches both cells.
    for (int32_t v : *exchanges)
        known |= hints[0] == std::to_string(v / 1000) + "," + std::to_string(v % 1000 / 100) &&
                 hints[1] == std::to_string(v % 100 / 10) + "," + std::to_string(v % 10);
    EXPECT_TRUE(known) << hints[0] << " " << hints[1];
    h.AdvanceRealTime(10);
    h.StepFrames(3);
    EXPECT_EQ(hints.size(), 2u) << "once per idle period";

    // Leaving the idle state withdraws the hint with a single stop, which brings the list from two
    // entries to three.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange;
    h.StepFrames(2);
    EXPECT_EQ(hints.back(), "stop");
    EXPECT_EQ(hints.size(), 3u);
}

// CanDoRoundOperate serves as the sign of a step: it stays true while auto-fight does nothing and
// turns false once a move has been made.
TEST_F(BattleUiAutoFightFlightTest, AutoFightWaitsForASelectedItemAndAfterABoardMoveForTheRoundSettlement) {
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // Index 0 stands for a selected item and -1, set further down, for none.
    GateView::SetSelectItemIndex(0);
    Toggle(page, "Ai")->set_isOn(true);
    h.StepSeconds(1.2);
    EXPECT_TRUE(page->CanDoRoundOperate()) << "no step while an item is selected";
    GateView::SetSelectItemIndex(-1);
    h.StepSeconds(0.6);
    EXPECT_FALSE(page->CanDoRoundOperate()) << "a board move waits for the settlement";
    // The settlement is reported by hand here, which lets the page act again without waiting for
    // the board to play the move out.
    GateView::RoundSettlementCompleteEvent.Invoke();
    EXPECT_TRUE(page->CanDoRoundOperate());
    // Continuing the fight ends auto-fight, both on the toggle and in the model's static flag.
    BattleUiView::ContinueFight.Invoke();
    EXPECT_FALSE(Toggle(page, "Ai")->isOn());
    EXPECT_FALSE(BattleUiModelView::IsAutoFight);
}

TEST_F(BattleUiAutoFightFlightTest, AutoFightTakesNoStepWhileTheBoardOrTheBattleHoldsIt) {
    // Each row names one condition that holds auto-fight back and knows how to set and undo it.
    // Release must restore exactly what hold changed, because the rows share one page and one
    // fight.
    struct Case {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    FightData& fight = AbstractBattleCommand::FightData();
    // Kept so that the arena row can put the original fight type back.
    const FightType type = fight.FightType;
    const Case cases[] = {
        {"board moving", [] { GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange; },
         [] { GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle; }},
        {"board mask", [] { GateView::SetActivePawnBoardMask(true); }, [] { GateView::SetActivePawnBoardMask(false); }},
        {"battle ended", [&] { fight.BattleHasEnd = true; }, [&] { fight.BattleHasEnd = false; }},
        {"arena time up",
         [&] {
             // The time limit is tried with an Arena fight, so the row changes the type and the
             // time together. Release puts LeftTime at -1.
             fight.FightType = FightType::Arena;
             AbstractBattleViewEvent::LeftTime = 0;
         },
         [&] {
             fight.FightType = type;
             AbstractBattleViewEvent::LeftTime = -1;
         }},
    };
    // The auto-fight draws its moves from a generator seeded by the device; a fixed seed keeps the fight
    // undecided through every row, so each row's step depends only on its hold.
    BattleState::AutoFightRandom() = BattleRandom(1);
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(fight.GetUserWin().has_value()) << "the earlier rows' moves decided the fight";
        // The row before ended with a step, which left the page waiting for its settlement.
        // Without this event CanDoRoundOperate would already be false and the check under the hold
        // would fail.
        GateView::RoundSettlementCompleteEvent.Invoke();
        c.hold();
        // The hold is in place before the toggle goes on, so no step can slip in between.
        Toggle(page, "Ai")->set_isOn(true);
        h.StepSeconds(1.2);
        EXPECT_TRUE(page->CanDoRoundOperate()) << "no step while held";
        c.release();
        // Two intervals: the step may come on either check after the release.
        h.StepSeconds(1.1);
        EXPECT_FALSE(page->CanDoRoundOperate()) << "the step comes once released";
        // Switched off so that the next row's set_isOn(true) is a real change, and so that no step
        // is made while the rows change over.
        Toggle(page, "Ai")->set_isOn(false);
        h.Step();
    }
}

TEST_F(BattleUiAutoFightFlightTest, FleeingAPveFightWaitsForTheReplyAndARefusedReplyStillLeavesForTheMap) {
    // The status makes the reply a refusal. The test shows that the player still gets to the map
    // and is not kept on the page.
    server.Reply("fight_failed", nlohmann::ordered_json{{"status", 1234}});
    // The reply is held until the page has been seen waiting for it.
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "fight_failed"));
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // Set up before the flight so that it sees the event raised when the dialogue is confirmed.
    // That event comes before the reply, which is still held when it is checked.
    battletest::EventRecorder events;
    Flee();
    EXPECT_EQ(events.names, (std::vector<std::string>{"BattleOver"}));
    // The request goes over a real loopback connection, so the test waits with RunUntilExternal
    // and its own limit instead of stepping the manual clock alone.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, 10s));
    EXPECT_EQ(Received(), (std::vector<std::string>{"fight_failed"}));
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen(BattleUiView::Name)) << "waiting for the reply";
    // Exactly one reply was held, which also shows that the flight was reported once.
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    ASSERT_TRUE(h.RunUntilExternal([&] { return !IsOpen(BattleUiView::Name); }, 10s));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
    EXPECT_TRUE(records.empty()) << "the board was idle";
}

TEST_F(BattleUiAutoFightFlightTest, FleeingAnArenaFightFromABusyBoardRecordsItAndOpensTheResultAtOnce) {
    AbstractBattleCommand::FightData().FightType = FightType::Arena;
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // The settlement flag marks the board as busy even though its state is still Idle. That is
    // enough to make the flight write a record.
    GateView::InRoundSettlementProcessing = true;
    // These two lines must turn up at the end of the log, in this order.
    RoundSettlementBattleViewEvent::LogPerformPlan = {"ProcessNormalAttackResult() start", "attack 0"};
    Flee();
    h.StepFrames(3);
    EXPECT_TRUE(IsOpen("ArenaResultView"));
    // Unlike the Pve flight, the result opens here over the page, which stays in the stack.
    EXPECT_TRUE(IsOpen(BattleUiView::Name)) << "the Arena page stays open";
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].StageType, "Arena");
    // "True" is the settlement flag set above and "Idle" the board state from SetUp. The two plan
    // lines follow, each ended by a line break. The part of the log before this tail is not
    // compared, apart from how it begins.
    const std::string tail = ",,,,True,Idle,False,,,,ProcessNormalAttackResult() start\nattack 0\n";
    // The sizes are unsigned, so a log shorter than the tail would make the subtraction below wrap
    // round. This assertion stops the test first.
    ASSERT_GE(blocks[0].BattleLog.size(), tail.size());
    EXPECT_EQ(blocks[0].BattleLog.substr(blocks[0].BattleLog.size() - tail.size()), tail);
    // Searching backwards from position 0 can match just at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(blocks[0].BattleLog.rfind("{\"BattleLog\":", 0), 0u);
}

TEST_F(BattleUiAutoFightFlightTest, AnEventTowerFlightReturnsToTheSceneTheBattleCameFrom) {
    AbstractBattleCommand::FightData().FightType = FightType::EventTower;
    AbstractBattleCommand::FightData().EventTowerId = "tower3";
    // The scene the battle came from. SetUp leaves the current scene at Battle, so finding Map at
    // the end shows that this value was used.
    SceneController::LastScene = SceneEnum::Map;
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // The reply's handler is called directly, so this test needs no answer from the server.
    page->FightFailedCommandReceived();
    ASSERT_TRUE(h.RunUntil([&] { return !IsOpen(BattleUiView::Name); }, 30));
    auto ips = UiViewParam::ParamAs<EventTowerViewIps>(ui->Screen("EventTowerView")->LastParam);
    ASSERT_TRUE(ips);
    // The tower's id must travel from the fight data into the screen's parameter, so that the
    // right tower is shown again.
    EXPECT_EQ(ips->EventTowerId, "tower3");
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
}

TEST_F(BattleUiAutoFightFlightTest, InAReplayTheFleeButtonQuitsTheReplayAndTheBackKeyDoesNothing) {
    // Set before the page opens, so the page runs as a replay from its first frame. TearDown
    // resets it with the other scene statics.
    BattleSceneView::InBattleReplay = true;
    int quits = 0;
    auto quit = BattleSceneView::BeforeQuitFromBattleReplayEvent.Subscribe([&] { ++quits; });
    BattleUiView* page = Open();
    ASSERT_TRUE(page);
    // This event stands for the back key. In a replay it must neither quit nor ask, so both the
    // counter and the dialogue are checked before the button is used.
    UiManager::QuitInBattleSceneEvent.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(IsOpen("CommonDialogue"));
    // The button leaves at once, with no dialogue to confirm, and raises the quit event a single
    // time.
    page->QuitButtonClick();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(IsOpen("CommonDialogue"));
    // A replay is not a fight that can be lost, so no flight may be reported to the server.
    EXPECT_TRUE(Received().empty());
}

}  // namespace

}  // namespace battle_ui_auto_fight_flight_test
