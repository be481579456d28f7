#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/model/BattleData.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/fight/tests/FightTestSupport.h"
#include "battle/model/tests/BattleCopyState.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"

namespace {

class BattleDataCopyTest : public unittest::UnitFixture {
protected:
    void SetUp() override { Load(4242); }
};

TEST_F(BattleDataCopyTest, CopyForksGeneratorLogItemsAndUnits) {
    BattleData& source = AbstractBattleCommand::BattleData();
    source.EnsureCommandsRecorder().AddUserCommands(PawnTriggerCommand(3));
    (*source.IdConsumeItemDic)["potion"] = 2;
    const auto hero = Hero(1000);
    const auto monster = Monster(800);
    source.FightData.Heroes[0] = hero;
    source.FightData.Enemies = {{monster}};
    int calls = 0;
    hero->ChangeHealthEvent.Add({&calls, &calls, [&calls](BaseModelObject*, AttackEventArgs&) { ++calls; }}, 0);
    source.Random->Next();

    const std::shared_ptr<BattleData> copy = source.DeepCopy();
    BattleRandom expected = *source.Random;
    // The copy draws the source's next values; the source's own sequence stays where it was.
    EXPECT_EQ(copy->Random->Next(), expected.Next());
    EXPECT_EQ(copy->Random->Next(), expected.Next());
    EXPECT_NE(*copy->Random, *source.Random);

    copy->CommandsRecorder->AddUserCommands(PawnTriggerCommand(4));
    (*copy->IdConsumeItemDic)["potion"] = 0;
    EXPECT_EQ(source.CommandsRecorder->ToString(), "T@3");
    EXPECT_EQ(copy->CommandsRecorder->ToString(), "T@3#T@4");
    EXPECT_EQ(*source.IdConsumeItemDic->get("potion"), 2);

    const auto& copiedHero = copy->FightData.Heroes[0];
    ASSERT_NE(copiedHero, nullptr);
    EXPECT_NE(copiedHero, hero);
    EXPECT_EQ(copiedHero->Health(), 1000);
    EXPECT_TRUE(copiedHero->ChangeHealthEvent.Delegates().empty()) << "no handler of the source runs in a copy";
    copiedHero->SetHealth(1);
    EXPECT_EQ(hero->Health(), 1000);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(copy->FightData.Enemies.size(), 1u);
    EXPECT_NE(copy->FightData.Enemies[0][0], monster);
    EXPECT_EQ(copy->FightData.Enemies[0][0]->Health(), 800);
}

TEST_F(BattleDataCopyTest, AUnitReferencedTwiceIsOneUnitInTheCopy) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const auto hero = Hero();
    const auto monster = Monster();
    source.FightData.Heroes[0] = hero;
    source.FightData.Heroes[2] = hero;
    source.FightData.Enemies = {{nullptr, monster}};
    source.BeAttackedBattleUnitDictionary.emplace();
    source.BeAttackedBattleUnitDictionary->emplace(monster.get(), 3);
    source.BeAttackedBattleUnitDictionary->emplace(hero.get(), 1);

    const std::shared_ptr<BattleData> copy = source.DeepCopy();
    const FightData& fight = copy->FightData;
    EXPECT_EQ(fight.Heroes[0], fight.Heroes[2]);
    EXPECT_EQ(fight.Heroes[1], nullptr);
    EXPECT_EQ(fight.Enemies[0][0], nullptr);
    // The hit counts follow the units into the copy, in their order.
    ASSERT_TRUE(copy->BeAttackedBattleUnitDictionary.has_value());
    std::vector<std::pair<const BattleUnit*, int32_t>> hits(copy->BeAttackedBattleUnitDictionary->begin(),
                                                            copy->BeAttackedBattleUnitDictionary->end());
    EXPECT_EQ(hits, (std::vector<std::pair<const BattleUnit*, int32_t>>{{fight.Enemies[0][1].get(), 3},
                                                                        {fight.Heroes[0].get(), 1}}));
}

// A copy made into the storage of an earlier, since changed copy is the fresh deep copy: the source's log, items,
// generator and units, the copy's own objects, and nothing left of what the earlier copy held.
TEST_F(BattleDataCopyTest, CopyingIntoAnUsedCopyGivesTheDeepCopy) {
    BattleData& source = AbstractBattleCommand::BattleData();
    source.EnsureCommandsRecorder().AddUserCommands(PawnTriggerCommand(3));
    (*source.IdConsumeItemDic)["potion"] = 2;
    const auto hero = Hero(1000);
    source.FightData.Heroes[0] = hero;
    source.FightData.Enemies = {{Monster(800)}};
    source.PawnsData.SetBattleElement(
        0, std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal));
    source.PawnsData.SetBattleElement(
        1, std::make_shared<PawnElement>(GdsEnumPawnType::Gem, ElementEnum::Blue, GdsEnumPawnStatus::Blur));
    int calls = 0;
    hero->ChangeHealthEvent.Add({&calls, &calls, [&calls](BaseModelObject*, AttackEventArgs&) { ++calls; }}, 0);

    BattleData copy;
    source.CopyTo(copy);
    // The earlier copy is played on: log, items, generator, units and board all change.
    copy.CommandsRecorder->AddUserCommands(PawnTriggerCommand(4));
    (*copy.IdConsumeItemDic)["potion"] = 0;
    (*copy.IdConsumeItemDic)["bomb"] = 1;
    copy.Random->Next();
    copy.FightData.Heroes[0]->SetHealth(1);
    copy.FightData.Heroes[0]->ChangeHealthEvent.Add({&calls, nullptr, [](BaseModelObject*, AttackEventArgs&) {}}, 0);
    copy.FightData.Enemies.push_back({Monster(5)});
    copy.BeAttackedBattleUnitDictionary.emplace();
    copy.PawnsData.GetBattleElement(0)->SetPawnElement(ElementEnum::Green);
    const auto* reusedPawn = copy.PawnsData.GetBattleElement(0).get();
    const std::shared_ptr<PawnElement> heldPawn = copy.PawnsData.GetBattleElement(1);
    copy.PawnsData.SetBattleElement(
        2, std::make_shared<PawnElement>(GdsEnumPawnType::Bomb, ElementEnum::Red, GdsEnumPawnStatus::Normal));
    const auto* recorder = copy.CommandsRecorder.get();
    const auto* items = copy.IdConsumeItemDic.get();

    source.CopyTo(copy);
    const std::shared_ptr<BattleData> fresh = source.DeepCopy();
    EXPECT_EQ(copy.CommandsRecorder.get(), recorder) << "the log object is reused";
    EXPECT_EQ(copy.IdConsumeItemDic.get(), items) << "the item map is reused";
    EXPECT_EQ(copy.CommandsRecorder->ToString(), "T@3");
    EXPECT_EQ(*copy.IdConsumeItemDic, *fresh->IdConsumeItemDic);
    EXPECT_NE(copy.IdConsumeItemDic, source.IdConsumeItemDic);
    EXPECT_EQ(*copy.Random, *fresh->Random);
    EXPECT_FALSE(copy.BeAttackedBattleUnitDictionary.has_value());
    ASSERT_EQ(copy.FightData.Enemies.size(), 1u);
    EXPECT_NE(copy.FightData.Enemies[0][0], source.FightData.Enemies[0][0]);
    EXPECT_EQ(copy.FightData.Enemies[0][0]->Health(), 800);
    const auto& copiedHero = copy.FightData.Heroes[0];
    ASSERT_NE(copiedHero, nullptr);
    EXPECT_NE(copiedHero, hero);
    EXPECT_EQ(copiedHero->Health(), 1000);
    EXPECT_TRUE(copiedHero->ChangeHealthEvent.Delegates().empty());
    copiedHero->SetHealth(2);
    EXPECT_EQ(hero->Health(), 1000);
    EXPECT_EQ(calls, 0);
    // A pawn object only the copy held is reused; one held elsewhere is left as it was.
    EXPECT_EQ(copy.PawnsData.GetBattleElement(0).get(), reusedPawn);
    EXPECT_NE(copy.PawnsData.GetBattleElement(1), heldPawn);
    EXPECT_EQ(heldPawn->GdsEnumPawnType, GdsEnumPawnType::Gem);
    for (int32_t i = 0; i < PawnsData::ElementCount; ++i) {
        const auto& mine = copy.PawnsData.GetBattleElement(i);
        const auto& theirs = source.PawnsData.GetBattleElement(i);
        ASSERT_EQ(mine == nullptr, theirs == nullptr) << "cell " << i;
        if (!mine) continue;
        EXPECT_NE(mine, theirs) << "cell " << i;
        EXPECT_EQ(mine->ElementEnum, theirs->ElementEnum) << "cell " << i;
        EXPECT_EQ(mine->GdsEnumPawnType, theirs->GdsEnumPawnType) << "cell " << i;
        EXPECT_EQ(mine->GdsEnumPawnStatus, theirs->GdsEnumPawnStatus) << "cell " << i;
    }
    EXPECT_EQ(copy.PawnsData.GetBattleElement(0)->ElementEnum, ElementEnum::Red);
    EXPECT_EQ(copy.PawnsData.GetBattleElement(2), nullptr);
}

// A unit whose kind offers to be assigned anew as a copy, as the fight's units do.
class ReusableUnit final : public BattleUnit {
public:
    ReusableUnit(std::string id, bool isHero, int64_t health) : BattleUnit(std::move(id), isHero, nullptr) {
        SetBaseHealth(health);
        SetHealth(health);
        Init();
    }
    ReusableUnit(const ReusableUnit&) = default;
    ReusableUnit& operator=(const ReusableUnit&) = default;
    int32_t SkillLevel() const override { return 1; }
    bool IsEnemy() const override { return !IsHero; }
    std::shared_ptr<BattleUnit> CloneObject() const override { return std::make_shared<ReusableUnit>(*this); }
    bool AssignCopyOf(const BattleUnit& source, bool laterTrialCopy = false) override {
        return AssignCopyOfKind<ReusableUnit>(source, laterTrialCopy);
    }
};

// Copying into a used copy assigns its units anew where nothing else holds them: the same objects, with the
// source's values and none of the handlers the earlier trial registered; a unit held elsewhere is let go as it was.
TEST_F(BattleDataCopyTest, CopyingIntoAnUsedCopyAssignsItsUnitsAnew) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const auto hero = std::make_shared<ReusableUnit>(unittest::kHeroId, true, 1000);
    const auto first = std::make_shared<ReusableUnit>(unittest::kMonsterId, false, 800);
    const auto second = std::make_shared<ReusableUnit>(unittest::kMonsterId, false, 600);
    source.FightData.Heroes[0] = hero;
    source.FightData.Enemies = {{first, second}};
    int calls = 0;
    hero->ChangeHealthEvent.Add({&calls, &calls, [&calls](BaseModelObject*, AttackEventArgs&) { ++calls; }}, 0);

    BattleData copy;
    source.CopyTo(copy);
    const BattleUnit* copiedHero = copy.FightData.Heroes[0].get();
    const BattleUnit* copiedFirst = copy.FightData.Enemies[0][0].get();
    ASSERT_NE(copiedHero, nullptr);
    ASSERT_NE(copiedFirst, nullptr);
    // The trial plays on its copy: health, a handler and a talent buff.
    copy.FightData.Heroes[0]->SetHealth(3);
    copy.FightData.Heroes[0]->ChangeHealthEvent.Add(
        {&calls, nullptr, [&calls](BaseModelObject*, AttackEventArgs&) { calls += 100; }}, 0);
    copy.FightData.Heroes[0]->TalentBuffList.push_back(nullptr);
    copy.FightData.Enemies[0][0]->SetHealth(0);
    const std::shared_ptr<BattleUnit> held = copy.FightData.Enemies[0][1];
    held->SetHealth(5);

    source.CopyTo(copy);
    EXPECT_EQ(copy.FightData.Heroes[0].get(), copiedHero) << "the unit object is reused";
    EXPECT_EQ(copy.FightData.Enemies[0][0].get(), copiedFirst);
    EXPECT_NE(copy.FightData.Enemies[0][1], held) << "a unit held elsewhere is not assigned anew";
    EXPECT_EQ(held->Health(), 5);
    const std::shared_ptr<BattleUnit>& reusedHero = copy.FightData.Heroes[0];
    EXPECT_EQ(reusedHero->Health(), 1000);
    EXPECT_TRUE(reusedHero->ChangeHealthEvent.Delegates().empty()) << "the earlier trial's handler is gone";
    EXPECT_TRUE(reusedHero->TalentBuffList.empty());
    EXPECT_EQ(copy.FightData.Enemies[0][0]->Health(), 800);
    EXPECT_EQ(copy.FightData.Enemies[0][1]->Health(), 600);
    for (const auto& unit : {reusedHero, copy.FightData.Enemies[0][0], copy.FightData.Enemies[0][1]}) {
        EXPECT_NE(unit, hero);
        EXPECT_NE(unit, first);
        EXPECT_NE(unit, second);
        EXPECT_EQ(unit->shared_from_this(), unit) << "a reused unit still hands out its own owner";
    }
    reusedHero->SetHealth(2);
    EXPECT_EQ(hero->Health(), 1000);
    EXPECT_EQ(calls, 0) << "no handler of the source or of the earlier trial runs";
}

// A reused unit's hooks come back as a fresh copy's whatever the trial did to them: switched off by a death with no
// handler registered anywhere since the last copy, or given handlers.
TEST_F(BattleDataCopyTest, AReusedUnitsHooksComeBackFresh) {
    BattleData& source = AbstractBattleCommand::BattleData();
    source.FightData.Heroes[0] = std::make_shared<ReusableUnit>(unittest::kHeroId, true, 1000);
    for (const bool registers : {false, true}) {
        SCOPED_TRACE(registers ? "handlers registered" : "no handler registered");
        BattleData copy;
        source.CopyTo(copy);
        BattleUnit& played = *copy.FightData.Heroes[0];
        played.DeadEvent.IsEnable = false;
        played.ManaFullEvent.IsEnable = false;
        if (registers) {
            played.ChangeHealthEvent.Add({&played, nullptr, [](BaseModelObject*, AttackEventArgs&) {}}, 0);
            played.RoundOverEvent.Add({&played, nullptr, [](BaseModelObject*, BattleUnitEventArgs&) {}}, 3);
        }
        source.CopyTo(copy, false, true);
        const BattleUnit& reused = *copy.FightData.Heroes[0];
        ASSERT_EQ(&reused, &played);
        EXPECT_TRUE(reused.DeadEvent.IsEnable);
        EXPECT_TRUE(reused.ManaFullEvent.IsEnable);
        EXPECT_TRUE(reused.ChangeHealthEvent.Delegates().empty());
        EXPECT_TRUE(reused.RoundOverEvent.Delegates().empty());
        EXPECT_FALSE(reused.RoundOverEvent.isNeedSort);
    }
}

// Copying into a used copy again and again takes the units' lists, texts and records as a fresh copy has them,
// whether a list goes from empty to filled, changes, or empties, and whether a slot's unit is another fighter.
TEST_F(BattleDataCopyTest, CopyingIntoAnUsedCopyTakesEveryListTextAndRecord) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const auto hero = std::make_shared<ReusableUnit>(unittest::kHeroId, true, 1000);
    const auto enemy = std::make_shared<ReusableUnit>(unittest::kMonsterId, false, 800);
    source.FightData.Heroes[0] = hero;
    source.FightData.Enemies = {{enemy}};
    const auto fill = [&](BattleUnit& unit, size_t n, const std::string& text) {
        unit.EquipmentSkillList.assign(n, text + "_equipment");
        unit.TalentSkillList.assign(n, text + "_talent");
        unit.Guid = text + "_guid_long_enough_to_live_on_the_heap";
        unit.Talent = n == 0 ? std::string() : text;
        unit.Minions.assign(n, nullptr);
        unit.RemovedMinions.assign(n, nullptr);
        for (auto* list : {&unit.BuffList, &unit.EquipmentBuffList, &unit.PremierBuffs, &unit.StageBuffList})
            list->assign(n, nullptr);
        unit.CurrentRoundNormalAttackTargets.assign(n, enemy);
    };
    BattleData copy;
    source.CopyTo(copy);
    const BattleUnit* reused = copy.FightData.Heroes[0].get();
    // Each step changes the source, then the trial plays on the copy before the next copy.
    const std::vector<std::pair<size_t, std::string>> steps{{2, "a"}, {2, "a"}, {3, "b"}, {0, "c"}, {1, "d"}, {0, ""}};
    for (const auto& [n, text] : steps) {
        SCOPED_TRACE(testing::Message() << n << " entries of '" << text << "'");
        fill(*hero, n, text);
        source.CopyTo(copy);
        const std::shared_ptr<BattleData> fresh = source.DeepCopy();
        const BattleUnit& mine = *copy.FightData.Heroes[0];
        const BattleUnit& theirs = *fresh->FightData.Heroes[0];
        EXPECT_EQ(&mine, reused) << "the unit object is reused";
        EXPECT_EQ(mine.EquipmentSkillList, theirs.EquipmentSkillList);
        EXPECT_EQ(mine.TalentSkillList, theirs.TalentSkillList);
        EXPECT_EQ(mine.Guid, theirs.Guid);
        EXPECT_EQ(mine.Talent, theirs.Talent);
        EXPECT_EQ(mine.Minions, theirs.Minions);
        EXPECT_EQ(mine.RemovedMinions, theirs.RemovedMinions);
        EXPECT_EQ(mine.BuffList, theirs.BuffList);
        EXPECT_EQ(mine.EquipmentBuffList, theirs.EquipmentBuffList);
        EXPECT_EQ(mine.PremierBuffs, theirs.PremierBuffs);
        EXPECT_EQ(mine.StageBuffList, theirs.StageBuffList);
        ASSERT_EQ(mine.CurrentRoundNormalAttackTargets.size(), n);
        for (const auto& target : mine.CurrentRoundNormalAttackTargets)
            EXPECT_EQ(target.lock(), copy.FightData.Enemies[0][0]) << "a target is the copy's unit";
        EXPECT_EQ(mine.Element(), ElementEnum::Yellow);
        // The trial's own changes, which the next copy must undo.
        BattleUnit& played = *copy.FightData.Heroes[0];
        played.EquipmentSkillList.emplace_back("trial");
        played.Guid.clear();
        played.BuffList.clear();
        played.Minions.push_back(nullptr);
        played.CurrentRoundNormalAttackTargets.clear();
    }
    // Another fighter in the slot: the reused unit looks its own record up, not the one it looked up before.
    source.FightData.Heroes[0] = std::make_shared<ReusableUnit>(unittest::kMonsterId, false, 900);
    source.CopyTo(copy);
    EXPECT_EQ(copy.FightData.Heroes[0].get(), reused);
    EXPECT_EQ(copy.FightData.Heroes[0]->Id, unittest::kMonsterId);
    EXPECT_EQ(copy.FightData.Heroes[0]->Element(), ElementEnum::Red);
    source.FightData.Heroes[0] = hero;
    source.CopyTo(copy);
    EXPECT_EQ(copy.FightData.Heroes[0]->Element(), ElementEnum::Yellow);
}

// A later trial copy leaves the minion, buff and target lists alone while all are empty on both sides, and takes
// them all anew as soon as any one is filled, in the source (a step that holds one) or in the copy (a trial that
// filled one).
TEST_F(BattleDataCopyTest, ALaterTrialCopyTakesEveryListWhenAnyOneIsFilled) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const auto hero = std::make_shared<ReusableUnit>(unittest::kHeroId, true, 1000);
    const auto enemy = std::make_shared<ReusableUnit>(unittest::kMonsterId, false, 800);
    source.FightData.Heroes[0] = hero;
    source.FightData.Enemies = {{enemy}};
    using Size = size_t (*)(const BattleUnit&);
    struct List {
        const char* name;
        void (*fill)(BattleUnit&, const std::shared_ptr<BattleUnit>& target);
        Size size;
    };
    const std::vector<List> lists{
        {"Minions", [](BattleUnit& u, const auto&) { u.Minions.assign(1, nullptr); },
         [](const BattleUnit& u) { return u.Minions.size(); }},
        {"RemovedMinions", [](BattleUnit& u, const auto&) { u.RemovedMinions.assign(2, nullptr); },
         [](const BattleUnit& u) { return u.RemovedMinions.size(); }},
        {"BuffList", [](BattleUnit& u, const auto&) { u.BuffList.assign(1, nullptr); },
         [](const BattleUnit& u) { return u.BuffList.size(); }},
        {"EquipmentBuffList", [](BattleUnit& u, const auto&) { u.EquipmentBuffList.assign(1, nullptr); },
         [](const BattleUnit& u) { return u.EquipmentBuffList.size(); }},
        {"PremierBuffs", [](BattleUnit& u, const auto&) { u.PremierBuffs.assign(1, nullptr); },
         [](const BattleUnit& u) { return u.PremierBuffs.size(); }},
        {"StageBuffList", [](BattleUnit& u, const auto&) { u.StageBuffList.assign(1, nullptr); },
         [](const BattleUnit& u) { return u.StageBuffList.size(); }},
        {"CurrentRoundNormalAttackTargets",
         [](BattleUnit& u, const std::shared_ptr<BattleUnit>& target) {
             u.CurrentRoundNormalAttackTargets.assign(1, target);
         },
         [](const BattleUnit& u) { return u.CurrentRoundNormalAttackTargets.size(); }},
    };
    const auto sizes = [&](const BattleUnit& unit) {
        std::vector<size_t> all;
        for (const List& list : lists) all.push_back(list.size(unit));
        return all;
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        BattleData copy;
        // The step holds an entry in this list alone: its first copy and the later ones take it, its targets
        // being the copy's units.
        list.fill(*hero, enemy);
        source.CopyTo(copy, true);
        BattleUnit* reused = copy.FightData.Heroes[0].get();
        source.CopyTo(copy, true, true);
        ASSERT_EQ(copy.FightData.Heroes[0].get(), reused);
        EXPECT_EQ(sizes(*reused), sizes(*hero));
        for (const auto& target : reused->CurrentRoundNormalAttackTargets)
            EXPECT_EQ(target.lock(), copy.FightData.Enemies[0][0]);
        // The next step's list is empty again and a trial fills the same list of its copy: the later copy
        // empties it.
        hero->Minions.clear();
        hero->RemovedMinions.clear();
        hero->BuffList.clear();
        hero->EquipmentBuffList.clear();
        hero->PremierBuffs.clear();
        hero->StageBuffList.clear();
        hero->CurrentRoundNormalAttackTargets.clear();
        source.CopyTo(copy, true);
        reused = copy.FightData.Heroes[0].get();
        list.fill(*reused, copy.FightData.Enemies[0][0]);
        ASSERT_NE(sizes(*reused), sizes(*hero));
        source.CopyTo(copy, true, true);
        ASSERT_EQ(copy.FightData.Heroes[0].get(), reused);
        EXPECT_EQ(sizes(*reused), sizes(*hero));
    }
}

// A copy told that only a trial ran on it since the last copy keeps the waves past the current wave of both
// battles, where no unit holds a buff, minion or target; every other wave is copied anew. The trial here breaks
// that promise on purpose (it changes every enemy), so each kept wave shows by its changed health.
TEST_F(BattleDataCopyTest, ATrialsCopyKeepsOnlyTheWavesNoTrialReached) {
    struct Case {
        const char* why;
        bool keepLaterWaves;
        int32_t sourceWave;
        int32_t reachedWave;
        bool buffInLastWave;
        bool lastWaveUnitIsAlsoAHero;
        std::vector<size_t> kept;
        bool hitMapNamesLastWave = false;
        // The last wave's unit takes a buff between the copies of two search steps, the second step's first copy
        // coming before the trial.
        bool buffInLastWaveNextStep = false;
        bool heroInTwoSlots = false;
        // The trial's hero is held elsewhere after the trial, and changed.
        bool heroHeldElsewhere = false;
    };
    const std::vector<Case> cases{
        {"waves past the current one are kept", true, 0, 0, false, false, {1, 2, 3}},
        {"without the promise nothing is kept", false, 0, 0, false, false, {}},
        {"waves the trial reached are copied", true, 0, 2, false, false, {3}},
        {"waves the battle reached are copied", true, 2, 2, false, false, {3}},
        {"a wave whose unit holds a buff is copied", true, 1, 1, true, false, {2}},
        {"the last wave current leaves nothing to keep", true, 3, 3, false, false, {}},
        {"a unit also standing in a hero slot is that slot's copy", true, 0, 0, false, true, {1, 2}},
        {"a kept unit the hit map names is the map's unit", true, 0, 0, false, false, {1, 2, 3}, true},
        {"a wave whose unit took a buff since the last step is copied", true, 0, 0, false, false, {1, 2}, false, true},
        {"a hero in two slots is one unit in the copy", true, 0, 0, false, false, {1, 2, 3}, false, false, true},
        {"a hero held elsewhere is left to its holder", true, 0, 0, false, false, {1, 2, 3}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
        BattleData& source = AbstractBattleCommand::BattleData();
        const auto monster = [](int64_t health) {
            return std::make_shared<ReusableUnit>(unittest::kMonsterId, false, health);
        };
        source.FightData.Heroes[0] = std::make_shared<ReusableUnit>(unittest::kHeroId, true, 1000);
        source.FightData.Enemies = {{monster(100)}, {monster(200)}, {monster(300), monster(310)}, {monster(400)}};
        const std::shared_ptr<BattleUnit>& last = source.FightData.Enemies[3][0];
        if (c.buffInLastWave) last->StageBuffList.push_back(nullptr);
        if (c.lastWaveUnitIsAlsoAHero) source.FightData.Heroes[1] = last;
        source.FightData.WaveIndex = c.sourceWave;
        if (c.hitMapNamesLastWave) source.BeAttackedBattleUnitDictionary.emplace().emplace(last.get(), 2);
        if (c.heroInTwoSlots) source.FightData.Heroes[2] = source.FightData.Heroes[0];

        BattleData copy;
        source.CopyTo(copy, true);
        if (c.buffInLastWaveNextStep) {
            last->StageBuffList.push_back(nullptr);
            source.CopyTo(copy, true);
        }
        copy.FightData.WaveIndex = c.reachedWave;
        for (const auto& wave : copy.FightData.Enemies)
            for (const auto& enemy : wave) enemy->SetHealth(7);
        const std::shared_ptr<BattleUnit> held = c.heroHeldElsewhere ? copy.FightData.Heroes[0] : nullptr;
        if (held) held->SetHealth(7);
        source.CopyTo(copy, true, c.keepLaterWaves);
        if (held) {
            EXPECT_EQ(held->Health(), 7);
            ASSERT_NE(copy.FightData.Heroes[0], nullptr);
            EXPECT_NE(copy.FightData.Heroes[0], held);
            EXPECT_EQ(copy.FightData.Heroes[0]->Health(), 1000);
        }

        ASSERT_EQ(copy.FightData.Enemies.size(), 4u);
        EXPECT_EQ(copy.FightData.WaveIndex, c.sourceWave);
        for (size_t w = 0; w < 4; ++w) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), w) != c.kept.end();
            for (size_t i = 0; i < source.FightData.Enemies[w].size(); ++i) {
                const std::shared_ptr<BattleUnit>& mine = copy.FightData.Enemies[w][i];
                ASSERT_NE(mine, nullptr);
                EXPECT_NE(mine, source.FightData.Enemies[w][i]) << "wave " << w;
                EXPECT_EQ(mine->Health(), kept ? 7 : source.FightData.Enemies[w][i]->Health()) << "wave " << w;
            }
        }
        if (c.lastWaveUnitIsAlsoAHero)
            EXPECT_EQ(copy.FightData.Heroes[1], copy.FightData.Enemies[3][0]) << "one unit in the copy";
        if (c.heroInTwoSlots) {
            EXPECT_EQ(copy.FightData.Heroes[0], copy.FightData.Heroes[2]) << "one unit in the copy";
            EXPECT_NE(copy.FightData.Heroes[0], source.FightData.Heroes[0]);
        }
        if (c.hitMapNamesLastWave) {
            ASSERT_TRUE(copy.BeAttackedBattleUnitDictionary.has_value());
            ASSERT_EQ(copy.BeAttackedBattleUnitDictionary->size(), 1u);
            EXPECT_EQ(copy.BeAttackedBattleUnitDictionary->begin()->first, copy.FightData.Enemies[3][0].get());
        }
    }
}

// A later trial copy of a search step keeps the troops and the fight's members that no trial writes (texts, records,
// items) as the last copy left them, and takes every other member anew; without the promise it takes them all. The
// trial breaks the promise on purpose, so each kept member shows by its changed value.
TEST_F(BattleDataCopyTest, ALaterTrialCopyKeepsOnlyTheMembersNoTrialWrites) {
    BattleData& source = AbstractBattleCommand::BattleData();
    auto troop = std::make_shared<TroopInfo>();
    troop->Level = 3;
    source.FightData.TroopInfoList = {troop};
    source.FightData.StageId = "stage_a";
    source.FightData.AbGroups = {"group_a", "default"};
    ItemInfo item;
    item.Id = "potion";
    item.Count = 2;
    source.FightData.ItemInfoDic.emplace(0, item);
    source.FightData.MaxCombo = 4;
    source.FightData.TotalRoundNum = 6;
    for (const bool later : {true, false}) {
        SCOPED_TRACE(later ? "a later trial's copy" : "a first copy");
        BattleData copy;
        source.CopyTo(copy, true);
        copy.FightData.TroopInfoList[0]->Level = 9;
        copy.FightData.StageId = "changed";
        copy.FightData.AbGroups.clear();
        copy.FightData.ItemInfoDic.at(0).Count = 0;
        copy.FightData.MaxCombo = 0;
        copy.FightData.TotalRoundNum = 0;
        source.CopyTo(copy, true, later);
        EXPECT_EQ(copy.FightData.TroopInfoList[0]->Level, later ? 9 : 3);
        EXPECT_EQ(copy.FightData.StageId, later ? "changed" : "stage_a");
        EXPECT_EQ(copy.FightData.AbGroups.size(), later ? 0u : 2u);
        EXPECT_EQ(copy.FightData.ItemInfoDic.at(0).Count, later ? 0 : 2);
        EXPECT_EQ(copy.FightData.MaxCombo, 4) << "the counters are taken anew";
        EXPECT_EQ(copy.FightData.TotalRoundNum, 6);
        EXPECT_NE(copy.FightData.TroopInfoList[0], troop);
    }
}

// A copy told to share the log holds the source's log object, whatever log the copy held before; one not told so
// holds a log of its own with the source's commands.
TEST_F(BattleDataCopyTest, ASharedLogIsTheSourcesLog) {
    BattleData& source = AbstractBattleCommand::BattleData();
    source.EnsureCommandsRecorder().AddUserCommands(PawnTriggerCommand(3));
    BattleData copy;
    source.CopyTo(copy);
    ASSERT_NE(copy.CommandsRecorder, nullptr);
    EXPECT_NE(copy.CommandsRecorder, source.CommandsRecorder);
    for (const bool later : {false, true}) {
        source.CopyTo(copy, true, later);
        EXPECT_EQ(copy.CommandsRecorder, source.CommandsRecorder) << (later ? "a later copy" : "a first copy");
    }
    source.CopyTo(copy);
    ASSERT_NE(copy.CommandsRecorder, nullptr);
    EXPECT_NE(copy.CommandsRecorder, source.CommandsRecorder);
    EXPECT_EQ(copy.CommandsRecorder->ToString(), "T@3");
    copy.CommandsRecorder->AddUserCommands(PawnTriggerCommand(4));
    EXPECT_EQ(source.CommandsRecorder->ToString(), "T@3");
}

TEST_F(BattleDataCopyTest, AnEmptyBattleCopiesToAnEmptyBattle) {
    const BattleData empty;
    const std::shared_ptr<BattleData> copy = empty.DeepCopy();
    EXPECT_FALSE(copy->Random.has_value());
    EXPECT_EQ(copy->CommandsRecorder, nullptr);
    EXPECT_NE(copy->IdConsumeItemDic, empty.IdConsumeItemDic);
    EXPECT_FALSE(copy->BeAttackedBattleUnitDictionary.has_value());
}

}  // namespace

// Copying into a used copy refills its troops and battle items in place: a troop only the copy holds is the same
// object with the source's values, a troop held elsewhere (or listed twice) is copied anew, and the items are the
// source's whatever the earlier trial did to them (changed, added, removed).
TEST_F(BattleDataCopyTest, CopyingIntoAnUsedCopyRefillsTroopsAndItems) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const auto item = [](const char* id, int32_t count) {
        ItemInfo info;
        info.Id = id;
        info.Count = count;
        return info;
    };
    const auto troopOf = [](const char* id, int32_t level) {
        auto info = std::make_shared<TroopInfo>();
        info->BaseId = id;
        info->Level = level;
        return info;
    };
    const auto troop = troopOf("troop_a", 3);
    source.FightData.TroopInfoList = {troop, nullptr, troopOf("troop_b", 7), troop, troopOf("troop_c", 5)};
    source.FightData.ItemInfoDic.emplace(0, item("potion", 2));
    source.FightData.ItemInfoDic.emplace(2, item("bomb", 1));

    BattleData copy;
    source.CopyTo(copy);
    const TroopInfo* copiedLast = copy.FightData.TroopInfoList[4].get();
    ASSERT_NE(copiedLast, nullptr);
    EXPECT_EQ(copy.FightData.TroopInfoList[3], copy.FightData.TroopInfoList[0]) << "a troop listed twice is one troop";
    copy.FightData.TroopInfoList[0]->Level = 99;
    copy.FightData.TroopInfoList[4]->Level = 98;
    const std::shared_ptr<TroopInfo> held = copy.FightData.TroopInfoList[2];
    held->BaseId = "changed";
    copy.FightData.ItemInfoDic.at(0).Count = 0;

    for (const char* trial : {"values changed", "an item added", "an item removed"}) {
        SCOPED_TRACE(trial);
        source.CopyTo(copy);
        const auto& troops = copy.FightData.TroopInfoList;
        ASSERT_EQ(troops.size(), 5u);
        EXPECT_EQ(troops[4].get(), copiedLast) << "the troop object is reused";
        EXPECT_EQ(troops[3], troops[0]);
        EXPECT_EQ(troops[1], nullptr);
        EXPECT_NE(troops[2], held) << "a troop held elsewhere is not assigned anew";
        for (size_t i : {size_t{0}, size_t{2}, size_t{4}}) {
            EXPECT_NE(troops[i], source.FightData.TroopInfoList[i]);
            EXPECT_EQ(troops[i]->BaseId, source.FightData.TroopInfoList[i]->BaseId);
            EXPECT_EQ(troops[i]->Level, source.FightData.TroopInfoList[i]->Level);
        }
        std::vector<std::tuple<int32_t, std::string, int32_t>> items;
        for (const auto& [position, info] : copy.FightData.ItemInfoDic)
            items.emplace_back(position, info.Id, info.Count);
        EXPECT_EQ(items, (std::vector<std::tuple<int32_t, std::string, int32_t>>{{0, "potion", 2}, {2, "bomb", 1}}));
        ASSERT_NE(copy.FightData.ItemInfoDic.get(2), nullptr);
        EXPECT_EQ(copy.FightData.ItemInfoDic.get(2)->Id, "bomb");
        if (std::string(trial) == "values changed")
            copy.FightData.ItemInfoDic.emplace(4, item("shield", 1));
        else
            copy.FightData.ItemInfoDic.erase(0);
        copy.FightData.TroopInfoList[0]->Level = 1;
        copy.FightData.TroopInfoList[4]->Level = 1;
    }
    EXPECT_EQ(held->BaseId, "changed");
    EXPECT_EQ(troop->Level, 3);
    EXPECT_EQ(source.FightData.ItemInfoDic.at(0).Count, 2);
}

namespace {

class BattleDataCopyOfEnemies : public fighttest::FightFixture {
protected:
    void SetUp() override { LoadFight(); }
};

// The turn's target list of a used copy still names the copy's units when the next copy begins; the units are
// assigned anew all the same rather than copied into new objects, and the list is the source's, naming the copy's
// units.
TEST_F(BattleDataCopyOfEnemies, UnitsTheCopysTurnListNamesAreAssignedAnew) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const std::shared_ptr<Enemy> first = MonsterEnemy("m_normal", "p0");
    const std::shared_ptr<Enemy> second = MonsterEnemy("m_rare", "p1");
    source.FightData.Enemies = {{first, second}};

    BattleData copy;
    source.CopyTo(copy);
    const BattleUnit* copiedFirst = copy.FightData.Enemies[0][0].get();
    const BattleUnit* copiedSecond = copy.FightData.Enemies[0][1].get();
    for (int trial = 0; trial < 2; ++trial) {
        SCOPED_TRACE(trial);
        // The trial leaves its targets behind; in the second the source has targets of its own.
        copy.ThisTurnTargetEnemies.emplace();
        for (const auto& unit : copy.FightData.Enemies[0])
            copy.ThisTurnTargetEnemies->push_back(std::static_pointer_cast<Enemy>(unit));
        copy.FightData.Enemies[0][0]->SetHealth(1);
        if (trial == 1) source.ThisTurnTargetEnemies.emplace().push_back(second);

        source.CopyTo(copy);
        EXPECT_EQ(copy.FightData.Enemies[0][0].get(), copiedFirst) << "the unit object is reused";
        EXPECT_EQ(copy.FightData.Enemies[0][1].get(), copiedSecond);
        EXPECT_EQ(copy.FightData.Enemies[0][0]->Health(), first->Health());
        ASSERT_EQ(copy.ThisTurnTargetEnemies.has_value(), trial == 1);
        if (trial == 1) {
            ASSERT_EQ(copy.ThisTurnTargetEnemies->size(), 1u);
            EXPECT_EQ(copy.ThisTurnTargetEnemies->front().get(), copiedSecond) << "the target is the copy's unit";
        }
    }
}

// A later copy's turn targets name the copy's units wherever the source's name units: in the current wave in any
// order, in another wave, or none; the list is absent or empty as the source's is.
TEST_F(BattleDataCopyOfEnemies, ALaterCopysTurnTargetsAreTheCopysUnitsInTheirPlaces) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const std::shared_ptr<Enemy> first = MonsterEnemy("m_normal", "p0");
    const std::shared_ptr<Enemy> second = MonsterEnemy("m_rare", "p1");
    const std::shared_ptr<Enemy> later = MonsterEnemy("m_normal", "p0");
    source.FightData.Enemies = {{first, second}, {later}};
    source.FightData.WaveIndex = 0;
    using Targets = std::optional<std::vector<std::shared_ptr<Enemy>>>;
    const std::vector<std::pair<const char*, Targets>> cases{
        {"absent", std::nullopt},
        {"the wave's in reverse order", Targets({second, first})},
        {"empty", Targets(std::vector<std::shared_ptr<Enemy>>{})},
        {"one twice and none", Targets({first, nullptr, first})},
        {"one of a later wave", Targets({second, later})},
        {"the wave's again", Targets({first, second})},
    };
    BattleData copy;
    source.CopyTo(copy);
    const auto placeOf = [](const BattleData& battle, const Enemy* unit) -> std::pair<int, int> {
        if (!unit) return {-1, -1};
        for (size_t w = 0; w < battle.FightData.Enemies.size(); ++w)
            for (size_t i = 0; i < battle.FightData.Enemies[w].size(); ++i)
                if (battle.FightData.Enemies[w][i].get() == unit) return {static_cast<int>(w), static_cast<int>(i)};
        return {-2, -2};
    };
    for (const auto& [name, targets] : cases) {
        SCOPED_TRACE(name);
        source.ThisTurnTargetEnemies.reset();
        if (targets) source.ThisTurnTargetEnemies.emplace(targets->begin(), targets->end());
        source.CopyTo(copy, false, true);
        ASSERT_EQ(copy.ThisTurnTargetEnemies.has_value(), targets.has_value());
        if (!targets) continue;
        ASSERT_EQ(copy.ThisTurnTargetEnemies->size(), targets->size());
        for (size_t k = 0; k < targets->size(); ++k)
            EXPECT_EQ(placeOf(copy, (*copy.ThisTurnTargetEnemies)[k].get()), placeOf(source, (*targets)[k].get()))
                << "target " << k;
        // The trial's own targets, which the next copy must replace.
        copy.ThisTurnTargetEnemies->push_back(std::static_pointer_cast<Enemy>(copy.FightData.Enemies[0][1]));
    }
}

// A reused enemy's records are the source's after every later copy, whether the source's record is kept, replaced,
// the same object under another owner, or none: the copy then shares the source's owner as well as its object.
TEST_F(BattleDataCopyOfEnemies, AReusedEnemyTakesItsSourcesRecordsAndTheirOwners) {
    BattleData& source = AbstractBattleCommand::BattleData();
    const std::shared_ptr<Enemy> enemy = MonsterEnemy("m_normal", "p0");
    source.FightData.Enemies = {{enemy}};
    BattleData copy;
    source.CopyTo(copy);
    const BattleUnit* reused = copy.FightData.Enemies[0][0].get();
    const auto sameOwner = [](const auto& a, const auto& b) { return !a.owner_before(b) && !b.owner_before(a); };
    const auto otherOwner = std::make_shared<int>(0);
    const auto info = std::make_shared<::EnemyInfo>();
    const auto heroInfo = std::make_shared<::HeroInfo>();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"kept", [] {}},
        {"replaced",
         [&] {
             enemy->EnemyInfo = info;
             enemy->_heroInfo = heroInfo;
         }},
        {"kept again", [] {}},
        {"the same under another owner",
         [&] {
             enemy->EnemyInfo = std::shared_ptr<::EnemyInfo>(otherOwner, info.get());
             enemy->_heroInfo = std::shared_ptr<::HeroInfo>(otherOwner, heroInfo.get());
         }},
        {"back to the first owner",
         [&] {
             enemy->EnemyInfo = info;
             enemy->_heroInfo = heroInfo;
         }},
        {"none",
         [&] {
             enemy->EnemyInfo = nullptr;
             enemy->_heroInfo = nullptr;
         }},
        {"none again", [] {}},
        {"the other owner alone", [&] { enemy->EnemyInfo = std::shared_ptr<::EnemyInfo>(otherOwner, nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        source.CopyTo(copy, false, true);
        const auto& mine = static_cast<const Enemy&>(*copy.FightData.Enemies[0][0]);
        ASSERT_EQ(&mine, reused) << "the unit object is reused";
        EXPECT_EQ(mine.EnemyInfo.get(), enemy->EnemyInfo.get());
        EXPECT_TRUE(sameOwner(mine.EnemyInfo, enemy->EnemyInfo));
        EXPECT_EQ(mine._heroInfo.get(), enemy->_heroInfo.get());
        EXPECT_TRUE(sameOwner(mine._heroInfo, enemy->_heroInfo));
    }
    EXPECT_EQ(otherOwner.use_count(), 3) << "the source's and the copy's records hold the other owner";
}

// A later trial copy undoes whatever the trial changed in a unit of the copy (a value, a flag, a list, the talent
// buffs, a hook, a member only a hero or an enemy has), in the unit objects it holds, while the units the trial left
// alone stay as they are: after every such trial the copy is the fresh deep copy, member by member.
TEST_F(BattleDataCopyOfEnemies, ALaterCopyAssignsAnewExactlyWhatTheTrialChanged) {
    BattleData& source = AbstractBattleCommand::BattleData();
    source.FightData.Heroes = {std::make_shared<Fight::Hero>(HeroSnapshot("h_red"), nullptr),
                               std::make_shared<Fight::Hero>(HeroSnapshot("h_blue"), nullptr)};
    source.FightData.Enemies = {{MonsterEnemy("m_normal", "p0"), MonsterEnemy("m_rare", "p1")}};
    source.FightData.WaveIndex = 0;
    using Change = std::function<void(BattleUnit& unit, const std::shared_ptr<BattleUnit>& other)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"nothing", [](BattleUnit&, const auto&) {}},
        {"health", [](BattleUnit& u, const auto&) { u.SetHealth(u.Health() / 2); }},
        {"mana", [](BattleUnit& u, const auto&) { u.SetMana(u.Mana() + 1); }},
        {"turn", [](BattleUnit& u, const auto&) { u.SetTurn(u.Turn() + 2); }},
        {"a flag", [](BattleUnit& u, const auto&) { u.IsGhost = true; }},
        {"the last value", [](BattleUnit& u, const auto&) { u.SkillDefence = 1; }},
        {"a round target", [](BattleUnit& u, const auto& other) { u.CurrentRoundNormalAttackTargets.assign(1, other); }},
        {"a talent buff", [](BattleUnit& u, const auto&) { u.TalentBuffList.assign(1, nullptr); }},
        {"a hook switched off", [](BattleUnit& u, const auto&) { u.DeadEvent.IsEnable = false; }},
        {"a hook handler",
         [](BattleUnit& u, const auto&) {
             u.ChangeHealthEvent.Add({&u, nullptr, [](BaseModelObject*, AttackEventArgs&) {}}, 0);
         }},
        {"the skill level",
         [](BattleUnit& u, const auto&) {
             if (auto* hero = dynamic_cast<Fight::Hero*>(&u)) hero->SetSkillLevel(hero->SkillLevel() + 1);
             if (auto* enemy = dynamic_cast<Enemy*>(&u)) enemy->SetSkillLevel(enemy->SkillLevel() + 1);
         }},
        {"an enemy's place and loot",
         [](BattleUnit& u, const auto&) {
             if (auto* enemy = dynamic_cast<Enemy*>(&u)) {
                 enemy->FormationPos = nullptr;
                 enemy->Resource = 7;
                 enemy->EndX += 1;
             }
         }},
    };
    BattleData copy;
    source.CopyTo(copy, true);
    std::vector<const BattleUnit*> units{copy.FightData.Heroes[0].get(), copy.FightData.Heroes[1].get(),
                                         copy.FightData.Enemies[0][0].get(), copy.FightData.Enemies[0][1].get()};
    for (const auto& [name, change] : changes) {
        // The trial changes one hero and one enemy; the other two stay as the copy made them.
        for (const size_t changed : {size_t{0}, size_t{1}}) {
            SCOPED_TRACE(std::string(name) + (changed == 0 ? ", first units" : ", second units"));
            change(*copy.FightData.Heroes[changed], copy.FightData.Enemies[0][changed]);
            change(*copy.FightData.Enemies[0][changed], copy.FightData.Heroes[changed]);
            source.CopyTo(copy, true, true);
            EXPECT_EQ((std::vector<const BattleUnit*>{copy.FightData.Heroes[0].get(), copy.FightData.Heroes[1].get(),
                                                      copy.FightData.Enemies[0][0].get(),
                                                      copy.FightData.Enemies[0][1].get()}),
                      units)
                << "the unit objects are reused";
            EXPECT_EQ(battletest::CopyStateDifference(copy, *source.DeepCopy()), "");
            for (const auto* unit : units) {
                EXPECT_TRUE(unit->DeadEvent.IsEnable);
                EXPECT_TRUE(unit->ChangeHealthEvent.Delegates().empty());
            }
        }
    }
}

}  // namespace
