/*
 * Checks how an item is used in battle: which response code each state of the fight gives, and
 * what one successful use changes. Two counters guard a use, the stack brought along in
 * ItemInfoDic and the battle's remaining uses in IdConsumeItemDic, and both must be above zero.
 * The fixture registers the potion with its skill and effect and starts a fight; the tests then
 * set the two counters and run the command.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/commands/tests/CommandTestSupport.h"
#include "battle/model/skills/tests/SkillTestSupport.h"
#include "gamedata/units/GdsItem.h"

namespace {

using Code = BattleEventResponseEnum;
using skilltest::ChangeAttr;

using commandtest::Log;
using commandtest::Posted;

// Two heroes (slots 0 and 1) against three monsters; "potion" adds 5 attack bonus to the chosen enemy.
class SkillCommandsTest : public skilltest::SkillFixture {
protected:
    void SetUp() override {
        Effect({.id = "potion_effect", .data = ChangeAttr(0, "attack_bonus", "5")});
        Skill("potion_skill", {{1, {"potion_effect"}}});
        GdsItem potion;
        potion.Id = "potion";
        potion.Skill = "potion_skill";
        Add("Item", potion);
        Start();
    }

    // The battle's remaining uses per item id.
    static void Remaining(std::string id, int32_t uses) {
        // The map sits behind a pointer that may be null, so it is made when needed; a second call
        // for the same id replaces the number instead of adding to it.
        auto& dic = AbstractBattleCommand::BattleData().IdConsumeItemDic;
        if (!dic) dic = std::make_shared<OrderedMap<std::string, int32_t>>();
        dic->insert_or_assign(id, uses);
    }
};

TEST_F(SkillCommandsTest, ItemChecksComeInOrder) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Code code;
    };
    // The first case keeps the fight as the loop sets it up; each of the others breaks one
    // condition.
    const Case cases[] = {
        {"ready", []() {}, Code::Success},
        {"no remaining-item map", []() { AbstractBattleCommand::BattleData().IdConsumeItemDic = nullptr; },
         Code::ItemNotExisted},
        {"no entry", []() { AbstractBattleCommand::BattleData().IdConsumeItemDic->erase("potion"); },
         Code::ItemNotExisted},
        {"no use left", []() { Remaining("potion", 0); }, Code::ItemNotExisted},
        {"not among the fight's items", []() { Fight().ItemInfoDic.clear(); }, Code::ItemNotExisted},
        {"none brought", []() { Fight().ItemInfoDic.at(0).Count = 0; }, Code::ItemNotExisted},
        {"all dead",
         [this]() {
             for (auto& m : monsters) m->SetHealth(0);
         },
         Code::MonstersAllDead},
        {"ended battle", []() { Fight().BattleHasEnd = true; }, Code::BattleHasEnd},
    };
    for (const Case& c : cases) {
        // Earlier cases alter the shared battle state, so the fight and both counters are set up
        // anew each time.
        monsters.clear();
        Start();
        Fight().ItemInfoDic.insert_or_assign(0, ItemInfo("potion", 1));
        Remaining("potion", 1);
        c.arrange();
        // The target is the item skill's own business.
        EXPECT_EQ(UseItemCommand("potion", 7).GetEventResponseEnum(), c.code) << c.name;
    }
}

TEST_F(SkillCommandsTest, AnItemSpendsTheLastSlotOfItsIdAndFiresItsSkill) {
    // Two stacks of one id show which is spent: slot 1 falls from 2 to 1 and slot 0 keeps its 3.
    Fight().ItemInfoDic.insert_or_assign(0, ItemInfo("potion", 3));
    Fight().ItemInfoDic.insert_or_assign(1, ItemInfo("potion", 2));
    Remaining("potion", 1);
    Fight().SelectedEnemyIndex = 0;
    AbstractBattleCommand::BattleData().ComboCount = 3;
    Posted posted;

    UseItemCommand use("potion", 2);
    ASSERT_EQ(BattleState::UpdateState(&use), Code::Success);
    EXPECT_EQ(Fight().ItemInfoDic.at(0).Count, 3);
    EXPECT_EQ(Fight().ItemInfoDic.at(1).Count, 1);
    EXPECT_EQ(AbstractBattleCommand::BattleData().IdConsumeItemDic->at("potion"), 0);
    EXPECT_EQ(AbstractBattleCommand::BattleData().ComboCount, 0);
    EXPECT_EQ(Fight().SelectedEnemyIndex, 0);  // an item does not choose the target
    EXPECT_EQ(monsters[2]->AttackBonus(), 5);
    EXPECT_EQ(monsters[0]->AttackBonus(), 0);
    ASSERT_EQ(posted.names, std::vector<std::string>{"I"});
    const auto result = std::any_cast<std::shared_ptr<NewAttackResult>>(posted.payloads[0]);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Attacker, nullptr);
    EXPECT_FALSE(AbstractBattleCommand::BattleData().HasTurnNotSettlement);

    // Four potions are still in the slots, yet the second use is refused because the remaining
    // uses went from 1 to 0; the log keeps its single entry.
    UseItemCommand again("potion", 2);
    EXPECT_EQ(BattleState::UpdateState(&again), Code::ItemNotExisted);
    EXPECT_EQ(Log(), "I@potion@2");
}

}  // namespace
