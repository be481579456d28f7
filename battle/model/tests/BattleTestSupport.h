#pragma once
// Shared pieces of the battle tests: a fixture that starts from a fresh, unobserved battle, and set-up texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/model/commands/AbstractBattleCommand.h"

namespace battletest {

class FreshBattleTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        AbstractBattleCommand::ResetStaticFields();
        AbstractBattleCommand::SetBattleData(std::make_shared<BattleData>());
    }
};

struct GateTextOptions {
    std::string seed = "12345";
    std::string fightType = "1";
    std::string startTime = "3.25";
    std::string abGroups = "Null";
    std::string equipment =
        "[{\"id\":\"eq_1\",\"base_id\":\"sword\",\"level\":3,\"enchants\":[{\"base_id\":\"sharp\","
        "\"percentage\":40}],\"enchant_keys\":[2]}]";
    bool emptyHeroes = false;
    std::string specialRule = "Null";
};

// A set-up text of the ids of BattleSetupFixture: hero 1 present (no talent), the others empty; troop 1 and item 1
// present.
inline std::string GateText(const GateTextOptions& o) {
    std::string text =
        "G@" + o.seed + "@stage_1@mode_1@" + o.fightType + "@" + o.startTime + "@" + o.abGroups + "@view_1";
    for (int slot = 0; slot < 5; ++slot) {
        if (slot == 0 && !o.emptyHeroes) {
            text += "@hero_red@2@30@4@30@@" + o.equipment;
        } else {
            text += "@Null@0@0@0@0@2@Null";
        }
    }
    text += "@troop_red@5@Null@0@Null@0@Null@0@Null@0";
    text += "@item_heal@2@Null@0@Null@0@Null@0";
    return text + "@" + o.specialRule;
}

}  // namespace battletest
