#pragma once
// JSON rows of effects, buffs, skills and minions in the records' JSON form, for tests that build their own
// small skill tables.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/skills/SkillEnums.h"

namespace testsupport::skillrows {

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

// A skill look: the visual effect of that id shows the one template row "t_" + id, which names the template
// at the path.
inline Json VisualEffectRow(const std::string& id) {
    return Json{{"id", id}, {"name", id}, {"templates", Json::array({Json::array({"t_" + id})})}};
}
inline Json SkillTemplateRow(const std::string& visualEffectId, const std::string& templatePath) {
    const std::string id = "t_" + visualEffectId;
    return Json{{"id", id},
                {"name", id},
                {"template", templatePath},
                {"alignment", "1"},
                {"rotate", false},
                {"reservation", "0"},
                {"stretch_type", "0"},
                {"clone_type", "0"},
                {"sequence_delay", 0},
                {"relatively_rotate", false},
                {"caster_color_change", ""},
                {"target_color_change", ""},
                {"multiply_target_scale", 1}};
}

}  // namespace testsupport::skillrows
