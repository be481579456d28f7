#pragma once
// One effect template of a visual effect (table "SkillTemplate"), read by the battle presentation.

#include <string>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSkillTemplate : public GdsAbstractBase {
public:
    GdsSkillTemplate() = default;
    explicit GdsSkillTemplate(const GdsJsonRow& row);

    std::string Template;                       // key 3: the template path
    GdsEnumSkillTemplateAlignment Alignment{};  // key 4
    bool Rotate = false;                        // key 5
    GdsEnumSkillReservation Reservation{};      // key 6
    GdsEnumSkillStretchType StretchType{};      // key 7
    GdsEnumSkillCloneType CloneType{};          // key 8
    float SequenceDelay = 0;                    // key 9
    bool RelativelyRotate = false;              // key 10
    std::string CasterColorChange;              // key 11
    std::string TargetColorChange;              // key 12
    float MultiplyTargetScale = 0;              // key 13
};
