#pragma once
// The talent badge: the number of talent layers a hero has set, on a badge background; hidden at 0 or below.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HeroTalentLevelView : public engine::Component {
public:
    static constexpr const char* TalentBackAddress = "Talent/Sprites/ItemBackSelected";

    engine::Ref<engine::Image> TalentBack;
    engine::Ref<engine::Text> TalentLevelText;

    // Shows the badge with the level when it is positive, hides it otherwise. The background is loaded (bound to
    // TalentBack) only while the badge has none.
    void SetData(int32_t talentLevel);
};
