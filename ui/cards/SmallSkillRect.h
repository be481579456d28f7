#pragma once
// The skill badge: a skill's icon with its level, framed in the colour of the hero's element.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsSkill;
enum class ElementEnum : int32_t;

class SmallSkillRect : public engine::Component {
public:
    engine::Ref<engine::Image> SkillImg;
    engine::Ref<engine::Image> SkillBorderImg;
    engine::Ref<engine::Text> SkillLevel;

    // Loads the icon (bound to SkillImg), writes the level, then colours the border by element; None keeps the
    // border's colour. An element outside the enumeration is an ArgumentOutOfRangeException for "elementEnum",
    // raised after the icon load has started and the level is written.
    void SetData(const GdsSkill& gdsSkill, ElementEnum elementEnum, int32_t skillLevel);
};
