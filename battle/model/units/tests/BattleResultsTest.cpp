#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BuffChangeData.h"
#include "battle/model/units/NewAttackResult.h"

namespace {

// The members of a buff and of a unit that the snapshot reads.
struct FakeBuff {
    std::string Id;
    // Turns starts at 0, so a buff left at its defaults counts as used up; the snapshot test
    // relies on this for b_spent.
    int32_t Turns = 0, TotalTurns = 0, Level = 1, CasterBaseAtk = 0, CasterMaxHP = 0, Multiply = 0;
    int32_t YellowPawnNum = 0, PurplePawnNum = 0, RedPawnNum = 0, BluePawnNum = 0, GreenPawnNum = 0;
    int64_t Stackable = 0;
    int64_t GetStackableValue() const { return Stackable; }
};

// Has no base class: Snapshot takes it because the member names and call forms match. The stats
// all differ, so a value copied into the wrong field shows up, and the flags mix true and false
// for the same reason.
struct FakeUnit {
    int64_t Attack() const { return attack; }
    int64_t Defence() const { return 321; }
    int64_t Accuracy() const { return 9000; }
    int64_t Dodge() const { return 700; }
    int64_t MaxMana() const { return 120; }
    bool IsWillRevive() const { return true; }
    bool IsSilence() const { return true; }
    bool IsStopManaGeneration() const { return false; }
    bool IsInProtectedByTaunt() const { return true; }

    int64_t attack = 0;
    std::vector<std::shared_ptr<BattleBuff>> PremierBuffs;
    std::vector<std::shared_ptr<Minion>> Minions;
    std::vector<std::shared_ptr<FakeBuff>> BuffList;
    bool IsSelfExplosion = true;
    int32_t WillReviveHp = 55;
    bool IsTaunt = false;
    bool IsGhost = true;
};

}  // namespace

TEST(ActionResultTest, ResultsAreNumberedInOrderAndTheNumberingRestarts) {
    // Results created earlier in the same process would have advanced the shared counter. From 0,
    // board takes 0 and lord takes 1, which leaves Sequence() at 2, the next free number.
    ActionResult::Reset();
    ActionResult board(nullptr, std::monostate{}, ActionResultType::BoardRefresh, false);
    ActionResult lord(nullptr, std::vector<int32_t>{3, 0}, ActionResultType::LordSkillRefresh, true);
    EXPECT_EQ(board.Index(), 0);
    EXPECT_EQ(lord.Index(), 1);
    EXPECT_EQ(ActionResult::Sequence(), 2);
    EXPECT_TRUE(lord.IsShowHpNumber);
    EXPECT_FALSE(board.IsShowHpNumber);
    EXPECT_EQ(std::get<std::vector<int32_t>>(lord.Result), (std::vector<int32_t>{3, 0}));

    // A health result without a unit has nobody to be dead.
    ActionResult health(nullptr, HealthChange{AttackResultEnum::Critical, 10, 0, -10, ElementEnum::Red},
                        ActionResultType::Health, true);
    EXPECT_FALSE(health.checkIfDead);
    EXPECT_EQ(std::get<0>(std::get<HealthChange>(health.Result)), AttackResultEnum::Critical);

    // The health result took number 2, so without this reset the next one would get 3 instead of
    // 0.
    ActionResult::Reset();
    EXPECT_EQ(ActionResult(nullptr, int32_t{2}, ActionResultType::Turns, false).Index(), 0);
    ActionResult::Reset();
}

TEST(NewAttackResultTest, ListsExistOnceAProducerNeedsThem) {
    auto attack = std::make_shared<NewAttackResult>();
    EXPECT_FALSE(attack->ManaActionResults.has_value());
    auto& mana = NewAttackResult::Ensure(attack->ManaActionResults);
    mana.push_back(std::make_shared<ActionResult>(nullptr, ManaChange{10, 30, true}, ActionResultType::Mana, true));
    // Ensure must leave an existing list alone; creating it anew would drop the entry pushed above
    // and leave a size of 0.
    NewAttackResult::Ensure(attack->ManaActionResults);
    ASSERT_EQ(attack->ManaActionResults->size(), 1u) << "a second producer adds to the same list";
    EXPECT_FALSE(attack->BuffResults.has_value());

    // An effect instance's record points back at the result that lists it, without keeping it alive.
    auto effect = std::make_shared<TargetEffectResult>(attack);
    attack->TargetEffectResult.emplace().push_back(effect);
    EXPECT_EQ(effect->AttackResult.lock(), attack);
    EXPECT_FALSE(effect->IsTriggered);
    EXPECT_FALSE(effect->ActionResults.has_value());
    std::weak_ptr<NewAttackResult> gone = attack;
    // The local effect still keeps the record alive here, so the attack result can expire only if
    // the record's link back to it does not own it.
    attack.reset();
    EXPECT_TRUE(gone.expired()) << "no reference cycle between a result and its effect records";
}

TEST(BuffChangeDataTest, SnapshotListsTheBuffsWithTurnsLeftAndSharesTheUnitsLists) {
    FakeUnit unit;
    // The sum is 4294967373, whose low 32 bits are 77; a small number would not reveal the
    // narrowing.
    unit.attack = (int64_t{1} << 32) + 77;  // truncated to 32 bits
    auto lasting = std::make_shared<FakeBuff>();
    lasting->Id = "b_poison";
    lasting->Turns = 2;
    lasting->TotalTurns = 3;
    lasting->Level = 4;
    lasting->CasterBaseAtk = 500;
    lasting->CasterMaxHP = 9000;
    lasting->Multiply = 1;
    // Too large for 32 bits, so it shows that the stack value, unlike the attack, keeps its full
    // width.
    lasting->Stackable = 1234567890123;
    lasting->RedPawnNum = 3;
    lasting->GreenPawnNum = 1;
    auto spent = std::make_shared<FakeBuff>();
    spent->Id = "b_spent";
    auto shield = std::make_shared<FakeBuff>();
    shield->Id = "b_shield";
    shield->Turns = -1;  // only a count of exactly 0 is left out
    unit.BuffList = {lasting, spent, shield};

    BuffChangeData data;
    data.Snapshot(unit);
    EXPECT_EQ(data.Attack, 77);
    EXPECT_EQ(data.Defence, 321);
    EXPECT_EQ(data.Accuracy, 9000);
    EXPECT_EQ(data.Dodge, 700);
    EXPECT_EQ(data.MaxMana, 120);
    EXPECT_TRUE(data.IsSelfExplosion && data.IsWillRevive && data.IsSilence && data.IsInProtectedByTaunt &&
                data.IsGhost);
    EXPECT_FALSE(data.IsStopManaGeneration || data.IsTaunt);
    EXPECT_EQ(data.WillReviveHp, 55);

    EXPECT_EQ(data.BuffIdList, (std::vector<std::string>{"b_poison", "b_shield"}));
    // The lists are parallel: the same position in each describes the same buff. A skipped buff
    // must therefore be missing from every one of them, or later entries would shift against their
    // ids.
    const size_t n = data.BuffIdList.size();
    for (size_t size : {data.BuffLevelList.size(), data.BuffTotalTurnsList.size(), data.BuffTurnsList.size(),
                        data.BuffCasterBaseAtkList.size(), data.BuffCasterMaxHPList.size(),
                        data.BuffMultiplyList.size(), data.StackableValueList.size(), data.PawnNumDicList.size()})
        EXPECT_EQ(size, n);
    EXPECT_EQ(data.BuffTurnsList, (std::vector<int32_t>{2, -1}));
    EXPECT_EQ(data.BuffTotalTurnsList[0], 3);
    EXPECT_EQ(data.BuffLevelList[0], 4);
    EXPECT_EQ(data.BuffCasterBaseAtkList[0], 500);
    EXPECT_EQ(data.BuffCasterMaxHPList[0], 9000);
    EXPECT_EQ(data.BuffMultiplyList[0], 1);
    EXPECT_EQ(data.StackableValueList[0], 1234567890123);
    // Copying into a vector of pairs makes the comparison cover the iteration order as well as the
    // counts. Colours without pawns are still listed, with 0.
    std::vector<std::pair<ElementEnum, int32_t>> pawns(data.PawnNumDicList[0].begin(), data.PawnNumDicList[0].end());
    EXPECT_EQ(pawns, (std::vector<std::pair<ElementEnum, int32_t>>{{ElementEnum::Yellow, 0},
                                                                   {ElementEnum::Purple, 0},
                                                                   {ElementEnum::Red, 3},
                                                                   {ElementEnum::Blue, 0},
                                                                   {ElementEnum::Green, 1}}));

    // Later changes: the minion and premier-buff lists show through, the values stay frozen.
    unit.Minions.push_back(nullptr);
    // Null entries are enough, since only the list sizes are compared. The snapshot reaches these
    // lists inside the unit, so the unit has to outlive any reading of them.
    unit.PremierBuffs.push_back(nullptr);
    unit.attack = 5;
    lasting->Turns = 1;
    ASSERT_NE(data.Minions, nullptr);
    EXPECT_EQ(data.Minions->size(), 1u);
    EXPECT_EQ(data.PremierBuffs->size(), 1u);
    EXPECT_EQ(data.Attack, 77);
    EXPECT_EQ(data.BuffTurnsList[0], 2);
}
