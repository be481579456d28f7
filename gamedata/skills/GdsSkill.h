#pragma once
// A skill (table "Skill"): weighted alternatives, each a list of skill effects applied in order.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringHash.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSkillEffectItem;

class GdsSubSkill {
public:
    GdsSubSkill() = default;
    explicit GdsSubSkill(const GdsJsonRow& row);

    int32_t Weight = 0;                                           // key 2 (keys 0 and 1 are unused)
    std::optional<std::vector<std::string>> _skillEffectItemIds;  // key 3; none when the row lists none
    // The resolved effects, in order of application; the records belong to the table.
    std::optional<std::vector<GdsSkillEffectItem*>> GdsSkillEffectItems;

    // Rebuilds the effect list from the ids and initialises each effect.
    void Init();
};

class GdsSkill : public GdsAbstractBase {
public:
    GdsSkill() = default;
    explicit GdsSkill(const GdsJsonRow& row);

    std::string DisplayName;                                             // key 3
    std::string Icon;                                                    // key 4
    std::string Description;                                             // key 5
    int32_t VariableCount = 0;                                           // key 6
    std::vector<std::string> VariableFormula;                            // key 7
    int32_t MaxLevel = 0;                                                // key 8
    std::optional<std::vector<std::shared_ptr<GdsSubSkill>>> SubSkills;  // key 9; none without sub-skills
    int32_t SubSkillMaxWeight = 0;                                       // key 10: the sum of the weights

    void Init();
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { Init(); }

    // The template paths of the visual effects this skill's effects use, for preloading. `added` holds the
    // effect ids already visited, shared across skills so that no effect is visited twice.
    StringSet GetSkillTemplatePaths(StringSet& added) const;
    static void GetUsedVisualEffectTemplatePaths(StringSet& paths, StringSet& added, std::string_view effectId);
};
