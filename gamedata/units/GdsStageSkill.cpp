#include "gamedata/units/GdsStageSkill.h"

#include "base/NumberParse.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"

namespace {
using Json = nlohmann::ordered_json;

const Json* Member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void AssignInt(const Json& object, const char* key, int32_t& member) {
    if (const Json* value = Member(object, key)) member = value->get<int32_t>();
}
}  // namespace

GdsStageSkill::GdsStageSkill(const Json& object) {
    if (const Json* id = Member(object, "stage_skill")) _skillId = id->get<std::string>();
    AssignInt(object, "turns", Turns);
    int32_t type = 0;
    AssignInt(object, "stage_skill_type", type);
    StageSkillType = static_cast<GdsEnumStageSkillType>(type);
    AssignInt(object, "first_turns", FirstTurns);
    if (const Json* display = Member(object, "special_display")) SpecialDisplay = display->get<std::string>();
    if (const Json* turns = Member(object, "defender_influences_turns")) {
        // Property names are the living-enemy counts in decimal.
        auto& map = DefenderInfluencesTurns.emplace();
        for (const auto& [count, value] : turns->items()) map[base::ParseInt32(count)] = value.get<int32_t>();
    }
}

const GdsSkill* GdsStageSkill::SkillEffect() const {
    const GdsSkill* skill = nullptr;
    if (GdsManager::IdSkillDictionary && GdsManager::IdSkillDictionary->TryGetValue(_skillId, skill)) return skill;
    return nullptr;
}
