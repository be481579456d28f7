#include <gtest/gtest.h>

#include <memory>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/units/tests/UnitTestSupport.h"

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

TEST_F(BattleDataCopyTest, AnEmptyBattleCopiesToAnEmptyBattle) {
    const BattleData empty;
    const std::shared_ptr<BattleData> copy = empty.DeepCopy();
    EXPECT_FALSE(copy->Random.has_value());
    EXPECT_EQ(copy->CommandsRecorder, nullptr);
    EXPECT_NE(copy->IdConsumeItemDic, empty.IdConsumeItemDic);
    EXPECT_FALSE(copy->BeAttackedBattleUnitDictionary.has_value());
}

}  // namespace
