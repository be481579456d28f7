#pragma once
// One battle-item slot of a team group: the item's icon with its count, shown only while the player holds the
// item. A tap raises ClickAction with the slot.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class TeamGroupItemSlot : public engine::Component {
public:
    static inline Event<TeamGroupItemSlot*> ClickAction;

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> CountText;
    engine::NodeRef CountFrame;

    // Shows the item of that id with the count; an empty id or one the player does not hold shows neither icon
    // nor count frame.
    void SetData(const std::string& itemId, int32_t count);

    const std::string& ItemId() const { return _itemId; }

    static void ResetStaticFields() { ClickAction.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _itemId;
    EventToken clickToken_ = 0;
};
