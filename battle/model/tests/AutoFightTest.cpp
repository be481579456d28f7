/*
 * Checks how the automatic fight picks its next step: which hero casts, at which enemy, and,
 * through scored trials, which board move is played. Tests reach BattleState through its static
 * functions and read the outcome from the command recorder's log, where "S@1@2" is slot 1 casting
 * at enemy 2, "E@10@3" swaps cells 10 and 3, and "T@2" triggers cell 2. Random choices are sampled
 * many times and compared as sets of reachable slots. The selected enemy, the running score and
 * the event hook are static, so a test that changes them has to leave them usable for the next
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/board/PawnElementInfo.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandResets.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/tests/CommandTestSupport.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "foundation/StaticResetRegistry.h"

namespace {

using Units = std::vector<std::shared_ptr<BattleUnit>>;

// Both ids must name rows added in SetUp, since the units made from them below refer to those
// table records.
constexpr const char* kGreenMonster = "mon_green";
constexpr const char* kSkilledHero = "hero_skilled";

// Two heroes against three red monsters; yellow beats red. Skills whose effect items aim at the given kinds.
class AutoFightTest : public skilltest::SkillFixture {
protected:
    // Adds the extra rows and the colour rule first and calls Start last, because Start loads the
    // tables before it creates the units.
    void SetUp() override {
        // The pair names the colour yellow beats, then the one it is weak to; insert_or_assign
        // also replaces an entry that is already there.
        Settings.ColorCounter.insert_or_assign(ElementEnum::Yellow,
                                               std::make_shared<StrongWeakPair>(ElementEnum::Red, ElementEnum::Green));
        Add("Monster", Fighter<GdsMonster>(kGreenMonster, ElementEnum::Green, 0, 2));
        // The plain heroes cast a skill on themselves; the skilled one aims at enemies.
        GdsHero plain = Fighter<GdsHero>(unittest::kHeroId, ElementEnum::Yellow, 100, 3);
        // This skill touches only its caster, so a plain hero can show that a cast still records
        // the selected enemy.
        plain.ActiveSkill = "sk_self";
        Add("Hero", plain);
        GdsHero skilled = Fighter<GdsHero>(kSkilledHero, ElementEnum::Yellow, 100, 3);
        skilled.ActiveSkill = "sk_single";
        Add("Hero", skilled);
        Effect(
            {.id = "e_caster", .data = skilltest::ChangeAttr(0, "attack", "1"), .target = SkillEffectObject::Caster});
        // One effect for each target kind, so that a skill built from a single effect ties its
        // classification to that kind alone.
        for (const auto& [id, kind] :
             std::vector<std::pair<std::string, SkillEffectObject>>{{"e_target", SkillEffectObject::Target},
                                                                    {"e_near", SkillEffectObject::TargetNearBy},
                                                                    {"e_group", SkillEffectObject::GroupAttack},
                                                                    {"e_links", SkillEffectObject::TargetAndLinks},
                                                                    {"e_extra", SkillEffectObject::VelkorExtra},
                                                                    {"e_all", SkillEffectObject::OpponentAll}}) {
            Effect({.id = id, .data = skilltest::ChangeAttr(1, "health", "1"), .target = kind});
        }
        Skill("sk_self", {{1, {"e_caster"}}});
        // The enemy-aimed effect is the last item of the last sub-skill. A search that looked only
        // at the first sub-skill, or at the first item of each, would miss it.
        Skill("sk_single", {{1, {"e_caster"}}, {1, {"e_all", "e_target"}}});
        Skill("sk_near", {{1, {"e_near"}}});
        Skill("sk_group", {{1, {"e_group"}}});
        Skill("sk_links", {{1, {"e_links"}}});
        Skill("sk_extra", {{1, {"e_extra"}}});
        Skill("sk_all", {{1, {"e_all"}}});
        Start();
    }
    void TearDown() override {
        // The selection is static and would otherwise carry over into the next test; -1 stands for
        // no enemy selected.
        BattleState::SelectEnemyIndex = -1;
        SkillFixture::TearDown();
    }

    // A health of 0 gives a dead unit that still occupies its slot, which is how the waves below
    // mix living and fallen enemies.
    static std::shared_ptr<unittest::TestUnit> Green(int64_t health) {
        return Made(std::make_shared<unittest::TestUnit>(kGreenMonster, false, true), health, 100, 50);
    }
    static std::shared_ptr<unittest::TestUnit> Red(int64_t health) { return Monster(health); }
    // Every value a fresh-generator choice gives over many calls.
    template <typename F>
    static std::set<int32_t> Outcomes(F choose) {
        std::set<int32_t> seen;
        // With two equally likely slots, the chance that 200 calls miss one of them is 2 to the
        // power of -199, so comparing the whole set is reliable.
        for (int i = 0; i < 200; ++i) seen.insert(choose());
        return seen;
    }
};

TEST_F(AutoFightTest, SkillTargetKindsAreFoundInEverySubSkill) {
    struct Case {
        const char* skill;
        bool needsTarget;
        bool group;
    };
    // Near-by and group effects need a target and count as group skills. Target, links and extra
    // effects need a target without being group skills. Effects on the caster or on all opponents
    // need neither.
    for (const Case& c : {Case{"sk_self", false, false}, Case{"sk_single", true, false}, Case{"sk_near", true, true},
                          Case{"sk_group", true, true}, Case{"sk_links", true, false}, Case{"sk_extra", true, false},
                          Case{"sk_all", false, false}}) {
        EXPECT_EQ(BattleState::SkillNeedEnemyTarget(SkillRecord(c.skill)), c.needsTarget) << c.skill;
        EXPECT_EQ(BattleState::IsNeedEnemyTargetGroupSkill(SkillRecord(c.skill)), c.group) << c.skill;
    }
    // A missing record is accepted and means that no target is needed.
    EXPECT_FALSE(BattleState::SkillNeedEnemyTarget(nullptr));
}

TEST_F(AutoFightTest, MiddleEnemyOnlyOfAnOddWaveWithTheMiddleStanding) {
    // 7 is a value the function would not give for these waves, so the checks prove that it writes
    // the index on success (1, the middle of three) and on failure (-1).
    int32_t index = 7;
    EXPECT_NE(BattleState::GetMiddleAliveEnemyIndex({Red(5), Red(5), Red(5)}, index), nullptr);
    EXPECT_EQ(index, 1);
    // In turn: a dead middle, an even wave with no middle, an empty middle slot, and an empty
    // wave.
    for (const Units& wave : {Units{Red(5), Red(0), Red(5)}, Units{Red(5), Red(5), Red(5), Red(5)},
                              Units{Red(5), Red(5), nullptr, Red(5), Red(5)}, Units{}}) {
        index = 7;
        EXPECT_EQ(BattleState::GetMiddleAliveEnemyIndex(wave, index), nullptr);
        EXPECT_EQ(index, -1);
    }
}

TEST_F(AutoFightTest, GroupTargetHasTheMostLivingNeighbours) {
    // Counts 2, 3, 2, 0, 1: slot 1 every time.
    const Units crowded{Red(5), Red(5), Red(5), Red(0), Red(5)};
    // A slot's count includes the unit itself: slot 0 has itself and slot 1, while slot 4 has only
    // itself because slot 3 is dead. A dead slot counts 0 however many living neighbours it has.
    EXPECT_EQ(Outcomes([&] { return BattleState::GetMaxAliveNeighborsRandomIndex(crowded); }), std::set<int32_t>{1});
    // Counts 1, 0, 1: either end, both reachable.
    const Units split{Red(5), nullptr, Red(5)};
    // The empty slot lies between two living units and still counts 0, so a target is never placed
    // on it. The ends tie at 1 and the tie is broken at random.
    EXPECT_EQ(Outcomes([&] { return BattleState::GetMaxAliveNeighborsRandomIndex(split); }), (std::set<int32_t>{0, 2}));
    EXPECT_EQ(BattleState::GetMaxAliveNeighborsRandomIndex({}), -1);
}

TEST_F(AutoFightTest, ElementTargetIsALivingEnemyTheElementBeats) {
    const Units wave{Red(5), Green(5), Red(0), Red(5)};
    // Slot 1 lives but is green, and slot 2 is red but dead, which leaves 0 and 3.
    EXPECT_EQ(Outcomes([&] { return BattleState::GetRestraintRandomIndex(wave, ElementEnum::Yellow); }),
              (std::set<int32_t>{0, 3}));
    // One enemy fails on colour and the other on health, so there is no candidate and the result
    // is -1.
    EXPECT_EQ(BattleState::GetRestraintRandomIndex({Green(5), Red(0)}, ElementEnum::Yellow), -1);
}

TEST_F(AutoFightTest, NoLivingEnemyMeansNoCommandEvenWithFullMana) {
    hero0->SetMana(hero0->MaxMana());
    // Makes sure the hero could cast, so that the missing enemies are the reason nothing happens.
    ASSERT_TRUE(hero0->IsManaFull());
    for (const auto& monster : monsters) monster->SetHealth(0);
    std::vector<std::string> events;
    const auto subscription = AbstractBattleCommand::BattleEvent().Subscribe(
        [&](const std::string& name, const std::any&) { events.push_back(name); });
    EXPECT_FALSE(BattleState::AutoFightOnce(false));
    // A null preference list is allowed and ends the same way as leaving the argument out.
    EXPECT_FALSE(BattleState::AutoFightOnce(true, nullptr));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount(), 0);
}

TEST_F(AutoFightTest, TheFirstReadyHeroInSlotOrderCasts) {
    hero0->SetMana(hero0->MaxMana());
    hero1->SetMana(hero1->MaxMana());
    BattleState::SelectEnemyIndex = 2;
    EXPECT_TRUE(BattleState::AutoFightOnce(false));
    // Both heroes are ready, so slot order alone decides. The log is not cleared in this test;
    // later casts are appended after a "#".
    EXPECT_EQ(commandtest::Log(), "S@0@2") << "without preferences the selected enemy is the target";

    // Once the first has cast (its mana spent), the next step casts the second.
    hero0->SetMana(0);
    EXPECT_TRUE(BattleState::AutoFightOnce(true));
    EXPECT_EQ(commandtest::Log(), "S@0@2#S@1@2");

    // A silenced hero is passed over; a dead one too. A cast spends the mana, so the second hero is filled again.
    hero0->SetMana(hero0->MaxMana());
    hero1->SetMana(hero1->MaxMana());
    hero0->SetItem("silence", 1);
    EXPECT_TRUE(BattleState::AutoFightOnce(false));
    EXPECT_EQ(commandtest::Log(), "S@0@2#S@1@2#S@1@2");
    hero1->SetHealth(0);
    BattleState::SelectEnemyIndex = -1;
    // This has to be a copy, since a reference would compare the generator with itself. By now the
    // first hero is silenced and the second dead, so neither can cast.
    const BattleRandom before = *AbstractBattleCommand::BattleData().Random;
    EXPECT_FALSE(BattleState::AutoFightOnce(false)) << "no skill and no board move";
    EXPECT_EQ(commandtest::Log(), "S@0@2#S@1@2#S@1@2");
    EXPECT_EQ(*AbstractBattleCommand::BattleData().Random, before) << "the choices never draw from the battle";
}

// Preferences are looked up by hero slot: the skilled hero stands in slot 1, so its entry is the
// second one. The hero in slot 0 is not given full mana and does not cast first.
TEST_F(AutoFightTest, PreferencesChooseTheTarget) {
    auto skilled = Made(std::make_shared<unittest::TestUnit>(kSkilledHero, true, false), 1000, 100, 50);
    Fight().Heroes[1] = skilled;
    skilled->SetMana(skilled->MaxMana());
    // Slot 0 is emptied of living enemies, while the middle of the three, slot 1, still stands.
    monsters[0]->SetHealth(0);
    BattleState::SelectEnemyIndex = 2;
    struct Case {
        SkillTargetEnum preference;
        std::string text;
    };
    // sk_single needs a target but is no group skill: FocusTank takes the middle one, Group gives -1, and
    // ElementAtk one the yellow hero beats (the red ones standing: 1 and 2).
    for (const Case& c : {Case{SkillTargetEnum::Default, "S@1@2"}, Case{SkillTargetEnum::FocusTank, "S@1@1"},
                          Case{SkillTargetEnum::Group, "S@1@-1"}}) {
        const std::vector<SkillTargetEnum> preferences{SkillTargetEnum::Default, c.preference};
        // Clearing the recorder and refilling the mana make each round independent: the log then
        // holds one cast, and the mana spent by the previous cast does not block this one.
        AbstractBattleCommand::BattleData().EnsureCommandsRecorder().Reset();
        skilled->SetMana(skilled->MaxMana());
        EXPECT_TRUE(BattleState::AutoFightOnce(false, &preferences));
        EXPECT_EQ(commandtest::Log(), c.text) << static_cast<int>(c.preference);
    }
    const std::vector<SkillTargetEnum> element{SkillTargetEnum::Default, SkillTargetEnum::ElementAtk};
    const auto cast = [&] {
        AbstractBattleCommand::BattleData().EnsureCommandsRecorder().Reset();
        skilled->SetMana(skilled->MaxMana());
        BattleState::AutoFightOnce(false, &element);
        // Any other log text becomes -1, so an unexpected target shows up in the set instead of
        // being lost.
        return commandtest::Log() == "S@1@1" ? 1 : commandtest::Log() == "S@1@2" ? 2 : -1;
    };
    EXPECT_EQ(Outcomes(cast), (std::set<int32_t>{1, 2}));
    // The middle one dead: FocusTank falls back to the group choice.
    monsters[1]->SetHealth(0);
    const std::vector<SkillTargetEnum> tank{SkillTargetEnum::Default, SkillTargetEnum::FocusTank};
    AbstractBattleCommand::BattleData().EnsureCommandsRecorder().Reset();
    skilled->SetMana(skilled->MaxMana());
    EXPECT_TRUE(BattleState::AutoFightOnce(false, &tank));
    EXPECT_EQ(commandtest::Log(), "S@1@-1");
}

TEST_F(AutoFightTest, AnUnknownPreferenceIsRefusedBeforeAnyCommand) {
    auto skilled = Made(std::make_shared<unittest::TestUnit>(kSkilledHero, true, false), 1000, 100, 50);
    Fight().Heroes[0] = skilled;
    skilled->SetMana(skilled->MaxMana());
    // The bad value sits in the entry for slot 0, where the ready caster stands. It must be
    // rejected before a command is recorded, or the log would hold a cast that was never properly
    // chosen.
    const std::vector<SkillTargetEnum> preferences{static_cast<SkillTargetEnum>(4)};
    EXPECT_THROW(BattleState::AutoFightOnce(false, &preferences), ArgumentOutOfRangeException);
    EXPECT_EQ(AbstractBattleCommand::BattleData().EnsureCommandsRecorder().CommandCount(), 0);
}

TEST_F(AutoFightTest, ASearchTieGoesToTheSwapThenToTheGem) {
    // A board without lines, a bomb in cell 0, a gem in cell 2, and yellow in cells 3,1 (that is 10), 4,0 and 5,0, so
    // that the swap of 3,0 with 3,1 makes a line. The wave is cleared but the battle has not ended, so
    // no elimination pass follows any move: every trial scores 0 and every move is a tie.
    PawnsData& board = AbstractBattleCommand::PawnsData();
    // The colour formula moves by 1 along a row and by 2 down a column, modulo 5, so direct
    // neighbours differ and no line can exist. Cells 3,1 and 5,0 both give 5 % 5 + 1 = 1, which is
    // yellow; only cell 4 has to be overridden to complete the pattern.
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const Coordinate c = PawnsData::GetCoordinateFromIndex(i);
        const auto colour = i == 4 ? ElementEnum::Yellow : static_cast<ElementEnum>((c.X + 2 * c.Y) % 5 + 1);
        const GdsEnumPawnType type = i == 0 ? GdsEnumPawnType::Bomb : i == 2 ? GdsEnumPawnType::Gem
                                                                            : GdsEnumPawnType::Normal;
        board.SetBattleElement(i, std::make_shared<PawnElement>(type, colour, GdsEnumPawnStatus{}));
    }
    // Seven cells are yellow by the formula, the bomb in cell 0 among them, and cell 4 is the
    // eighth.
    ASSERT_EQ(board.GetElementNumber(ElementEnum::Yellow), 8);
    const std::optional<std::vector<int32_t>> swaps = board.GetAvailableExchanges();
    // A swap is packed as four decimal digits, x and y of one cell and then of the other. 3130 is
    // therefore 3,1 with 3,0, which the command and the log write as cells 10 and 3.
    ASSERT_EQ(swaps, std::vector<int32_t>{3130}) << "the one line-making swap, 3,1 with 3,0";
    const std::optional<std::vector<int32_t>> gems = board.GetAvailableGemTriggers();
    const std::optional<std::vector<int32_t>> bombs = board.GetAvailableBombTriggers();
    ASSERT_EQ(gems, std::vector<int32_t>{2});
    ASSERT_EQ(bombs, std::vector<int32_t>{0});
    for (const auto& monster : monsters) monster->SetHealth(0);
    ASSERT_EQ(Fight().GetUserWin(), true);
    ASSERT_FALSE(Fight().BattleHasEnd);
    // Starting from the lowest possible score lets the first trial win whatever it scores, so the
    // returned best is that trial's own score.
    const auto trialScore = [](AbstractBattleCommand&& command) {
        int32_t best = INT32_MIN;
        bool useTrigger = false;
        int32_t chosen = 0;
        BattleState::TryCommand(0, command, false, best, useTrigger, chosen);
        return best;
    };
    // Confirms the tie for one move of each kind; without it the order tested below could come
    // from a higher score.
    EXPECT_EQ(trialScore(PawnsExchangeCommand(10, 3)), 0);
    EXPECT_EQ(trialScore(PawnTriggerCommand(2)), 0);
    EXPECT_EQ(trialScore(PawnTriggerCommand(0)), 0);

    struct Case {
        std::optional<std::vector<int32_t>> swaps, gems, bombs;
        std::string played;
    };
    // Each case takes away the winner of the one before: the swap goes first, then the gem, and
    // the bomb is played only when nothing else is offered.
    for (const Case& c : {Case{swaps, gems, bombs, "E@10@3"}, Case{std::nullopt, gems, bombs, "T@2"},
                          Case{std::nullopt, std::nullopt, bombs, "T@0"}}) {
        AbstractBattleCommand::BattleData().EnsureCommandsRecorder().Reset();
        // The board reports moves of a kind as an optional list, while the search takes plain
        // lists, so an absent one is passed as empty.
        const auto listed = [](const std::optional<std::vector<int32_t>>& moves) {
            return moves.value_or(std::vector<int32_t>{});
        };
        BattleState::SelectPawnsOperateWithAi(listed(c.swaps), listed(c.gems), listed(c.bombs));
        EXPECT_EQ(commandtest::Log(), c.played);
    }
}

// A player command that draws from the battle's generator, wounds the first hero, posts an event and enters
// the log: what a trial must keep away from the real battle.
class DrawingCommand : public AbstractBattleCommand {
public:
    std::string CommandName() const override { return "Draw"; }
    bool NeedTurnSettlement() const override { return false; }
    BattleEventResponseEnum GetNotAutoEventResponseEnum() const override { return BattleEventResponseEnum::Success; }
    // The failure comes last on purpose: by then the generator, the hero's health and the event
    // hook have all been used, so a throwing trial has the same effects to undo as a finished one.
    void DirectUpdate() override {
        AbstractBattleCommand::DirectUpdate();
        BattleData().Random->Next();
        FightData().Heroes[0]->SetHealth(1);
        PostEvent("Drawn", {});
        if (fail) throw InvalidOperationException("trial failed");
    }
    bool fail = false;
};

TEST_F(AutoFightTest, ATrialLeavesTheRealBattleAsItWas) {
    BattleData& battle = AbstractBattleCommand::BattleData();
    // Gives the real log one entry, so that a trial's command leaking into it would be visible as
    // a second one.
    battle.EnsureCommandsRecorder().AddUserCommands(PawnTriggerCommand(3));
    const BattleRandom before = *battle.Random;
    // Keeps the pointer itself, because the check below is that the very same battle object is
    // installed again, not an equal copy.
    const std::shared_ptr<BattleData> installed = AbstractBattleCommand::SharedBattleData();
    std::vector<std::string> heard;
    const auto listener = AbstractBattleCommand::BattleEvent().Subscribe(
        [&](const std::string& name, const std::any&) { heard.push_back(name); });

    int32_t best = INT32_MIN;
    bool useTrigger = false;
    int32_t info = -1;
    DrawingCommand command;
    BattleState::TryCommand(1021, command, false, best, useTrigger, info);
    EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), installed);
    EXPECT_EQ(*battle.Random, before) << "the real generator's next value is unchanged";
    EXPECT_EQ(battle.CommandsRecorder->ToString(), "T@3");
    // The command set the first hero's health to 1, but on the trial's battle; the real hero keeps
    // its 1000.
    EXPECT_EQ(hero0->Health(), 1000);
    // The hook is shared between the trial and the real battle, so listeners must expect events
    // from moves that are never played.
    EXPECT_EQ(heard, std::vector<std::string>{"Drawn"}) << "every subscriber hears the trial";
    EXPECT_EQ(AbstractBattleCommand::BattleEvent().Count(), 1u) << "the scorer is off the hook again";
    // The "Drawn" event scores nothing, yet 0 beats the lowest integer, so the choice and its info
    // value 1021 are taken.
    EXPECT_EQ(best, 0);
    EXPECT_FALSE(useTrigger);
    EXPECT_EQ(info, 1021);

    // An equal score keeps the earlier choice.
    BattleState::TryCommand(12, command, true, best, useTrigger, info);
    EXPECT_FALSE(useTrigger);
    EXPECT_EQ(info, 1021);

    // A trial that fails still puts the battle and the hook back.
    command.fail = true;
    // Restoring has to happen on the exception path too; otherwise the rest of the fight would run
    // on the trial's battle with the scorer still subscribed.
    EXPECT_THROW(BattleState::TryCommand(5, command, true, best, useTrigger, info), InvalidOperationException);
    EXPECT_EQ(AbstractBattleCommand::SharedBattleData(), installed);
    EXPECT_EQ(*battle.Random, before);
    EXPECT_EQ(AbstractBattleCommand::BattleEvent().Count(), 1u);
}

// A campaign fight of two heroes (100 mana) against three monsters.
class AutoFightBattleTest : public fighttest::FightFixture {
protected:
    void SetUp() override {
        LoadFight();
        InitFight(Waves({{"m_normal", "m_normal", "m_normal"}}), FightType::Pve);
    }
};

TEST_F(AutoFightBattleTest, ScoresFavourDamageKillsAndFullMana) {
    // The row part is 5 minus the row, so row 1 gives 4 and row 4 gives 1. A null attack result
    // leaves just this part.
    EXPECT_EQ(BattleState::EliminatedPawnScore(1, nullptr), 4) << "lower rows score more";
    EXPECT_EQ(BattleState::EliminatedPawnScore(4, nullptr), 1);

    NewAttackResult attack;
    // The change is after minus before, so damage is negative: 1000 to 700 is stored as -300 and
    // scores 300.
    const auto health = [](const std::shared_ptr<BattleUnit>& unit, int32_t before, int32_t after) {
        return std::make_shared<ActionResult>(
            unit, HealthChange{AttackResultEnum::HealthChange, before, after, after - before, ElementEnum::Red},
            ActionResultType::Health, true);
    };
    const auto mana = [](const std::shared_ptr<BattleUnit>& unit, int32_t before, int32_t after) {
        return std::make_shared<ActionResult>(unit, ManaChange{before, after, false}, ActionResultType::Mana, false);
    };
    attack.NormalAttackResults = ActionResultList{health(Fight().Enemies[0][0], 1000, 700)};
    EXPECT_EQ(BattleState::EliminatedPawnScore(0, &attack), 5 + 300);
    // The second hit takes the enemy from 200 to 0, adding its 200 damage and the kill bonus on
    // top of the first hit.
    attack.NormalAttackResults->push_back(health(Fight().Enemies[0][1], 200, 0));
    EXPECT_EQ(BattleState::EliminatedPawnScore(0, &attack), 5 + 300 + 200 + 10000) << "a kill adds 10000";

    // Removes the hits so that the next sums contain only the row and mana parts.
    attack.NormalAttackResults.reset();
    // Hero mana counts tenfold, and 100 more for reaching the maximum (100); an enemy's mana does not count.
    attack.ManaActionResults = ActionResultList{mana(Fight().Heroes[0], 60, 90), mana(Fight().Heroes[1], 90, 100),
                                                mana(Fight().Enemies[0][0], 0, 50)};
    // The first hero gains 30 mana for 300. The second gains 10 for 100 and reaches the maximum
    // for another 100.
    EXPECT_EQ(BattleState::EliminatedPawnScore(0, &attack), 5 + 300 + 100 + 100);
    // An empty hit list must behave like an absent one and not cut the mana part short.
    attack.NormalAttackResults.emplace();
    EXPECT_EQ(BattleState::EliminatedPawnScore(0, &attack), 5 + 300 + 100 + 100) << "no hits listed, mana counted";
    attack.ManaActionResults = ActionResultList{mana(Fight().Heroes[0], 100, 100)};
    // The full-mana bonus is for reaching the maximum, not for being there: 100 to 100 is no gain
    // and earns neither part.
    EXPECT_EQ(BattleState::EliminatedPawnScore(0, &attack), 5) << "already full: nothing";

    EXPECT_EQ(BattleState::GeneratedPawnsScore(std::nullopt), 0);
    const auto pawn = [](GdsEnumPawnType type) {
        return PawnElementInfo{0, 0, std::make_shared<PawnElement>(type, ElementEnum::Red, GdsEnumPawnStatus{})};
    };
    // Each new pawn costs 3, hence -6 for two; the gem then brings 10 and the bomb 5.
    EXPECT_EQ(
        BattleState::GeneratedPawnsScore(PawnElementInfoList{pawn(GdsEnumPawnType::Gem), pawn(GdsEnumPawnType::Bomb)}),
        -6 + 10 + 5);
}

TEST_F(AutoFightBattleTest, OnlyEliminationPassesScore) {
    const auto red = [] { return std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus{}); };
    PawnEliminateInfoList list;
    // Two pawns of column 1, in rows 0 and 2. The first keeps its null attack result and so scores
    // by row only; the second is given the hit.
    for (int32_t y : {0, 2}) list.push_back(std::make_shared<PawnEliminateInfo>(1, y, red(), std::nullopt, std::nullopt, nullptr));
    list[1]->AttackResult = std::make_shared<NewAttackResult>();
    list[1]->AttackResult->NormalAttackResults = ActionResultList{std::make_shared<ActionResult>(
        Fight().Enemies[0][0], HealthChange{AttackResultEnum::Hit, 1000, 940, -60, ElementEnum::Red},
        ActionResultType::Health, true)};
    PawnElementInfoList made{
        {1, 0, std::make_shared<PawnElement>(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus{})}};
    const std::any pass = EliminateEventParams(std::make_shared<EliminateInfo>(1, list, made));

    // The score is a static running total that events add to, so it is zeroed before the first
    // one.
    BattleState::_score = 0;
    BattleState::BattleEvent(PawnsFillCommand::Command, pass);
    // The same parameters are sent under three event names, so the name alone decides whether they
    // score.
    BattleState::BattleEvent(PawnsExchangeCommand::Command, pass);
    EXPECT_EQ(BattleState::_score, 0) << "other events do not score";
    BattleState::BattleEvent(PawnsEliminateCommand::Command, pass);
    // 3 per pawn, -3 + 5 for the new bomb, rows 0 and 2 give 5 and 3, the 60 dealt.
    EXPECT_EQ(BattleState::_score, 6 + 2 + 5 + 3 + 60);
    BattleState::ResetStaticFields();
    EXPECT_EQ(BattleState::_score, 0);
}

TEST_F(AutoFightBattleTest, TheSoftReloadResetsTheTrialScoreAndTheEventHook) {
    // Empties the registry first, so that the names listed next are exactly those added by this
    // registration.
    StaticResetRegistry::Clear();
    RegisterBattleCommandResets();
    EXPECT_EQ(StaticResetRegistry::Names(), (std::vector<std::string>{"AbstractBattleCommand", "BattleState"}));
    BattleState::_score = 42;
    int32_t heard = 0;
    // Together with the score of 42 this leaves something for the reset to clear; a reset that did
    // nothing would fail the checks below.
    AbstractBattleCommand::BattleEvent().Add([&](const std::string&, const std::any&) { ++heard; });
    StaticResetRegistry::ResetAll();
    // The registry is static as well, so the two entries are removed before later tests can see
    // them.
    StaticResetRegistry::Clear();
    EXPECT_EQ(BattleState::_score, 0);
    EXPECT_EQ(AbstractBattleCommand::BattleEvent().Count(), 0u);
    // Posting after the reset shows that the old listener is really gone and not merely missing
    // from the count.
    AbstractBattleCommand::BattleEvent().Invoke("R", {});
    EXPECT_EQ(heard, 0);
}

}  // namespace
