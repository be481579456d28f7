#pragma once
// A stage or lord skill entry of a stage-like record: which skill acts for the whole battle, how often and
// from which turn.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"

class GdsSkill;

enum class GdsEnumStageSkillType : int32_t { StageBuff = 0, StageSkill = 1, TierBreak = 2, LordSkill = 3 };

struct GdsStageSkill {
    std::string _skillId;  // id of the skill the stage casts
    int32_t Turns = 0;     // turns between two casts
    GdsEnumStageSkillType StageSkillType = GdsEnumStageSkillType::StageBuff;
    int32_t FirstTurns = 0;
    std::string SpecialDisplay;
    // Turns between casts by the number of living enemies of the wave; may be null.
    std::optional<std::map<int32_t, int32_t>> DefenderInfluencesTurns;

    GdsStageSkill() = default;
    // Every key is optional; a missing one leaves null or 0.
    explicit GdsStageSkill(const nlohmann::ordered_json& object);

    // The skill with id _skillId, or null when the skill table lacks it (or has not been created).
    const GdsSkill* SkillEffect() const;
};

template <>
struct RecordLayout<GdsStageSkill> {
    using R = GdsStageSkill;
    using Fields =
        FieldList<Field<0, &R::_skillId>, Field<1, &R::Turns>, Field<2, &R::StageSkillType>, Field<3, &R::FirstTurns>,
                  Field<4, &R::SpecialDisplay>, Field<5, &R::DefenderInfluencesTurns>>;
};
