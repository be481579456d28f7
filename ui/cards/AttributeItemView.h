#pragma once
// One troop attribute row: the attribute's icon and its bonus at a troop level, written "+", the number and "%".

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class AttributeItem;
enum class GdsEnumTroopAttr : int32_t;

class AttributeItemView : public engine::Component {
public:
    engine::Ref<engine::Image> AttributeImage;
    engine::Ref<engine::Text> AttributeText;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> attrNameText;

    GdsEnumTroopAttr gdsEnumTroopAttr{};

    // Icon (loaded for AttributeImage) and bonus text at level `value`, without the name. A level beyond the
    // attribute's values is a design-data fault: it is logged and the row shows "+0%".
    void SetData(const AttributeItem& attributeItem, int32_t value);

    // "+" followed by the bonus and "%".
    static std::string BonusText(int32_t bonus);
};
