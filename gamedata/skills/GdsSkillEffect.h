#pragma once
// A description record of a skill's effect, read only from JSON and held by no table.

#include <string>
#include <vector>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class TargetEffectItem {
public:
    explicit TargetEffectItem(const GdsJsonRow& row);
    ::GdsEnumOwnerType GdsEnumOwnerType{};  // from the decimal text "target_owner_type"
};

class GdsSkillEffect {
public:
    explicit GdsSkillEffect(const GdsJsonRow& row);
    std::vector<std::string> Description;
    std::vector<TargetEffectItem> TargetEffect;
};
