/*
 * These tests drive commands through BattleState and check what each run leaves behind: the
 * response code, the recorded log, the posted events and the flags of the current battle. That
 * battle and the event hook are static state reached through AbstractBattleCommand, so a test
 * installs its own battle with SetBattleData when it needs a fresh one. An accepted command is
 * written to the battle's CommandsRecorder, applied and announced to observers, while a refused
 * one leaves only its code and the driver's bookkeeping. The last part turns a recorded log back
 * into commands, runs them again and compares log and random state with the live battle.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/RoundSettlementCommand.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/BattleTestSupport.h"
#include "battle/model/units/BattleUnit.h"

using battletest::GateText;

namespace {

// A unit that only stands in a slot with some health: the fight goes on while one stands on each side.
class StandingUnit final : public BattleUnit {
public:
    // One point of health is enough to count as standing. SettlementFlagsFollowTheCommandTable
    // sets an enemy's health to 0 to clear the wave.
    explicit StandingUnit(bool isEnemy) : BattleUnit("standing", false, nullptr), _isEnemy(isEnemy) { SetHealth(1); }
    int32_t SkillLevel() const override { return 0; }
    bool IsEnemy() const override { return _isEnemy; }
    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<StandingUnit>(*this); }

private:
    bool _isEnemy;
};

// A player command with a chosen check result that posts one event when applied.
class ScriptedCommand : public AbstractBattleCommand {
public:
    // The code is only this command's own answer. On an ended battle the driver returns
    // BattleHasEnd even when the code given here is Success.
    ScriptedCommand(std::string name, BattleEventResponseEnum code) : _name(std::move(name)), _code(code) {}
    std::string CommandName() const override { return _name; }
    // In the log each parameter follows an @, and an empty one still gets its separator, so a
    // command named X is written as "X@1@".
    ParamList CommandParams() const override { return {"1", ""}; }
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override { return _code; }
    void DirectUpdate() override {
        // The override replaces the base step, so it has to be called explicitly. The event goes
        // out after it, with an int payload that EventLog ignores.
        AbstractBattleCommand::DirectUpdate();
        PostEvent(_name, 7);
    }

private:
    std::string _name;
    BattleEventResponseEnum _code;
};

// The same command as a final type, which the driver runs without the virtual table's calls.
class FinalScriptedCommand final : public ScriptedCommand {
public:
    using ScriptedCommand::ScriptedCommand;
};

// Its presence is what counts: GetAutoEvent returns nothing while FillPawnGenerator is null. The
// fill step chosen with it is inspected but not run, so no pawns have to be generated.
class FakePawnGenerator : public IPawnGenerator {
public:
    std::optional<PawnElementInfoList> GeneratedPawns(PawnsData&) override { return std::nullopt; }
    std::shared_ptr<IPawnGenerator> Clone() const override { return std::make_shared<FakePawnGenerator>(*this); }
};

// Collects event names in the order they are posted. The callback captures this, so a log must
// stay where it was built and not be copied or moved. names is declared before subscription so
// that it exists before the callback can fire and outlives the subscription on destruction.
struct EventLog {
    std::vector<std::string> names;
    Event<const std::string&, const std::any&>::Subscription subscription =
        AbstractBattleCommand::BattleEvent().Subscribe(
            [this](const std::string& name, const std::any&) { names.push_back(name); });
};

// Runs every command of a log through the driver on a fresh battle; returns the log the replay recorded.
std::string Replay(const std::string& log) {
    // The replayed battle stays installed after the return, and callers read its random state and
    // flags from there. A caller that still needs the previous battle must hold its own shared
    // pointer.
    AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    // The enemies the set-up text does not carry.
    AbstractBattleCommand::FightData().StageEnemyInfo = battletest::OneWave();
    // This recorder only turns the text into commands. The driver writes to a different one, owned
    // by the battle.
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString(log);
    for (int i = 0; i < recorder.CommandCount(); ++i) {
        auto command = recorder.GetCommand(i);
        EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::Success) << i;
    }
    // The text comes from the battle's own recorder, not from the one that read the input, so a
    // match with the input shows that every command was parsed, accepted and recorded again.
    return AbstractBattleCommand::BattleData().CommandsRecorder->ToString();
}

}  // namespace

class BattleDriverTest : public battletest::BattleSetupFixture {
protected:
    void SetUp() override { Load(); }
};

TEST_F(BattleDriverTest, EmptyBattleRunsNothingAndKeepsTheHighestCombo) {
    EventLog events;
    BattleData& battle = AbstractBattleCommand::BattleData();
    battle.PawnsData.Combo = 4;
    battle.HasTurnNotSettlement = true;  // owed, but a battle never set up has no fill generator

    // With no command to run, the driver still folds Combo into MaxCombo and sets it back to zero.
    EXPECT_EQ(BattleState::UpdateState(nullptr), BattleEventResponseEnum::Success);
    EXPECT_TRUE(events.names.empty());
    EXPECT_EQ(battle.FightData.MaxCombo, 4);
    EXPECT_EQ(battle.PawnsData.Combo, 0);
    ASSERT_NE(battle.CommandsRecorder, nullptr);
    EXPECT_EQ(battle.CommandsRecorder->CommandCount(), 0);
    EXPECT_TRUE(battle.HasTurnNotSettlement);

    // MaxCombo is a maximum and not the last value: a combo of 2 after one of 4 leaves it at 4,
    // while Combo is cleared all the same.
    battle.PawnsData.Combo = 2;
    BattleState::UpdateState(nullptr);
    EXPECT_EQ(battle.FightData.MaxCombo, 4);
    EXPECT_EQ(battle.PawnsData.Combo, 0);
}

TEST_F(BattleDriverTest, AutomaticStepsNeedAFillGenerator) {
    BattleData& battle = AbstractBattleCommand::BattleData();
    EXPECT_EQ(BattleState::GetAutoEvent(), nullptr);
    battle.HasTurnNotSettlement = true;
    // Two reasons for an automatic step are now pending, yet without a generator neither is taken
    // up and the flag stays set.
    battle.PawnsData.ItemTriggerRearrange = true;
    EXPECT_EQ(BattleState::GetAutoEvent(), nullptr);
    EXPECT_TRUE(battle.PawnsData.ItemTriggerRearrange);

    // With a generator, the empty board is filled before anything else is considered.
    battle.PawnsData.FillPawnGenerator = std::make_shared<FakePawnGenerator>();
    // GetAutoEvent picks a step without running it, and the fill comes ahead of the pending
    // rearrangement, whose flag therefore remains.
    auto step = BattleState::GetAutoEvent();
    // This is an assertion that stops the test, because the lines below dereference step.
    ASSERT_NE(dynamic_cast<PawnsFillCommand*>(step.get()), nullptr);
    EXPECT_TRUE(step->IsAutoEvent());
    EXPECT_FALSE(step->NeedTurnSettlement());
    EXPECT_TRUE(battle.PawnsData.ItemTriggerRearrange);
}

TEST_F(BattleDriverTest, AcceptedCommandsAreRecordedAppliedAndPosted) {
    EventLog events;
    ScriptedCommand accepted("X", BattleEventResponseEnum::Success);
    EXPECT_EQ(BattleState::UpdateState(&accepted), BattleEventResponseEnum::Success);
    BattleData& battle = AbstractBattleCommand::BattleData();
    EXPECT_EQ(battle.CommandsRecorder->ToString(), "X@1@");
    EXPECT_TRUE(battle.HasTurnNotSettlement);
    EXPECT_EQ(events.names, (std::vector<std::string>{"X"}));

    // Cleared so that a true value further down could only come from the refused command.
    battle.HasTurnNotSettlement = false;
    battle.PawnsData.Combo = 3;
    ScriptedCommand refused("Y", BattleEventResponseEnum::ExchangeNotNeighbor);
    EXPECT_EQ(BattleState::UpdateState(&refused), BattleEventResponseEnum::ExchangeNotNeighbor);
    EXPECT_EQ(battle.CommandsRecorder->ToString(), "X@1@");
    EXPECT_FALSE(battle.HasTurnNotSettlement);
    EXPECT_EQ(events.names, (std::vector<std::string>{"X"}));
    // The driver's bookkeeping runs for a refused command too.
    EXPECT_EQ(battle.FightData.MaxCombo, 3);
}

TEST_F(BattleDriverTest, CommandsOfAKnownFinalTypeRunTheSameSteps) {
    using Code = BattleEventResponseEnum;
    // check is what the command itself answers, ended is put into BattleHasEnd, and code is what
    // the driver must return. In the last row check is Success but the ended battle wins.
    struct Case {
        const char* name;
        Code check;
        bool ended;
        Code code;
    };
    const Case cases[] = {
        {"accepted", Code::Success, false, Code::Success},
        {"refused by its rule", Code::ExchangeNotNeighbor, false, Code::ExchangeNotNeighbor},
        {"after the end", Code::Success, true, Code::BattleHasEnd},
    };
    for (const Case& c : cases) {
        // Each row runs through both entry points, UpdateState by pointer and UpdateStateOf by
        // concrete type, and both must give the same results.
        for (const bool known : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (known ? ", known type" : ", through the table"));
            // A fresh battle for each run keeps the log and the settlement flag of the previous
            // run out of the comparison.
            AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
            AbstractBattleCommand::FightData().BattleHasEnd = c.ended;
            EventLog events;
            FinalScriptedCommand command("X", c.check);
            EXPECT_EQ(known ? BattleState::UpdateStateOf(command) : BattleState::UpdateState(&command), c.code);
            const bool applied = c.code == Code::Success;
            const BattleData& battle = AbstractBattleCommand::BattleData();
            EXPECT_EQ(battle.CommandsRecorder->ToString(), applied ? "X@1@" : "");
            EXPECT_EQ(battle.HasTurnNotSettlement, applied);
            EXPECT_EQ(events.names, applied ? std::vector<std::string>{"X"} : std::vector<std::string>{});
        }
    }

    // The set-up is of a final type too, and run as one it still starts a new log.
    AbstractBattleCommand::FightData().StageEnemyInfo = battletest::OneWave();
    const std::string gateText = GateText({.seed = "7", .equipment = "null"});
    auto setup = BattleState::GetCommandFromStringFunc(gateText);
    auto recorder = std::make_shared<CommandsRecorder>(BattleState::GetCommandFromStringFunc);
    recorder->FromString("X@1@");
    // The recorder is attached after the set-up text is parsed, because parsing installs another
    // battle and the set-up runs on that one.
    AbstractBattleCommand::BattleData().CommandsRecorder = recorder;
    EXPECT_EQ(BattleState::UpdateStateOf(dynamic_cast<GateInitCommand&>(*setup)), Code::Success);
    // The same recorder object held "X@1@" before the run, so the set-up emptied it in place and
    // then recorded itself.
    EXPECT_EQ(recorder->ToString(), gateText);
}

TEST_F(BattleDriverTest, EndedBattlesRefuseCommandsWithTheBaseCheck) {
    AbstractBattleCommand::FightData().BattleHasEnd = true;
    std::vector<std::unique_ptr<AbstractBattleCommand>> refused;
    refused.push_back(std::make_unique<PawnsExchangeCommand>(3, 10));
    refused.push_back(std::make_unique<PawnTriggerCommand>(4));
    refused.push_back(std::make_unique<LordSkillCommand>(0, -1));
    refused.push_back(std::make_unique<UseItemCommand>("potion", 1));
    refused.push_back(std::make_unique<BattleTimeEndCommand>(180));
    // This command would answer Success by its own rule, so its refusal comes from the base check
    // alone.
    refused.push_back(std::make_unique<ScriptedCommand>("X", BattleEventResponseEnum::Success));
    for (auto& command : refused) {
        EXPECT_EQ(BattleState::UpdateState(command.get()), BattleEventResponseEnum::BattleHasEnd)
            << command->ToString();
    }
    EXPECT_EQ(AbstractBattleCommand::BattleData().CommandsRecorder->CommandCount(), 0);

    // The hero skill and the revive answer with their own rules only: no hero in the slot, no gems to pay.
    EXPECT_EQ(HeroSkillCommand(0, -1).UpdateStateWithEvent(), BattleEventResponseEnum::HeroNotExisted);
    EXPECT_EQ(ReviveCommand().UpdateStateWithEvent(), BattleEventResponseEnum::NotEnoughGem);
    // GetEventResponseEnum only asks for the answer and does not go through the driver. Both
    // commands accept an ended battle.
    EXPECT_EQ(BattleOverCommand(12.5f).GetEventResponseEnum(), BattleEventResponseEnum::Success);
    EXPECT_EQ(PawnsEliminateCommand().GetEventResponseEnum(), BattleEventResponseEnum::Success);

    // Without this the exchange would be refused with BattleHasEnd before its own rules were
    // reached.
    AbstractBattleCommand::FightData().BattleHasEnd = false;
    // Neighbours on an empty board make no line.
    EXPECT_EQ(PawnsExchangeCommand(3, 10).UpdateStateWithEvent(), BattleEventResponseEnum::ExchangeNotCombines);
}

TEST_F(BattleDriverTest, SettlementFlagsFollowTheCommandTable) {
    EXPECT_FALSE(BattleOverCommand(1).NeedTurnSettlement());
    EXPECT_FALSE(BattleTimeEndCommand(1).NeedTurnSettlement());
    EXPECT_FALSE(ReviveCommand().NeedTurnSettlement());
    EXPECT_TRUE(PawnsExchangeCommand(0, 1).NeedTurnSettlement());
    EXPECT_TRUE(PawnTriggerCommand(0).NeedTurnSettlement());
    // Skills, items and the automatic steps owe a settlement only once the wave is cleared.
    ::FightData& fight = AbstractBattleCommand::FightData();
    fight.Heroes[0] = std::make_shared<StandingUnit>(false);
    // The outer list holds one group with a single enemy, so changing the health of Enemies[0][0]
    // decides whether the wave is cleared.
    fight.Enemies = {{std::make_shared<StandingUnit>(true)}};
    EXPECT_FALSE(HeroSkillCommand(0, -1).NeedTurnSettlement());
    EXPECT_FALSE(LordSkillCommand(0, -1).NeedTurnSettlement());
    EXPECT_FALSE(UseItemCommand("a", 0).NeedTurnSettlement());
    EXPECT_FALSE(PawnsEliminateCommand().NeedTurnSettlement());
    EXPECT_FALSE(RoundSettlementCommand().NeedTurnSettlement());
    // The same hero skill that owed nothing above now owes a settlement, and only the enemy's
    // health has changed.
    fight.Enemies[0][0]->SetHealth(0);
    EXPECT_TRUE(HeroSkillCommand(0, -1).NeedTurnSettlement()) << "the wave is cleared";
    for (bool automatic : {PawnsEliminateCommand().IsAutoEvent(), PawnsFillCommand().IsAutoEvent(),
                           PawnsRearrangeCommand().IsAutoEvent(), RoundSettlementCommand().IsAutoEvent()}) {
        EXPECT_TRUE(automatic);
    }
}

TEST_F(BattleDriverTest, SetupStartsANewLogAndTheLogReplays) {
    EventLog events;
    ScriptedCommand before("X", BattleEventResponseEnum::Success);
    BattleState::UpdateState(&before);
    // Keeps the first battle alive after another is installed, so its log can still be checked.
    auto oldBattle = AbstractBattleCommand::SharedBattleData();

    const std::string gateText = GateText({.seed = "2147483647", .equipment = "null"});
    AbstractBattleCommand::FightData().StageEnemyInfo = battletest::OneWave();
    auto setup = BattleState::GetCommandFromStringFunc(gateText);
    // Taken after the parse, which has replaced the battle held in oldBattle. The pointer also
    // keeps the battle reference valid while Replay installs battles of its own.
    const auto live = AbstractBattleCommand::SharedBattleData();
    BattleData& battle = *live;
    battle.PawnsData.Combo = 0;
    // Set beforehand so that the false expected after the set-up proves the set-up clears it.
    battle.HasTurnNotSettlement = true;
    EXPECT_EQ(BattleState::UpdateState(setup.get()), BattleEventResponseEnum::Success);
    EXPECT_NE(&battle, oldBattle.get());
    EXPECT_EQ(battle.CommandsRecorder->ToString(), gateText);
    EXPECT_FALSE(battle.HasTurnNotSettlement);
    EXPECT_EQ(oldBattle->CommandsRecorder->ToString(), "X@1@");

    BattleOverCommand over(12.5f);
    EXPECT_EQ(BattleState::UpdateState(&over), BattleEventResponseEnum::Success);
    // The hook is static and not part of a battle, so one EventLog sees events from both the old
    // battle and the new one.
    EXPECT_EQ(events.names, (std::vector<std::string>{"X", "G", "BattleOver"}));
    const std::string log = battle.CommandsRecorder->ToString();
    EXPECT_EQ(log, gateText + "#BattleOver@12.5");
    const BattleRandom liveRandom = *battle.Random;

    // A second set-up empties the log of the battle it is run on.
    auto again = BattleState::GetCommandFromStringFunc(gateText);
    // Attached after the parse for the same reason as before. The recorder is shared, so its
    // change from "X@1@" to the set-up text is visible through oldBattle.
    AbstractBattleCommand::BattleData().CommandsRecorder = oldBattle->CommandsRecorder;
    BattleState::UpdateState(again.get());
    EXPECT_EQ(oldBattle->CommandsRecorder->ToString(), gateText);

    EXPECT_EQ(Replay(log), log);
    const BattleData& replayed = AbstractBattleCommand::BattleData();
    ASSERT_TRUE(replayed.Random.has_value());
    // The log text alone would not show a different random sequence, so the generator's state is
    // compared as well.
    EXPECT_EQ(*replayed.Random, liveRandom);
    EXPECT_EQ(replayed.HasTurnNotSettlement, battle.HasTurnNotSettlement);
    EXPECT_EQ(replayed.FightData.MaxCombo, battle.FightData.MaxCombo);

    // The comparison does catch a replay that went another way: a log with another seed.
    const std::string tampered = GateText({.seed = "2147483646", .equipment = "null"}) + "#BattleOver@12.5";
    // A log with another seed still replays to its own text. Only the random state tells it apart
    // from the live battle.
    EXPECT_EQ(Replay(tampered), tampered);
    EXPECT_NE(*AbstractBattleCommand::BattleData().Random, liveRandom);
}

TEST_F(BattleDriverTest, ObserversRunInOrderAndResetKeepsTheBattle) {
    std::vector<int> order;
    auto& hook = AbstractBattleCommand::BattleEvent();
    // One observer stores the payload and the other ten times the payload, so 3 gives {3, 30} when
    // they run in the order added and {30, 3} otherwise.
    hook.Add([&](const std::string&, const std::any& payload) { order.push_back(std::any_cast<int>(payload)); });
    hook.Add([&](const std::string&, const std::any& payload) { order.push_back(10 * std::any_cast<int>(payload)); });
    AbstractBattleCommand::PostEvent("E", 3);
    EXPECT_EQ(order, (std::vector<int>{3, 30}));

    auto battle = AbstractBattleCommand::SharedBattleData();
    // Drops the observers, which hold references to the local order vector, but leaves the
    // installed battle alone. The next event therefore adds nothing and the size stays 2.
    AbstractBattleCommand::ResetStaticFields();
    AbstractBattleCommand::PostEvent("E", 4);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), battle);

    // Installing no battle leaves an empty one rather than nothing.
    AbstractBattleCommand::SetBattleData(nullptr);
    EXPECT_EQ(BattleState::UpdateState(nullptr), BattleEventResponseEnum::Success);
}
