#pragma once
// Shared pieces of the skill and buff tests: JSON rows of effects, skills and buffs (decoded by the records'
// own constructors, then stored in their binary form), a fight of two heroes against three monsters, and a
// look at the battle's generator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/SkillRecordLayouts.h"
// (the record layouts come before the table writer that uses them)
#include "battle/model/BattleRandom.h"
#include "battle/model/skills/BattleSkill.h"
#include "battle/model/skills/SkillConditionVariables.h"
#include "battle/model/skills/SkillItem.h"
#include "battle/model/skills/SkillTargets.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/model/units/tests/UnitTestSupport.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "testsupport/SkillRows.h"

namespace skilltest {

using Json = nlohmann::ordered_json;

using testsupport::skillrows::BuffRow;
using testsupport::skillrows::BuffSpec;
using testsupport::skillrows::ChangeAttr;
using testsupport::skillrows::EffectRow;
using testsupport::skillrows::EffectSpec;
using testsupport::skillrows::MinionRow;
using testsupport::skillrows::SkillRow;

class SkillFixture : public unittest::UnitFixture {
protected:
    void Effect(const EffectSpec& e) { Add("SkillEffectItem", GdsSkillEffectItem(EffectRow(e))); }
    void Buff(const BuffSpec& b) { Add("BattleBuff", GdsBattleBuff(BuffRow(b))); }
    void Skill(const std::string& id, const std::vector<std::pair<int, std::vector<std::string>>>& subSkills) {
        Add("Skill", GdsSkill(SkillRow(id, subSkills)));
    }

    // Loads the tables, then stands two heroes (slots 0 and 1) against three monsters (one wave).
    void Start(int32_t seed = 12345) {
        Load(seed);
        hero0 = Hero(1000, 100, 50);
        hero1 = Hero(1000, 80, 50);
        hero0->Guid = "h0";
        hero1->Guid = "h1";
        Fight().Heroes[0] = hero0;
        Fight().Heroes[1] = hero1;
        for (int i = 0; i < 3; ++i) {
            monsters.push_back(Monster(1000, 100, 50));
            monsters.back()->Guid = "m" + std::to_string(i);
        }
        Fight().Enemies = {{monsters[0], monsters[1], monsters[2]}};
        Fight().WaveIndex = 0;
    }

    static const GdsSkill* SkillRecord(const std::string& id) { return GdsManager::IdSkillDictionary->Item(id); }
    static const GdsSkillEffectItem* EffectRecord(const std::string& id) { return GdsManager::SkillEffects->Item(id); }

    // A cast of skill id by owner (none for a skill without caster).
    static std::shared_ptr<BattleSkill> Cast(const std::string& id, const std::shared_ptr<BattleUnit>& owner,
                                             int32_t index = -1) {
        return std::make_shared<BattleSkill>(BattleSkillType::Normal, owner, SkillRecord(id), index);
    }
    // An effect instance of the record on skill.
    static std::shared_ptr<SkillItem> Item(BattleSkill& skill, const std::string& effectId) {
        return SkillItem::Create(&skill, EffectRecord(effectId));
    }
    static std::shared_ptr<BattleBuff> NewBuff(const std::string& id, const std::shared_ptr<BattleUnit>& owner,
                                               int32_t turns = 2, BattleSkillType type = BattleSkillType::Normal) {
        return std::make_shared<BattleBuff>(type, id, turns, owner);
    }

    // The generator as a fresh one of seed would be after the given bounded draws.
    static BattleRandom After(int32_t seed, const std::vector<int32_t>& bounds) {
        BattleRandom random(seed);
        for (int32_t bound : bounds) random.Next(bound);
        return random;
    }

    std::shared_ptr<unittest::TestUnit> hero0;
    std::shared_ptr<unittest::TestUnit> hero1;
    std::vector<std::shared_ptr<unittest::TestUnit>> monsters;
};

}  // namespace skilltest
