/*
 * Reads a stage skill entry from a JSON object and finds its skill on demand. The constructor
 * stores just the skill's id, so entries can be loaded before the skill table exists.
 */
#include "gamedata/units/GdsStageSkill.h"

#include "base/NumberParse.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"

namespace {
using Json = nlohmann::ordered_json;
using json_rows::Assign;
using json_rows::Member;
}  // namespace

GdsStageSkill::GdsStageSkill(const Json& object) {
    if (const Json* id = Member(object, "stage_skill")) _skillId = id->get<std::string>();
    Assign(object, "turns", Turns);
    // Read as a number and cast without a range check: 3 becomes LordSkill, and an absent key
    // leaves 0, StageBuff.
    int32_t type = 0;
    Assign(object, "stage_skill_type", type);
    StageSkillType = static_cast<GdsEnumStageSkillType>(type);
    Assign(object, "first_turns", FirstTurns);
    if (const Json* display = Member(object, "special_display")) SpecialDisplay = display->get<std::string>();
    if (const Json* turns = Member(object, "defender_influences_turns")) {
        // Property names are the living-enemy counts in decimal.
        auto& map = DefenderInfluencesTurns.emplace();
        // An entry "3": 2 is stored as key 3 with value 2. An empty object leaves an empty map,
        // not null.
        for (const auto& [count, value] : turns->items()) map[base::ParseInt32(count)] = value.get<int32_t>();
    }
}

const GdsSkill* GdsStageSkill::SkillEffect() const {
    const GdsSkill* skill = nullptr;
    if (GdsManager::IdSkillDictionary && GdsManager::IdSkillDictionary->TryGetValue(_skillId, skill)) return skill;
    return nullptr;
}
