// The battle scene's replay of a stored battle log, on the engine harness with its manual clock: a battle is
// fought live on the whole-battle fixture, its log is replayed through ReplayBattleEvent, and the battle
// model's events tell what the replay applied and when. The test stands in for the board presentation: it
// keeps the board Idle and settles a round (GateView::ResetRoundSettlementProcess) when it chooses.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/HeroView.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/WinOrLosePopup.h"
#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/HeroInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Renderers.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SkillRows.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/AsyncLoadResourceList.h"
#include "ui/framework/ScreenRegistry.h"

namespace {

using testsupport::BattleFixture;
using Json = nlohmann::ordered_json;

// One fixed seed for the live battle and for the set-up texts, so that each run works on the same
// board and a replay can be compared with the fight it came from.
constexpr int32_t kSeed = 20240601;
constexpr double kInterval = 0.5;  // scaled seconds between two replayed commands

// The enemy waves of the fixture's battle, as a log's GenerateEnemies text.
std::string WavesText(const std::vector<std::vector<std::string>>& waves) {
    // Each wave becomes a triple of formation, ids and as many ones as there are ids: a wave of
    // three gives [formation, [a, b, c], [1, 1, 1]].
    Json text = Json::array();
    for (const auto& ids : waves)
        text.push_back(Json::array({testsupport::kFormation, ids, std::vector<int32_t>(ids.size(), 1)}));
    return text.dump();
}

// LogOf writes this wave into each log, so it has to agree with the enemies of the fixture's
// battle; otherwise a replay would fight other units than the live battle did.
const std::vector<std::vector<std::string>> kOneWave{
    {testsupport::kNormalMonster, testsupport::kEliteMonster, testsupport::kBossMonster}};

// A user command the battle model applied, with the scaled and real time of its application.
struct Applied {
    std::string name;
    double time = 0;
    double realTime = 0;
    // Sampled inside the event callback, because a check after the frame could not tell whether
    // the flags were on before or after the command was applied.
    bool replayFlags = false;  // both replay flags at that moment
};

// The model raises its events through one hook. Names outside this list are dropped by the
// listener, which lets the number of applied entries be compared with the log's command count.
bool IsUserCommand(const std::string& name) {
    return name == "G" || name == "E" || name == "T" || name == "S" || name == "R" || name == "I" ||
           name == "LordSkill";
}

// Only these two leave a round to be settled by the test; the set-up, item uses and a revive do
// not set roundOwed.
bool IsBoardMove(const std::string& name) { return name == "E" || name == "T"; }

// Holds the battle data, the engine, a minimal board and the scene component under test. A typical
// test makes a log with LiveBattle or LogOf, starts it with Replay and steps frames with RunUntil
// or RunFor while the listener fills the applied list.
class BattleSceneViewReplayTest : public ::testing::Test {
protected:
    // The replay keeps its state in static fields of several classes. This runs before and after
    // each test, so neither an earlier test nor this one leaks flags, loaded resources or hooks.
    static void ResetStatics() {
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        PawnView::ResetStaticFields();
        HeroView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        BattleViewEventListener::ResetStaticFields();
        AbstractBattleViewEvent::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        StartupHooks::SoundManagerAdaptionBgmVolume = nullptr;
        CommonData::InReplayBattleLog = nullptr;
    }

    void SetUp() override {
        ResetStatics();
        Json view = testsupport::BattleViewRow(testsupport::kBattleView, 1, Json::array(), Json::array(),
                                               Json{{"formation", testsupport::kFormation},
                                                    {"enemy_id", Json::array()},
                                                    {"weight", 1}});
        view["bg_top"] = "Map/Top";
        view["bg_bottom"] = "Map/Bottom";
        view["bg_tint"] = "336699";
        fixture.Add("BattleView", view);
        Json red = testsupport::HeroRow(testsupport::kRedHero, ElementEnum::Red);
        red["battle_spine"] = "Spine/hero_red";
        fixture.Add("Hero", red);
        Json blue = testsupport::HeroRow(testsupport::kBlueHero, ElementEnum::Blue);
        blue["battle_spine"] = "Spine/hero_blue";
        fixture.Add("Hero", blue);
        // The view and hero rows are changed before Load, so the loaded tables already hold the
        // map addresses and the battle spines.
        fixture.Load();

        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* top : {"Map/Top", "BattleMap/Prefabs/BattleMapTop15"})
            h.Content().Put(top, R"({"format": "template/1", "root": {"name": "MapTop"}})");
        for (const char* bottom : {"Map/Bottom", "BattleMap/Sprites/BattleMapBottom15"})
            h.Content().Put(bottom, "sprite");

        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        engine::Node* gateNode = scene->CreateRoot("GateView");
        gate = gateNode->AddComponent<GateView>();
        gate->RootTransform = gateNode->CreateChild("Pawns");
        gate->PawnBoardSpriteRenderer = gateNode->CreateChild("Board")->AddComponent<engine::SpriteRenderer>();
        // Half a second each keeps the end of the battle well inside the ten-second limits of the
        // settlement test.
        gate->ShowWinOrLoseDelay = 0.5f;
        gate->ShowWinOrLoseMinInterval = 0.5f;
        // The mask is assigned inside the call, so the HUD and the test hold the same node; it
        // starts hidden so that a shown mask can only come from the battle's end.
        BattleUiView::SetMaskNode(mask = scene->CreateRoot("BattleUiMask"));
        mask->SetActive(false);

        engine::Node* sceneNode = scene->CreateRoot("BattleScene");
        // The node is inactive while the component is added and wired, so that its first enabling
        // finds all its fields set.
        sceneNode->SetActive(false);
        view_ = sceneNode->AddComponent<BattleSceneView>();
        view_->Top = sceneNode->CreateChild("Top");
        view_->BottomRenderer = sceneNode->CreateChild("Bottom")->AddComponent<engine::MeshRenderer>();
        view_->PawnBoardSpriteRenderer = gate->PawnBoardSpriteRenderer;
        // The first enabling happens while the scenes load at start-up; the replay event is bound from it on.
        sceneNode->SetActive(true);
        h.Step();

        beforeQuitSubscription =
            BattleSceneView::BeforeQuitFromBattleReplayEvent.Subscribe([this] { ++beforeQuit; });
    }

    // Hears the user commands the battle model applies (the battle's reset empties its event hook).
    void Listen() {
        // Has to be called again after each reset of the battle fixture, or the applied list stays
        // empty without any error.
        commandSubscription = AbstractBattleCommand::BattleEvent().Subscribe(
            [this](const std::string& name, const std::any&) {
                if (!IsUserCommand(name)) return;
                // Scaled and real time are both noted, so a test can tell an interval that follows
                // the time scale from one that ignores it.
                applied.push_back({name, h.Engine().Time(), h.Engine().UnscaledTime(),
                                   BattleSceneView::BattleReplayResourceReady && BattleSceneView::InBattleReplay});
                if (IsBoardMove(name)) roundOwed = true;
            });
    }

    void TearDown() override {
        // The subscriptions go first because their callbacks write to this fixture, and only then
        // are the statics they listened to reset.
        commandSubscription.Reset();
        beforeQuitSubscription.Reset();
        scene = nullptr;
        ResetStatics();
    }

    // Fights the fixture's battle live by line swaps until it is decided (or maxSwaps were made) and returns
    // its log; the battle data stays as the fight left it.
    BattleLog LiveBattle(int32_t maxSwaps = 400) {
        // The log text is taken from the recorder after the swaps, so it starts with the set-up
        // and holds the moves in the order they were made.
        BattleFixture::Install(BattleFixture::Param(kSeed));
        BattleFixture::PlayLineSwaps(maxSwaps);
        return LogOf(BattleFixture::Battle().CommandsRecorder->ToString());
    }

    // Builds a log that can be replayed around the given commands: the ids name rows of the
    // fixture, and a test spoils or changes single fields to get its case.
    static BattleLog LogOf(const std::string& commands) {
        BattleLog log;
        log.FightType = static_cast<int32_t>(FightType::Pve);
        log.StageId = testsupport::kStage;
        log.ModesDataId = testsupport::kMode;
        log.BattleViewId = testsupport::kBattleView;
        log.GenerateEnemies = WavesText(kOneWave);
        log.Log = commands;
        return log;
    }

    static std::string Text(const BattleLog& log) {
        Json json = log;
        return json.dump();
    }

    // The set-up text of a battle the fixture starts, without any move.
    static std::string SetUpText() {
        // Installing a battle already records its set-up, so the text can be read without a move.
        // It must be copied before the reset, which drops the battle it came from.
        BattleFixture::Install(BattleFixture::Param(kSeed));
        std::string text = BattleFixture::Battle().CommandsRecorder->ToString();
        BattleFixture::Reset();
        return text;
    }

    // Starts the replay as a result screen does; the live battle's data is dropped first.
    void Replay(const BattleLog& log) { ReplayText(Text(log)); }
    void ReplayText(const std::string& text) {
        // The order matters: the reset empties the event hook, so listening comes after it, and
        // both come before the event that starts the replay.
        BattleFixture::Reset();
        Listen();
        // With no presentation running, nothing else would bring the board to Idle, and a replay
        // waiting for a free board would not make its first move.
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
        applied.clear();
        roundOwed = false;
        BattleSceneView::ReplayBattleEvent.Invoke(text, [this] { ++quitActions; });
    }

    // One frame; a round owed by a board move is settled first when settle is set.
    void Frame(bool settle = true) {
        if (settle && roundOwed) {
            // The flag is cleared before the settlement, and the step follows after it. A move
            // applied in one frame is therefore settled at the start of the next, and a move made
            // during the step owes a new round.
            roundOwed = false;
            GateView::ResetRoundSettlementProcess();
        }
        h.Step();
    }
    // Frames until the predicate holds; false after the time given.
    bool RunUntil(const std::function<bool()>& done, double seconds = 120, bool settle = true) {
        // The predicate is checked before each frame, so a condition that already holds costs no
        // frame, and once more after the last one. The limit counts frames of fixed length, so the
        // time scale does not change how many are stepped.
        for (double t = 0; t < seconds; t += testsupport::EngineHarness::kFrame) {
            if (done()) return true;
            Frame(settle);
        }
        return done();
    }
    void RunFor(double seconds, bool settle = true) {
        // A predicate that stays false makes the whole time pass; the result is of no interest
        // here.
        RunUntil([] { return false; }, seconds, settle);
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const Applied& a : applied)
            if (a.name == name) ++n;
        return n;
    }
    // Parsed from the log's text by the model's own parser and including the set-up, so the
    // applied list is complete when its size equals this number.
    static size_t CommandCount(const BattleLog& log) {
        return static_cast<size_t>(BattleState::GetBattleUserCommands(log.Log)->CommandCount());
    }

    // What a finished battle leaves: the board, the outcome, every unit's health.
    static std::vector<std::string> FinalState() {
        // Units are written as text together with the board's cells, so two battles can be
        // compared in one step and a mismatch prints readable lines. Empty slots are skipped.
        std::vector<std::string> state = BattleFixture::BoardCells();
        const FightData& fight = BattleFixture::Fight();
        state.push_back("win " + (fight.GetUserWin() ? std::to_string(*fight.GetUserWin()) : std::string("none")));
        for (const auto& hero : fight.Heroes)
            if (hero) state.push_back("hero " + std::to_string(hero->Health()));
        for (const auto& wave : fight.Enemies)
            for (const auto& enemy : wave)
                if (enemy) state.push_back("enemy " + std::to_string(enemy->Health()));
        return state;
    }

    BattleFixture fixture;
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    GateView* gate = nullptr;
    BattleSceneView* view_ = nullptr;
    engine::Node* mask = nullptr;
    std::vector<Applied> applied;
    bool roundOwed = false;
    int quitActions = 0;
    int beforeQuit = 0;
    Event<const std::string&, const std::any&>::Subscription commandSubscription;
    Event<>::Subscription beforeQuitSubscription;
};

// Counts the raises of an event while it lives.
struct Counter {
    int count = 0;
    Event<>::Subscription subscription;
    // The callback captures this object's address, so a Counter has to stay where it was
    // constructed.
    explicit Counter(Event<>& event) : subscription(event.Subscribe([this] { ++count; })) {}
};

TEST_F(BattleSceneViewReplayTest, BothFlagsTurnOnInTheFrameTheSetUpIsApplied) {
    const BattleLog log = LiveBattle(3);
    Replay(log);
    EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady) << "loading: both flags off";
    EXPECT_FALSE(BattleSceneView::InBattleReplay);

    int64_t setUpFrame = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Keeps the first frame in which the set-up is seen. The checks below run only while it is
        // still unset, so they cover each loading frame and stop before the flags may turn on.
        if (setUpFrame < 0 && Count("G") == 1) setUpFrame = h.Engine().FrameCount();
        if (setUpFrame < 0) {
            EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady) << "frame " << h.Engine().FrameCount();
            EXPECT_FALSE(BattleSceneView::InBattleReplay) << "frame " << h.Engine().FrameCount();
        }
        return setUpFrame >= 0;
    }));
    ASSERT_EQ(applied.front().name, "G");
    EXPECT_TRUE(applied.front().replayFlags) << "the set-up is applied with both flags already on";
    // The text is kept as it was handed over, not written anew from the parsed log.
    EXPECT_EQ(BattleSceneView::ReplayBattleLog, Text(log));
}

TEST_F(BattleSceneViewReplayTest, BoardMovesComeAtMostOnePerIntervalAndOnlyAfterTheRoundIsSettled) {
    const BattleLog log = LiveBattle(4);
    // Guards the loops below: with fewer commands they would compare little or nothing and still
    // pass.
    ASSERT_GE(CommandCount(log), 4u) << "a set-up and at least three swaps";
    h.SetTimeScale(2);  // the HUD's speed-up: the interval is scaled time
    Replay(log);
    // Automatic settling is off from here on, so the first move leaves its round open and the wait
    // that follows depends on the test alone.
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 1; }, 60, false));

    // Unsettled, the next move waits however long the board takes.
    RunFor(3, false);
    EXPECT_EQ(Count("E"), 1u) << "no move before the round settlement";

    roundOwed = false;
    GateView::ResetRoundSettlementProcess();
    // The limit is 0.6 seconds of stepped frames, while half a scaled second takes only a quarter
    // at double speed.
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 2; }, kInterval + 0.1, false))
        << "the next move follows the settlement within one interval";

    // Settled at once every time, the moves keep the interval of scaled time (a quarter second of real time
    // at double speed).
    ASSERT_TRUE(RunUntil([&] { return applied.size() == CommandCount(log); }));
    // Starts at 2, the gap between the first and the second move; the gap after the set-up is left
    // unchecked. The small tolerance absorbs rounding in the summed frame times.
    for (size_t i = 2; i < applied.size(); ++i)
        EXPECT_GE(applied[i].time - applied[i - 1].time, kInterval - 1e-6) << "command " << i;
    // Starts one later, because the gap between commands 1 and 2 holds the three seconds spent
    // unsettled. An interval in real time would give gaps of at least 0.5 here, where scaled ones
    // come to about 0.25.
    for (size_t i = 3; i < applied.size(); ++i)
        EXPECT_LT(applied[i].realTime - applied[i - 1].realTime, kInterval) << "command " << i;
}

TEST_F(BattleSceneViewReplayTest, ALoggedReviveIsAppliedWhileTheBoardIsBusy) {
    BattleFixture::Install(BattleFixture::Param(kSeed));
    BattleFixture::PlayLineSwaps(1);
    // Commands are joined by "#", so this appends a revive directly behind the one recorded swap.
    const BattleLog log = LogOf(BattleFixture::Battle().CommandsRecorder->ToString() + "#R");
    int volumes = 0;
    StartupHooks::SoundManagerAdaptionBgmVolume = [&] { ++volumes; };

    Replay(log);
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 1; }, 60, false));
    // The swap leaves the board busy and its round unsettled; every hero falls.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange;
    // Health is set to zero so that the full health checked at the end can only come from the
    // revive.
    for (const auto& hero : BattleFixture::Fight().Heroes)
        if (hero) hero->SetHealth(0);

    // One interval and a little more at normal speed, with no settlement. A revive that waited
    // like a board move would still be missing after it.
    RunFor(kInterval + 0.1, false);
    EXPECT_EQ(volumes, 1) << "the revive re-applies the battle music volume";
    ASSERT_EQ(Count("R"), 1u) << "the revive does not wait for the board";
    for (const auto& hero : BattleFixture::Fight().Heroes)
        if (hero) {
            EXPECT_EQ(hero->Health(), hero->MaxHealth());
        }
}

TEST_F(BattleSceneViewReplayTest, ItemUsesGoByTheirSlotAndLeaveTheNextMoveFree) {
    // The item sits in slot 1; slot 0 holds an empty item, which a use by position would wrongly pick.
    GateInitCommand::GateInitCommandParam param = BattleFixture::Param(kSeed);
    // Two of the item are held, enough for both valid uses in the log.
    param.ItemInfoList[1] = std::make_shared<ItemInfo>(testsupport::kItem, 2);
    BattleFixture::Install(param);
    BattleFixture::PlayLineSwaps(1);
    const std::string live = BattleFixture::Battle().CommandsRecorder->ToString();
    // The first "#E" marks the end of the set-up, and the item uses are spliced in there, ahead of
    // the only swap.
    const size_t move = live.find("#E");
    ASSERT_NE(move, std::string::npos);
    const std::string itemId = testsupport::kItem;
    // Three uses, the middle one of an item the player does not have. Only the two known ones
    // raise an event, so the names expected below are G, I, I, E.
    const BattleLog log = LogOf(live.substr(0, move) + "#I@" + itemId + "@0#I@item_missing@0#I@" + itemId + "@2" +
                                live.substr(move));

    Replay(log);
    // No round is ever settled: item uses leave the board open to the move that follows them.
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 1; }, 10, false));
    std::vector<std::string> names;
    for (const Applied& a : applied) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"G", "I", "I", "E"})) << "the unknown item is passed on as slot -1";
    // Both uses are found under the item's own id, which shows that slot 1 was picked and not the
    // empty slot 0.
    EXPECT_EQ(AbstractBattleCommand::BattleData().ConsumeItemList, (std::vector<std::string>{itemId, itemId}));
}

TEST_F(BattleSceneViewReplayTest, TheReplayReachesTheLiveBattlesFinalState) {
    const BattleLog log = LiveBattle();
    // Has to be taken before Replay, which resets the battle data this state is read from.
    const std::vector<std::string> live = FinalState();
    ASSERT_NE(live.back(), "win none") << "the live battle is decided";

    Replay(log);
    ASSERT_TRUE(RunUntil([&] { return applied.size() == CommandCount(log); }, 600));
    // One more second after the last command, so that a surplus command or a late settlement would
    // show in the checks below.
    RunFor(1);
    EXPECT_EQ(FinalState(), live);
    EXPECT_EQ(BattleFixture::Battle().CommandsRecorder->ToString(), log.Log) << "the same commands, in order";
    EXPECT_FALSE(mask->ActiveSelf()) << "a decided log is not settled by the replay";
}

TEST_F(BattleSceneViewReplayTest, ALogOfOnlyTheSetUpSettlesAsALoss) {
    // The settlement shows the win/lose pop-up before it leaves the replay.
    testsupport::UiFixture ui(h);
    // The type has to be registered before its template is stored, because the registry lookup
    // below supplies the path and is dereferenced.
    WinOrLosePopup::RegisterType();
    const Json popup = {
        {"format", "template/1"},
        {"root",
         {{"name", WinOrLosePopup::Name},
          {"components",
           Json::array({{{"type", "WinOrLosePopup"},
                         {"fields",
                          {{"WinRoot", {{"ref", "$win"}}},
                           {"LoseRoot", {{"ref", "$lose"}}},
                           {"TimeOutRoot", {{"ref", "$timeout"}}}}}}})},
          {"children", Json::array({{{"name", "WinRoot"}, {"id", "win"}},
                                    {{"name", "LoseRoot"}, {"id", "lose"}},
                                    {{"name", "TimeOutRoot"}, {"id", "timeout"}}})}}}};
    h.Content().Put(std::string(ScreenRegistry::Find(WinOrLosePopup::Name)->path), popup.dump());

    Replay(LogOf(SetUpText()));
    ASSERT_TRUE(RunUntil([&] { return Count("G") == 1; }));
    EXPECT_TRUE(mask->ActiveSelf()) << "the end of the battle starts right after the set-up, behind the HUD's mask";
    EXPECT_FALSE(BattleFixture::Fight().GetUserWin().has_value()) << "the model never decided it";

    WinOrLosePopup* shown = nullptr;
    // The pop-up's node can appear before its end type is set, so the wait goes on until both are
    // there; the pointer is renewed on each pass.
    ASSERT_TRUE(RunUntil([&] {
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(WinOrLosePopup::Name);
        shown = node ? node->GetComponent<WinOrLosePopup>() : nullptr;
        return shown && shown->EndType().has_value();
    }, 10));
    EXPECT_EQ(shown->EndType(), BattleEndType::Lose);
    ASSERT_TRUE(RunUntil([&] { return quitActions == 1; }, 10)) << "the settled replay is left";
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(BattleSceneView::InBattleReplay);
    EXPECT_EQ(applied.size(), 1u) << "nothing but the set-up reached the battle model";
}

TEST_F(BattleSceneViewReplayTest, ReplayBattleDuringAReplayStartsOver) {
    const BattleLog log = LiveBattle(6);
    Replay(log);
    // Two moves in, the old replay is well under way with commands left that could still be
    // applied by mistake after the restart.
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 2; }));
    int secondQuits = 0;
    // Invoked directly and not through Replay, which would reset the battle and pass the first
    // quit action again. Here the running replay itself has to give way.
    BattleSceneView::ReplayBattleEvent.Invoke(Text(log), [&] { ++secondQuits; });
    EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady) << "the new replay starts from its loading";
    EXPECT_FALSE(BattleSceneView::InBattleReplay);

    // Empties the record of the old replay, so the first entry from here on tells which command
    // the new one began with.
    applied.clear();
    ASSERT_TRUE(RunUntil([&] {
        if (applied.empty()) {
            EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady || BattleSceneView::InBattleReplay)
                << "both flags stay off until the new map reset";
        }
        return !applied.empty();
    }));
    EXPECT_EQ(applied.front().name, "G") << "the old routine applies nothing more; the new one begins at the set-up";
    ASSERT_TRUE(RunUntil([&] { return applied.size() == CommandCount(log); }));
    // Two more seconds would let an old routine that was still alive add commands beyond the log's
    // count.
    RunFor(2);
    EXPECT_EQ(applied.size(), CommandCount(log)) << "each command once after the restart";

    BattleSceneView::QuitFromBattleReplay();
    EXPECT_EQ(secondQuits, 1) << "the new quit action replaces the old one";
    EXPECT_EQ(quitActions, 0);
}

TEST_F(BattleSceneViewReplayTest, LeavingTwiceRaisesTheBeforeEventTwiceAndTheQuitActionOnce) {
    const BattleLog log = LiveBattle(6);
    // Counts from before the replay starts, so a total of 2 also shows that starting it does not
    // raise the event.
    Counter resets(GateView::BattleResetEvent);
    Replay(log);
    ASSERT_TRUE(RunUntil([&] { return Count("E") == 1; }));
    // Noted before leaving, with commands of the log still to come, so the later comparison shows
    // that they were cut off.
    const size_t before = applied.size();

    BattleSceneView::QuitFromBattleReplay();
    BattleSceneView::QuitFromBattleReplay();
    EXPECT_EQ(beforeQuit, 2);
    EXPECT_EQ(quitActions, 1);
    EXPECT_EQ(resets.count, 2) << "each leave resets the board";
    EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady);
    EXPECT_FALSE(BattleSceneView::InBattleReplay);
    EXPECT_TRUE(BattleSceneView::ReplayBattleLog.empty());
    EXPECT_TRUE(BattleSceneView::IsBattleLogUrlNullOrEmpty());

    RunFor(3);
    EXPECT_EQ(applied.size(), before) << "nothing more of the log reaches the battle model once it is left";
    EXPECT_FALSE(mask->ActiveSelf()) << "a left replay is not settled";
}

TEST_F(BattleSceneViewReplayTest, AReplayThatCannotStartIsLeftWithALoggedError) {
    // One good set-up text serves the cases that spoil something else, such as the fight type or
    // the view, so each of them has a single reason to be refused.
    const std::string setUp = SetUpText();
    auto withType = [&](FightType type) {
        BattleLog log = LogOf(setUp);
        log.FightType = static_cast<int32_t>(type);
        return Text(log);
    };
    BattleLog unknownView = LogOf(setUp);
    unknownView.BattleViewId = "view_missing";
    BattleLog noCommands = LogOf("");
    BattleLog badSetUp = LogOf("G@not a seed");

    struct Case {
        const char* name;
        std::string text;
        // A fragment that must appear in an error of the log, specific enough to tell which check
        // refused the text.
        const char* error;
    };
    const Case cases[] = {
        {"an empty text", "", "empty"},
        {"not JSON", "{\"Log\": ", "does not parse"},
        {"a loot fight", withType(FightType::Loot), "refuses"},
        {"an SP quest fight", withType(FightType::SpQuest), "refuses"},
        {"an unknown battle view", Text(unknownView), "view_missing"},
        {"no commands", Text(noCommands), "refuses"},
        {"a set-up that does not parse", Text(badSetUp), "refuses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters run on across cases, so they restart at zero; the capture below is new in
        // each case, so an earlier case's error cannot satisfy this one.
        quitActions = 0;
        beforeQuit = 0;
        testsupport::LogCapture capture;
        ReplayText(c.text);
        // Refusal and loading errors may come some frames after the start, so frames run before
        // the log is read.
        RunFor(2);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(quitActions, 1) << "the waiting result screen is reopened";
        EXPECT_EQ(beforeQuit, 1);
        EXPECT_TRUE(applied.empty()) << "nothing reaches the battle model";
        EXPECT_FALSE(BattleSceneView::BattleReplayResourceReady);
        EXPECT_FALSE(BattleSceneView::InBattleReplay);
    }
}

TEST_F(BattleSceneViewReplayTest, ALoggedCommandThatDoesNotParseStopsTheReplayThere) {
    const BattleLog live = LiveBattle(2);
    // The first appended command has "x" where a number belongs, and the second is well formed.
    // Skipping the bad one would let the second through and raise the applied count.
    const BattleLog log = LogOf(live.Log + "#E@x@1@2@3#E@0@0@1@0");
    testsupport::LogCapture capture;
    Replay(log);
    RunFor(10);
    // Commands are counted from zero with the set-up as number 0. If the live log holds 3
    // commands, they are 0 to 2 and the bad one is reported as 3.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "logged command " + std::to_string(CommandCount(live))));
    EXPECT_EQ(applied.size(), CommandCount(live)) << "the commands before it were applied, none after";
    EXPECT_TRUE(BattleSceneView::InBattleReplay) << "the replay stays on screen for the player to leave";
    EXPECT_FALSE(mask->ActiveSelf()) << "a stopped replay is not settled";
}

TEST_F(BattleSceneViewReplayTest, AVersusReplayLoadsTheOpponentsTeamOfItsFightType) {
    // Opponent teams under every key; the fight type picks one.
    auto opponent = std::make_shared<ArenaPlayerDetailInfo>();
    auto team = [](const std::string& heroId) {
        ArenaPlayerTeam t;
        t.Heroes["0"] = std::make_shared<HeroInfo>(heroId, 1, 1, 1, 0, std::nullopt, -1, "");
        // An empty slot, which the loading has to pass over without adding an entry.
        t.Heroes["1"] = nullptr;
        return t;
    };
    opponent->Teams["0"] = team(testsupport::kRedHero);
    opponent->Teams["1"] = team(testsupport::kBlueHero);
    opponent->Teams["3"] = team(testsupport::kRedHero);
    opponent->Teams["3"].Heroes["2"] = std::make_shared<HeroInfo>(testsupport::kBlueHero, 1, 1, 1, 0, std::nullopt,
                                                                  -1, "");

    struct Case {
        FightType type;
        std::vector<std::string> heroes;
    };
    // By these expectations Arena and Gvg read team "0", RankingArena "1" and Tournament "3",
    // while Pve loads no opponent hero although the log carries the teams.
    const Case cases[] = {
        {FightType::Arena, {testsupport::kRedHero}},
        {FightType::Gvg, {testsupport::kRedHero}},
        {FightType::RankingArena, {testsupport::kBlueHero}},
        {FightType::Tournament, {testsupport::kRedHero, testsupport::kBlueHero}},
        {FightType::Pve, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        BattleLog log = LogOf(SetUpText());
        log.FightType = static_cast<int32_t>(c.type);
        log.ArenaPlayer = opponent;
        // Cleared so that the wait below ends on the dictionary of this case and not on the one
        // the case before left.
        GateView::HeroSkeletonResourceDic.reset();
        // Runs only the loading part of a replay, on the gate as the owner of the routine; no
        // command of the log is applied.
        gate->StartRoutine(BattleSceneView::LoadBattleAllResourceRoutine(log));
        ASSERT_TRUE(RunUntil([] { return GateView::HeroSkeletonResourceDic != nullptr; }, 5));
        std::vector<std::string> loaded;
        for (const auto& [id, unit] : *GateView::HeroSkeletonResourceDic) loaded.push_back(id);
        // Both lists are sorted, so the comparison does not depend on the order in which the
        // dictionary is walked.
        std::sort(loaded.begin(), loaded.end());
        std::vector<std::string> expected = c.heroes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(loaded, expected);
        // Waits for the loads to finish, so none of them is still running when the next case
        // clears the dictionary.
        EXPECT_TRUE(RunUntil([] { return GateView::AllResourceLoaded(); }, 5));
    }
}

TEST_F(BattleSceneViewReplayTest, TheLogsIdIsTheChallengeBattleForItsFourModesAndTheStageForTheRest) {
    // The log's id names both a stage and a challenge battle, each with a skill of its own look: the skill
    // effects the replay loads tell which record it was read as.
    auto stageSkills = [](const std::string& skill) {
        return Json::array({Json{{"stage_skill", skill}, {"turns", 2}}});
    };
    // Each name gets a full chain of rows: the skill leads to its effect, that to a visual effect,
    // and that to a template path. A record with "skill_stage" therefore ends in "Fx/stage", one
    // with "skill_challenge" in "Fx/challenge".
    for (const std::string name : {"stage", "challenge"}) {
        Json effect = testsupport::AttributeEffectRow("effect_" + name, "attack", "10");
        effect["visual_effect"] = "v_" + name;
        fixture.Add("SkillEffectItem", effect);
        fixture.Add("Skill", testsupport::SkillRow("skill_" + name, {"effect_" + name}));
        fixture.Add("SkillVisualEffect", testsupport::skillrows::VisualEffectRow("v_" + name));
        fixture.Add("SkillTemplate", testsupport::skillrows::SkillTemplateRow("v_" + name, "Fx/" + name));
        h.Content().Put("Fx/" + name, R"({"format": "template/1", "root": {"name": "Fx"}})");
    }
    fixture.Add("Stage",
                testsupport::ModeStageRow(testsupport::kStage, testsupport::kMode, stageSkills("skill_stage")));
    // Uses the stage's id on purpose: with the same id in both tables, only the fight type can
    // decide which record is read.
    fixture.Add("ChallengeBattle",
                testsupport::ChallengeBattleRow(testsupport::kStage, stageSkills("skill_challenge")));
    // The tables were already loaded in SetUp, so a second load is needed to take in the rows
    // added here.
    fixture.Load();

    const std::vector<std::string> asStage{"Fx/stage"};
    const std::vector<std::string> asChallenge{"Fx/challenge"};
    struct Case {
        FightType type;
        // A reference, so the two lists above have to outlive the cases; both are locals of the
        // same test.
        const std::vector<std::string>& expected;
    };
    const Case cases[] = {
        {FightType::ChallengeBattle, asChallenge}, {FightType::TrainTower, asChallenge},
        {FightType::Gve, asChallenge},             {FightType::EventTower, asChallenge},
        {FightType::Pve, asStage},                 {FightType::Titan, asStage},
        {FightType::Arena, asStage},               {FightType::ChallengeEvent, asStage},
        {FightType::WorldBoss, asStage},           {FightType::Tournament, asStage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // The command text may be empty here, because only the loading runs and it goes by the
        // log's ids and fight type.
        BattleLog log = LogOf("");
        log.FightType = static_cast<int32_t>(c.type);
        // Dropped before each case, so that a list that is not null must have been made by this
        // case's routine.
        GateView::SkillResourceList.reset();
        gate->StartRoutine(BattleSceneView::LoadBattleAllResourceRoutine(log));
        ASSERT_TRUE(RunUntil([] { return GateView::SkillResourceList != nullptr; }, 5));
        std::vector<std::string> loaded;
        for (const auto& unit : GateView::SkillResourceList->ResourceUnits) loaded.push_back(unit->ResourcePath);
        // Compared as a whole list: one path and nothing beside it, so reading both records or
        // loading an effect twice would fail as well.
        EXPECT_EQ(loaded, c.expected);
        EXPECT_TRUE(RunUntil([] { return GateView::AllResourceLoaded(); }, 5));
    }
}

}  // namespace
