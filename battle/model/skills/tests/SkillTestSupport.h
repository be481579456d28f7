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

namespace skilltest {

using Json = nlohmann::ordered_json;

struct EffectSpec {
    std::string id;
    Json data;  // [type, [parameters]]
    SkillEffectObject target = SkillEffectObject::Target;
    TargetCondition filter = TargetCondition::Alive;
    Json conditions = Json::array();  // [[type, [parameters]], ...]
    Json related = Json::array();
    int32_t accuracy = 0;
};

inline Json EffectRow(const EffectSpec& e) {
    return Json{{"id", e.id},
                {"name", e.id},
                {"target_counts", std::to_string(static_cast<int32_t>(e.target))},
                {"target_condition", std::to_string(static_cast<int32_t>(e.filter))},
                {"skill_effect_item", e.data},
                {"skill_check_condition", e.conditions},
                {"accuracy_correction", e.accuracy},
                {"visual_effect", ""},
                {"related_skill_effects", e.related}};
}

// An attribute change of a unit attribute: operator 0 Add, 1 Minus, 2 ChangeTo, 3 Steal.
inline Json ChangeAttr(int op, const std::string& attr, const std::string& value, const std::string& stack = "",
                       const std::string& max = "") {
    return Json::array({"1", Json::array({op, "b-" + attr, value, stack, max, 0})});
}

struct BuffSpec {
    std::string id;
    std::vector<std::string> effects;
    std::string cover = "cover_a";
    bool dispellable = true;
    int dispelType = 0;  // 0 Helpful, 1 Harmful
    int buffType = 0;    // BuffTypeEnum
    int turns = 2;
    bool hidden = false;
    bool trueUndispellable = false;
};

inline Json BuffRow(const BuffSpec& b) {
    return Json{{"id", b.id},
                {"name", b.id},
                {"display_name", b.id},
                {"icon", "Icons/" + b.id},
                {"description", "d"},
                {"variable_count", 0},
                {"variable_formula", Json::array()},
                {"turns", b.turns},
                {"dispellable", b.dispellable ? 1 : 0},
                {"buff_type", b.buffType},
                {"dispel_type", b.dispelType},
                {"cover_type", b.cover},
                {"hidden", b.hidden},
                {"related_skill_effects", b.effects},
                {"true_undispellable", b.trueUndispellable ? 1 : 0}};
}

// Sub-skills as (weight, effect ids).
inline Json SkillRow(const std::string& id, const std::vector<std::pair<int, std::vector<std::string>>>& subSkills) {
    Json subs = Json::array();
    for (const auto& [weight, effects] : subSkills) subs.push_back(Json{{"weight", weight}, {"skill_effect", effects}});
    return Json{{"id", id},
                {"name", id},
                {"display_name", id},
                {"icon_path", "Icons/" + id},
                {"description", "d"},
                {"variable_count", 0},
                {"variable_formula", Json::array()},
                {"max_level", 5},
                {"skill_effects", subs}};
}

// A minion record with the share of its summoner's health (per ten thousand), inheriting from the owner.
inline Json MinionRow(const std::string& id, int hpRate) {
    return Json{{"id", id},
                {"name", id},
                {"icon", "Icons/m"},
                {"display_name", "minion"},
                {"inherit_from", "3"},
                {"attack_rate", 5000},
                {"defence_rate", 100},
                {"hp_rate", hpRate},
                {"skill", "none"},
                {"skill_turns", 2},
                {"is_normal_attack", 1}};
}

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
