#pragma once
// The item card of the stage detail page: the item's icon and stars, and its float tip on a press.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class FloatTarget;

class ItemPropView : public engine::Component {
public:
    engine::Ref<engine::Image> ItemImage;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<FloatTarget> _floatTarget;

    // Shows the item's icon and as many stars as its record has; an item the table lacks is logged and
    // shows neither.
    void SetData(const std::string& itemId);
    const std::string& ItemId() const { return _itemId; }

    static void RegisterType();

private:
    std::string _itemId;
};
