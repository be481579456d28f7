#pragma once
// One line of a stage's special rule: the icon of the element or realm the rule favours, and its multiplier
// ("3x").

#include <cstdint>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleSpecialRuleItem : public engine::Component {
public:
    engine::Ref<engine::Image> RuleImg;
    engine::Ref<engine::Text> BuffedValue;

    // The element's nature icon.
    void SetData(ElementEnum element, int32_t value);
    // The realm's small icon.
    void SetData(RealmEnum realm, int32_t value);

    static void RegisterType();

private:
    void SetValueText(int32_t value);
};
