#pragma once
// A battle item slot of the battle page: the item of one position of the fight's item dictionary with the
// number left. A usable slot (an item with some left) shows its icon and count; tapping it while the board is
// idle and unmasked picks it as the item to use.

#include <cstdint>
#include <optional>

#include "base/Event.h"
#include "battle/model/commands/ItemInfo.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ItemModelView : public ModelViewBase {
public:
    int32_t Pos() const { return _pos; }
    // Every write announces a change, also of the stored value, so that a slot re-reads its count.
    void SetPos(int32_t value) { SetValue(_pos, value, true); }

    // The item in the slot's position, or none.
    std::optional<ItemInfo> Item;
    int32_t Count = 0;

    // With a battle loaded, the item of Pos (an empty slot gives none and 0); without one the values stay.
    void UpdateInternalData() override;

private:
    int32_t _pos = 0;
};

class ItemView : public ViewBase<ItemModelView> {
public:
    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> CountText;
    engine::NodeRef ItemContent;
    engine::Ref<engine::Button> UseBtn;

    void SetData(int32_t pos) { ModelView().SetPos(pos); }
    // Picks the slot as the selected item when the board takes input and the battle is not a replay.
    void UseBtnClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};
