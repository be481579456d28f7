// The round settlement's playback in the battle scene: the fixed order of its steps and waits (in game time),
// its trace, the wave change and the battle's end. Settlements are either built here, result by result, or taken
// from the battle model fighting the fixture's battle out; every test ends by replaying the model's log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/BattleFinalState.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/board/PawnBoardRecords.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/fight/FightType.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/tests/LogReplay.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/PresentationResets.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/WinOrLosePopup.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/reload/ReloadManager.h"
#include "testsupport/AutoFightDriver.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayerEnum.h"

namespace {

using Json = battletest::Json;
using Post = RoundSettlementCommandPostData;

// Builds a hit that starts from 100 health, so a change of -7 is recorded as 100 to 93. The
// settlement tests read only the change back, as in "Hp hero1 -7".
std::shared_ptr<ActionResult> Hp(const std::shared_ptr<BattleUnit>& unit, int32_t change) {
    return std::make_shared<ActionResult>(
        unit, HealthChange{AttackResultEnum::Hit, 100, 100 + change, change, ElementEnum::Red},
        ActionResultType::Health, false);
}

// The change data is left empty, because these tests check only which unit the buff result reaches
// and when, as in "Buffed hero0".
std::shared_ptr<ActionResult> Buff(const std::shared_ptr<BattleUnit>& unit) {
    return std::make_shared<ActionResult>(unit, std::make_shared<BuffChangeData>(), ActionResultType::Buff, false);
}

// A buff's check-out on its target: its results, aimed at the target.
std::shared_ptr<TargetEffectResult> CheckOut(const std::shared_ptr<BattleUnit>& target, ActionResultList results) {
    // No attack result is handed over here, so the check-out stands on its own. Its target list
    // names the one unit, and that unit's side decides whether it plays with the heroes' or the
    // enemies' check-outs.
    auto effect = std::make_shared<TargetEffectResult>(nullptr);
    effect->Targets = std::make_shared<SkillTargets>();
    effect->Targets->AllTargets.push_back(target);
    effect->ActionResults = std::move(results);
    return effect;
}

// A normal attack of the attacker whose hit is the result.
std::shared_ptr<NewAttackResult> NormalAttack(const std::shared_ptr<BattleUnit>& attacker,
                                              std::shared_ptr<ActionResult> hit) {
    auto attack = std::make_shared<NewAttackResult>();
    attack->Attacker = attacker;
    attack->NormalAttackResults = ActionResultList{std::move(hit)};
    return attack;
}

// Plays settlements without the event queue: Play drives one event to its end under the harness's
// clock, and ExpectLogReplays then checks the model. The members below keep what the gate view
// announced meanwhile.
class RoundSettlementTest : public presentationtest::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        // These numbers come back in the expectations: the enemies' attack list is traced as
        // "0.5,0.7", and both waits are part of the play times measured below.
        pace.EnemyAttackDelay = 0.5f;
        pace.EnemyAttackInterval = 0.7f;
        // The road's roll at a wave clear takes this long, and it is the lower bound of 0.5 s that
        // the wave test puts on the whole settlement.
        pace.OtherBgScrollDuration = 0.5f;
        gate = AddGateView();
        gate->ShowWinOrLoseDelay = 0.1f;
        gate->ShowWinOrLoseMinInterval = 0.1f;
        // Kept because ExpectLogReplays resets the battle and has to give the fresh fight the same
        // waves. A test that installs another battle must read this again.
        waves = Fight().StageEnemyInfo;
        // Both lists grow by one entry at each round's end, so equal indices belong to the same
        // settlement. GotoNextWave is read inside the callback, since its value at that very
        // moment is what the wave test checks.
        roundOver = GateView::RoundSettlementCompleteEvent.Subscribe([this] {
            completions.push_back(h.Engine().Time());
            goingToNextWave.push_back(GateView::GotoNextWave);
        });
    }
    // All of this state is static and would carry over into the next test. Clearing it here also
    // covers a test that a failed ASSERT has left halfway, such as one that had switched
    // InBattleReplay on.
    void TearDown() override {
        BattleSceneView::InBattleReplay = false;
        BattleState::AutoFightRandom() = BattleRandom();
        BattleUiView::ResetStaticFields();
        RoundSettlementBattleViewEvent::ResetStaticFields();
        PresentationFixture::TearDown();
    }

    // Plays the settlement as the queue starts an event; returns the game time until its ending has run.
    double Play(std::shared_ptr<Post> post) {
        // The constructor takes the address of a shared pointer. It gets that of the by-value
        // parameter, so the caller's own pointer can't be changed through it.
        event = std::make_shared<RoundSettlementBattleViewEvent>(&post);
        // With no queue running, the status a started event has is set by hand before
        // BeginProcess. The event itself moves it on to Finished, which ends the wait below.
        event->Status = EventProcessStatus::Processing;
        const double start = h.Engine().Time();
        event->BeginProcess();
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value. If the limit is reached, the trace so far is printed and shows the step
        // where the playback stood.
        EXPECT_TRUE(h.RunUntil([&] { return event->Status == EventProcessStatus::Finished; }, 1200))
            << RoundSettlementBattleViewEvent::GetLog();
        return h.Engine().Time() - start;
    }

    // Looks for an entry equal to the whole text, not for a part of it, so parameters and numbers
    // in the entry have to match too.
    static bool Traced(const std::string& entry) {
        const auto& plan = RoundSettlementBattleViewEvent::LogPerformPlan;
        return std::find(plan.begin(), plan.end(), entry) != plan.end();
    }

    // The model's log replays on a fresh battle to the state the battle stands in now.
    void ExpectLogReplays() {
        // The state must be taken before Reset, which replaces the battle it describes. For the
        // same reason units fetched earlier in a test shouldn't be used after this call.
        const BattleFinalState now = BattleFinalState::Current();
        Reset();
        // The lookup and the waves are put in place between Reset and the replay, so that the
        // log's commands find them from the first one on. The lookup reads the setting when it is
        // called, not now.
        PawnBoardRecords::SetBoardStrategyLookup([this] { return setting.BattleSetting->BoardStrategy.get(); });
        Fight().StageEnemyInfo = waves;
        EXPECT_EQ(battletest::ReplayLogText(now.log), now);
    }

    GateView* gate = nullptr;
    // Holds the event played last, so that a test can still look into it after Play has returned,
    // as the wave test does with _nextWaveData.
    std::shared_ptr<RoundSettlementBattleViewEvent> event;
    std::shared_ptr<const StageEnemyInfo> waves;
    // Game time of each round's end, one entry per completion. Tests that play several settlements
    // and count the entries have to clear it in between.
    std::vector<double> completions;
    std::vector<bool> goingToNextWave;
    // A member and not a local of SetUp, so that the subscription lives through the test body.
    Event<>::Subscription roundOver;
};

// The post keeps its defaults, so every list is empty. That shows the bare skeleton of the
// playback: all steps are still traced, in order, while none of the waits tied to list entries may
// run.
TEST_F(RoundSettlementTest, AnEmptyNormalSettlementTracesEveryStepAndSpendsNoAttackDelay) {
    std::vector<std::string> adjusted;
    const auto names = UnitNames();
    // The subscription is held in a local for the whole test. An announced unit whose Guid is not
    // among the fixture's names makes at() throw instead of passing unnoticed.
    auto adjust = AbstractBattleViewEvent::AdjustBattleUnitHPManaEvent.Subscribe(
        [&](const std::shared_ptr<BattleUnit>& unit) { adjusted.push_back(names.at(unit->Guid)); });

    const double took = Play(std::make_shared<Post>());
    EXPECT_LT(took, 0.5) << "the attack delay of 0.5 s is spent on no empty list";
    // The finish steps jump from 2 to 4 and from 4 to 6. Step 3 appears with a weak-point refresh
    // while time is left, and step 5 when a next wave follows; the tests further down cover both.
    const std::vector<std::string> trace{
        "ProcessNormalAttackResult() start",
        "ProcessNormalAttackResult start,0.5,0.14,False",
        "ProcessNormalAttackResult end False",
        "ProcessNormalAttackResult() end",
        "heroBuffCheckOutResult() start",
        "heroBuffCheckOutResult() end",
        "heroAfterMoveTriggerTalentResult end",
        "enemyBeforeMoveTriggerTalentResult end",
        "ProcessNormalAttackResult start,0.5,0.7,False",
        "ProcessNormalAttackResult end False",
        "process enemy normal attack end",
        "process heroBuffChangeResult end",
        "ProcessNormalAttackResult start,0.5,0.14,False",
        "ProcessNormalAttackResult end False",
        "process enemy minion attack end",
        "process enemyBuffCheckOutResult end",
        "process enemyBuffChangeResult end",
        "process enemyAfterMoveTriggerTalentResult end",
        "process RefreshLordSkillResult end",
        "process ManaActionResults end",
        "process EnemyTurnChangeResults end",
        "process stageSkillResultList end",
        "process heroBeforeMoveTriggerTalentResult end",
        "ProcessRoundSettlement end",
        "ProcessRoundSettlement FinishProcess 1",
        "ProcessRoundSettlement FinishProcess 2",
        "ProcessRoundSettlement FinishProcess 4",
        "ProcessRoundSettlement FinishProcess 6",
        "ProcessRoundSettlement FinishProcess 7",
    };
    EXPECT_EQ(RoundSettlementBattleViewEvent::LogPerformPlan, trace);
    std::string log;
    // GetLog is expected to be the same entries, each closed by a newline, the last one included.
    for (const std::string& entry : trace) log += entry + "\n";
    EXPECT_EQ(RoundSettlementBattleViewEvent::GetLog(), log);
    // Has to be checked before the second Play, which adds an entry of its own.
    EXPECT_EQ(completions.size(), 1u) << "the gate view hears the round's end once";
    // Heroes come first and then the enemies, by slot, and each of the five units is adjusted
    // exactly once although no result touched it.
    EXPECT_EQ(adjusted, (std::vector<std::string>{"hero0", "hero1", "enemy0", "enemy1", "enemy2"}));
    EXPECT_FALSE(GateView::ActivePawnBoardMask()) << "the common ending lifts the mask";
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);

    // If the trace were not emptied at the start, the log would now hold every entry twice and
    // differ from the first one.
    Play(std::make_shared<Post>());
    EXPECT_EQ(RoundSettlementBattleViewEvent::GetLog(), log) << "a new settlement starts a new trace";
    ExpectLogReplays();
}

TEST_F(RoundSettlementTest, TheSoftReloadDropsTheTraceOfTheLastSettlement) {
    Play(std::make_shared<Post>());
    // Without entries at this point the emptiness checked at the end would prove nothing, so the
    // test stops here if there are none.
    ASSERT_FALSE(RoundSettlementBattleViewEvent::LogPerformPlan.empty());
    ExpectLogReplays();
    // Emptied first, so that the reload below runs just the resets that
    // RegisterBattlePresentationResets adds. It is emptied again afterwards, so that they don't
    // stay registered for later tests.
    StaticResetRegistry::Clear();
    RegisterBattlePresentationResets();
    ReloadManager::ResetStaticFields();
    StaticResetRegistry::Clear();
    EXPECT_TRUE(RoundSettlementBattleViewEvent::LogPerformPlan.empty());
    EXPECT_EQ(RoundSettlementBattleViewEvent::GetLog(), "");
}

// The input is deliberately out of order, with enemy results ahead of hero results. The expected
// lines can therefore come only from sorting by the target's side and then playing the lists in
// their fixed order.
TEST_F(RoundSettlementTest, TheOtherResultsAreSortedIntoFourListsAndPlayedInTheSettlementsOrder) {
    auto hero0 = HeroAt(0), hero1 = HeroAt(1), enemy0 = EnemyAt(0), enemy1 = EnemyAt(1);
    auto post = std::make_shared<Post>();
    auto other = std::make_shared<NewAttackResult>();
    other->TargetEffectResult.emplace();
    // Every result carries its own number from -1 to -7, so a line in the recording can be traced
    // back to the entry it came from.
    other->TargetEffectResult->push_back(CheckOut(enemy0, {Hp(enemy0, -1)}));
    other->TargetEffectResult->push_back(CheckOut(hero1, {Hp(hero1, -2)}));
    other->BuffResults = ActionResultList{Buff(enemy1), Buff(hero0)};
    // A hero's unit result is a check-out; an enemy's is a buff change.
    other->NormalAttackResults = ActionResultList{Hp(hero0, -3), Hp(enemy1, -4)};
    post->OtherAttackResult = other;
    post->EnemyAttackResults.push_back(NormalAttack(enemy0, Hp(hero1, -7)));
    std::vector<bool> inProcessing;
    // Samples the flag at the moment of the attack. Checking it after Play would only show that it
    // has been lowered again.
    auto attacks = AbstractBattleViewEvent::AttackEvent.Subscribe(
        [&](const auto&) { inProcessing.push_back(GateView::InRoundSettlementProcessing); });
    presentationtest::ViewEventRecorder recorder(UnitNames());

    const double took = Play(post);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{
                                  "Hp hero1 -2", "Hp hero0 -3",                                 // hero check-outs
                                  "Attack enemy0", "Attacked hero1 normal Red", "Hp hero1 -7",  // enemy attacks
                                  "Buffed hero0",                                               // hero buff changes
                                  "Hp enemy0 -1",                                               // enemy check-outs
                                  "Buffed enemy1", "Hp enemy1 -4",                              // enemy buff changes
                              }));
    // The single entry proves two things: exactly one attack was announced, and the flag was up at
    // that time.
    EXPECT_EQ(inProcessing, std::vector<bool>{true}) << "an attack of the list plays inside the settlement";
    EXPECT_FALSE(GateView::InRoundSettlementProcessing);
    // Three check-outs of 0.1 s, the enemies' attack delay 0.5 s and interval 0.7 s, each wait ending in the
    // frame that reaches it.
    EXPECT_GE(took, 1.5 - 5 * testsupport::EngineHarness::kFrame);
    // The waits add up to 3 × 0.1 + 0.5 + 0.7 = 1.5 s. The 0.2 s above that leave room for frames,
    // so the two buff lists can't have a noticeable wait of their own.
    EXPECT_LT(took, 1.7);
    EXPECT_TRUE(Traced("ProcessNormalAttackResult index =0,normal attack end"));
    EXPECT_TRUE(Traced("ProcessNormalAttackResult end False"));
    ExpectLogReplays();
}

TEST_F(RoundSettlementTest, CheckOutsWaitATenthOfASecondEachAndARevivalListASecond) {
    // atLeast is a tenth of a second per check-out plus one second for a filled revival list, so
    // three check-outs with a revival give 0.3 + 1.0 = 1.3 s.
    struct Case {
        int32_t checkOuts;
        bool revive;
        double atLeast;
    };
    for (const Case& c : {Case{0, false, 0}, Case{3, false, 0.3}, Case{0, true, 1.0}, Case{3, true, 1.3}}) {
        SCOPED_TRACE(std::to_string(c.checkOuts) + (c.revive ? " with revival" : ""));
        auto post = std::make_shared<Post>();
        post->OtherAttackResult = std::make_shared<NewAttackResult>();
        // The list exists in every case and is merely empty for zero check-outs, so that case
        // shows that an empty list costs no time.
        post->OtherAttackResult->TargetEffectResult.emplace();
        for (int32_t i = 0; i < c.checkOuts; ++i)
            post->OtherAttackResult->TargetEffectResult->push_back(CheckOut(HeroAt(1), {Hp(HeroAt(1), -1)}));
        // The revival result is present in all four cases. What costs the second is a list inside
        // it, not the result object.
        post->WillReviveResult = std::make_shared<NewAttackResult>();
        if (c.revive) post->WillReviveResult->NormalAttackResults = ActionResultList{Buff(EnemyAt(0))};
        const double took = Play(post);
        // The tiny margin absorbs rounding in the summed frame times. The upper bound lies one
        // check-out wait higher, so a single wait too many would fail.
        EXPECT_GE(took, c.atLeast - 1e-6);
        EXPECT_LT(took, c.atLeast + 0.1);
    }
    ExpectLogReplays();
}

// Zero is among the values because the border matters: with exactly no time left the refresh is
// already skipped, both on screen and in the trace.
TEST_F(RoundSettlementTest, TheWeakPointIsRefreshedOnlyWhileBattleTimeIsLeft) {
    for (float left : {-1.0f, 0.0f, 30.0f}) {
        SCOPED_TRACE(left);
        // Set before Play, since this static value is what the finish step decides by.
        AbstractBattleViewEvent::LeftTime = left;
        auto post = std::make_shared<Post>();
        post->OtherAttackResult = std::make_shared<NewAttackResult>();
        post->OtherAttackResult->RefreshWeakPointResult =
            std::make_shared<ActionResult>(EnemyAt(0), 2, ActionResultType::WeakPointRefresh, false);
        // A new recorder per round starts empty, so a refresh shown in one round can't be counted
        // in the next.
        presentationtest::ViewEventRecorder recorder(UnitNames());
        Play(post);
        const bool shown = left > 0;
        EXPECT_EQ(recorder.lines, shown ? std::vector<std::string>{"WeakPoint enemy0 2"} : std::vector<std::string>{});
        EXPECT_EQ(Traced("ProcessRoundSettlement FinishProcess 3"), shown);
    }
    ExpectLogReplays();
}

TEST_F(RoundSettlementTest, AWaveClearRollsTheRoadAndPreparesTheNewWavesBuffsUnlessItWasTheLast) {
    // The fixture's battle is replaced by one of three waves. The saved waves are read again after
    // that, because the replay at the end must get those of the new battle.
    Reset();
    Install(Param(12345, battletest::ThreeWaves()));
    waves = Fight().StageEnemyInfo;
    ASSERT_EQ(Fight().WaveCount, 3);
    // Read after Install, so that the names belong to the new battle's units.
    const auto names = UnitNames();
    // With three waves, clearing wave 0 leads to wave 1, while clearing wave 2 raises the counter
    // to 3, the wave count, and nothing is left to prepare.
    for (int32_t cleared : {0, 2}) {
        SCOPED_TRACE(cleared);
        AbstractBattleViewEvent::CurrentWave = cleared;
        completions.clear();
        goingToNextWave.clear();
        int32_t rolls = 0;
        // Counts completed rolls. The expected single roll holds for the last wave as well, where
        // no new enemies follow.
        auto rolled = GateView::EnterNextWaveCompleteEvent.Subscribe([&] { ++rolls; });
        presentationtest::ViewEventRecorder recorder(names);
        auto post = std::make_shared<Post>();
        post->SettlementType = RoundSettlementType::WaveClear;

        const double took = Play(post);
        EXPECT_EQ(AbstractBattleViewEvent::CurrentWave, cleared + 1);
        EXPECT_EQ(rolls, 1) << "the road rolls at every wave clear";
        EXPECT_GE(took, 0.5 - 1e-6) << "the ending waits for the road";
        // One entry means that the round ended once, and false means that the change to the next
        // wave was over by then.
        EXPECT_EQ(goingToNextWave, std::vector<bool>{false}) << "the round ends after the wave change";
        // The expected lines are built from the model's own wave, in slot order. Empty slots are
        // null and are skipped, and after the last wave the list stays empty.
        std::vector<std::string> buffs;
        if (cleared < 2)
            for (const auto& enemy : Fight().WaveEnemies())
                if (enemy) buffs.push_back("Buffed " + names.at(enemy->Guid));
        EXPECT_EQ(recorder.lines, buffs);
        EXPECT_EQ(Traced("ProcessRoundSettlement FinishProcess 5"), cleared < 2);
        EXPECT_EQ(event->_nextWaveData, nullptr) << "played and cleared by the ending";
    }
    ExpectLogReplays();
}

// Calls the static function directly, without a battle. A win is shown as Win in both fight types
// tried; a loss is a time-out for Titan and WorldBoss and a plain defeat for Pve and Arena.
TEST_F(RoundSettlementTest, TheEndTypeIsWinLoseOrTimeOutByTheFightType) {
    struct Case {
        bool win;
        FightType fight;
        BattleEndType shown;
    };
    for (const Case& c :
         {Case{true, FightType::Pve, BattleEndType::Win}, Case{true, FightType::Titan, BattleEndType::Win},
          Case{false, FightType::Titan, BattleEndType::TimeOut},
          Case{false, FightType::WorldBoss, BattleEndType::TimeOut}, Case{false, FightType::Pve, BattleEndType::Lose},
          Case{false, FightType::Arena, BattleEndType::Lose}})
        EXPECT_EQ(RoundSettlementBattleViewEvent::EndTypeOf(c.win, c.fight), c.shown)
            << static_cast<int32_t>(c.fight) << (c.win ? " won" : " lost");
}

// The fixture's battle fought out by the model; each settlement it announced is played, and the last one ends
// the battle: the battle-over command reaches the model, the pop-up layer is cleared, and the gate view's result
// routine shows the end type.
TEST_F(RoundSettlementTest, TheModelsSettlementsPlayAndTheLastEndsTheBattle) {
    testsupport::UiFixture ui(h);
    // The component type has to be known before the template below is loaded, since that names it
    // as text. The template's "$win", "$lose" and "$timeout" point to the children with those ids.
    WinOrLosePopup::RegisterType();
    const Json popup = {{"format", "template/1"},
                        {"root",
                         {{"name", WinOrLosePopup::Name},
                          {"components", Json::array({{{"type", "WinOrLosePopup"},
                                                       {"fields",
                                                        {{"WinRoot", {{"ref", "$win"}}},
                                                         {"LoseRoot", {{"ref", "$lose"}}},
                                                         {"TimeOutRoot", {{"ref", "$timeout"}}}}}}})},
                          {"children", Json::array({{{"name", "WinRoot"}, {"id", "win"}},
                                                    {{"name", "LoseRoot"}, {"id", "lose"}},
                                                    {{"name", "TimeOutRoot"}, {"id", "timeout"}}})}}}};
    // Stored under the path the registry gives for the pop-up's name, so opening it by name finds
    // this template.
    h.Content().Put(std::string(ScreenRegistry::Find(WinOrLosePopup::Name)->path), popup.dump());

    std::vector<std::shared_ptr<Post>> settlements;
    {
        // The block ends this recorder's life before the playback starts. The second recorder
        // below therefore holds only what the playback itself causes.
        battletest::EventRecorder events;
        // A fixed seed makes the automatic fight take the same course on every run, and with it
        // the list of settlements.
        BattleState::AutoFightRandom() = BattleRandom(777);
        testsupport::AutoFightToEnd(false, 400);
        // Names and payloads run in parallel, so the index of the name finds its parameters. The
        // cast throws if the payload has another type.
        for (size_t i = 0; i < events.names.size(); ++i)
            if (events.names[i] == "RoundSettlement")
                settlements.push_back(std::any_cast<RoundSettlementEventParams>(events.payloads[i]));
    }
    ASSERT_TRUE(Fight().GetUserWin().has_value());
    ASSERT_GE(settlements.size(), 2u);
    ASSERT_EQ(settlements.back()->SettlementType, RoundSettlementType::BattleEnd);
    // The outcome is taken from the model and not assumed, so the expected pop-up at the end
    // follows whichever side won.
    const bool won = *Fight().GetUserWin();
    EXPECT_EQ(settlements.back()->Win, won);
    // Counted after the fight and before any playback, so that the one command added by the
    // battle's end can be told apart.
    const int32_t commands = Battle().CommandsRecorder->CommandCount();

    // A replay's result routine shows the pop-up and leaves the battle; a live one would send the fight's end.
    BattleSceneView::InBattleReplay = true;
    int32_t hides = 0;
    auto hide = BattleUiView::HideBattleUnitInfoAction.Subscribe([&] { ++hides; });
    battletest::EventRecorder events;
    // Stops one short of the end, because the last settlement is played on its own below. Writing
    // i + 1 keeps the comparison free of an unsigned subtraction.
    for (size_t i = 0; i + 1 < settlements.size(); ++i) {
        if (settlements[i]->SettlementType == RoundSettlementType::WaveClear) continue;
        Play(settlements[i]);
    }
    EXPECT_TRUE(events.names.empty()) << "a played settlement tells the model nothing";
    // A pop-up open when the battle ends is closed; the result pop-up comes a second later.
    gate->ShowWinOrLoseDelay = 1;
    ui.Open(WinOrLosePopup::Name, BattleEndType::Lose);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack(WinOrLosePopup::Name));

    Play(settlements.back());
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack(WinOrLosePopup::Name)) << "the pop-up layer is cleared";
    EXPECT_EQ(events.names, std::vector<std::string>{"BattleOver"}) << "the battle's end reaches the model";
    EXPECT_EQ(Battle().CommandsRecorder->CommandCount(), commands + 1);
    EXPECT_TRUE(GateView::IsWinOrLose);
    EXPECT_EQ(hides, 1);
    WinOrLosePopup* shown = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The node is missing until the pop-up opens, and its end type is unset until it is
            // shown. The wait goes on until both are there, so the pointer is usable afterwards.
            engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(WinOrLosePopup::Name);
            shown = node ? node->GetComponent<WinOrLosePopup>() : nullptr;
            return shown && shown->EndType().has_value();
        },
        120));
    EXPECT_EQ(shown->EndType(), won ? BattleEndType::Win : BattleEndType::Lose);
    BattleSceneView::InBattleReplay = false;
    ExpectLogReplays();
}

}  // namespace
