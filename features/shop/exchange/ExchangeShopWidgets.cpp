/*
 * Shows an item's icon and opens its details in a floating window when tapped. Both widgets look
 * the item up by id in the shared item dictionary and hand the icon path to one common loader,
 * which sets the sprite from a callback. A tap reaches them through their float target: enabling
 * installs a handler that captures the widget, and disabling removes it. One widget gets its id
 * from a caller together with the amount held, while the other has it as a registered field that
 * must be filled before it is enabled.
 */
#include "features/shop/exchange/ExchangeShopWidgets.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

namespace exchange_widgets {

void LoadItemIcon(const engine::Ref<engine::Image>& image, const GdsItem& item) {
    // An item without an icon path leaves the image as it was, so a reused widget keeps its
    // earlier sprite.
    if (!image.Get() || item.IconPath.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        item.IconPath,
        [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        image.Get());
}

}  // namespace exchange_widgets

void OwnShowItemView::SetData(const std::pair<std::string, int32_t>& item) {
    _itemId = item.first;
    Utility::SetTextContent(UseItemOwnNum, item.second);
    // The amount is written before this lookup, so an id missing from the item data still shows
    // its number, only without a new icon.
    if (const GdsItem* record = OptionalRecord(GdsManager::IdItemDictionary, _itemId))
        exchange_widgets::LoadItemIcon(UseItemImage, *record);
}

void OwnShowItemView::ProcessItemCard(OwnShowItemView* widget, const std::pair<std::string, int32_t>& item) {
    if (widget) widget->SetData(item);
}

void OwnShowItemView::OnEnable() {
    // The leading :: is needed because the member of the same name hides the type inside this
    // class.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) {
            ShowDetail(static_cast<int32_t>(a), x, y);
        };
}

void OwnShowItemView::OnDisable() {
    // The handler holds a raw this, so it must not stay on the target once the widget is disabled.
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void OwnShowItemView::ShowDetail(int32_t alignment, float dx, float dy) {
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, _itemId);
    if (!item) return;
    // The window callback gets the node and the translated texts by value, so it reads nothing
    // from the widget when it runs.
    const engine::NodeRef at(GetNode());
    ViewHelper::ShowNormalFloatWindow(
        FloatViewType::Normal, [at, name = I18N::GetString(item->DisplayName),
                                desc = I18N::GetString(item->Description), alignment, dx, dy](FloatView* view) {
            view->NormalSetData(at.Get(), name, desc, static_cast<FloatViewAlignmentType>(alignment), dx, dy);
        });
}

void OwnShowItemView::RegisterType() {
    using engine::AddField;
    using V = OwnShowItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName);
    AddField(type, "UseItemImage", &V::UseItemImage);
    AddField(type, "UseItemOwnNum", &V::UseItemOwnNum);
    AddField(type, "FloatTarget", &V::FloatTarget);
}

void GetItemInfo::OnEnable() {
    if (::FloatTarget* target = ItemFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) {
            ShowDetail(static_cast<int32_t>(a), x, y);
        };
    // The icon is requested again on each enable; an empty id skips the lookup.
    if (const GdsItem* item = ItemId.empty() ? nullptr : OptionalRecord(GdsManager::IdItemDictionary, ItemId))
        exchange_widgets::LoadItemIcon(ItemImage, *item);
}

void GetItemInfo::OnDisable() {
    if (::FloatTarget* target = ItemFloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void GetItemInfo::ShowDetail(int32_t alignment, float dx, float dy) {
    if (ItemId.empty()) return;
    const engine::NodeRef at(GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [at, id = ItemId, alignment, dx, dy](FloatView* view) {
        view->ItemSetData(at.Get(), id, true, static_cast<FloatViewAlignmentType>(alignment), dx, dy);
    });
}

void GetItemInfo::RegisterType() {
    using engine::AddField;
    using V = GetItemInfo;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName);
    AddField(type, "ItemId", &V::ItemId);
    AddField(type, "ItemFloatTarget", &V::ItemFloatTarget);
    AddField(type, "ItemImage", &V::ItemImage);
}
