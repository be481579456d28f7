#pragma once
// Two small widgets of the exchange shop page that show items: OwnShowItemView, a currency the shop takes with
// the amount held (the summon pool page's held-item cards use it too), and GetItemInfo, an item icon placed in
// a template whose tap shows the item's details.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class FloatTarget;

class OwnShowItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "OwnShowItemView";

    engine::Ref<engine::Image> UseItemImage;
    engine::Ref<engine::Text> UseItemOwnNum;
    engine::Ref<::FloatTarget> FloatTarget;

    // (item id, amount held): the amount, the item's icon (loaded on a later frame) and the id for the tap.
    void SetData(const std::pair<std::string, int32_t>& item);
    static void ProcessItemCard(OwnShowItemView* widget, const std::pair<std::string, int32_t>& item);
    const std::string& ItemId() const { return _itemId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The normal floating window with the item's name and description, at the widget.
    void ShowDetail(int32_t alignment, float dx, float dy);

    std::string _itemId;
};

class GetItemInfo : public engine::Component {
public:
    static constexpr const char* TypeName = "GetItemInfo";

    std::string ItemId;
    engine::Ref<::FloatTarget> ItemFloatTarget;
    engine::Ref<engine::Image> ItemImage;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowDetail(int32_t alignment, float dx, float dy);
};
