/*
 * Fills pooled icon cells from a reward's items and answers a tap on a cell with a float tip. The
 * list hands each item to a cell, which stores the tip kind and its key at once, while the sprite
 * is requested and comes in through a callback. The cell sets a handler on its tap source while
 * enabled, and the tip is built from the stored kind and key, not from the reward itself.
 */
#include "ui/widgets/UiYieldWithSimpleIcon.h"

#include <functional>

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

namespace {

// Puts an arriving sprite into the image, unless the image went first.
GetSpriteUtil::SpriteAction IntoImage(const engine::Ref<engine::Image>& icon) {
    // Captures a reference, not a raw pointer, because the sprite can arrive after the image is
    // destroyed; Get then gives null and the sprite is dropped.
    return [icon](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* image = icon.Get()) image->sprite = sprite;
    };
}

}  // namespace

void UiYieldItemWithSimpleIcon::SetData(const std::shared_ptr<YieldItem>& yieldItem) {
    _yieldItem = yieldItem;
    auto attr = std::dynamic_pointer_cast<YieldItemUnifiedAttr>(yieldItem);
    if (!attr || attr->Type != YieldItemType::UnifiedAttr || !attr->UnifiedAttr) return;
    _yieldItemUnifiedAttr = attr;
    const UnifiedAttr& address = *attr->UnifiedAttr;
    if (address.Type == UnifiedAttrKey::Player) {
        _floatViewType = ::FloatViewType::Resource;
        _resourceEnum = YieldItem::GetResourceTypeByUnifiedAttrName(address.AttrName.value_or(""));
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(_resourceEnum, IntoImage(Icon), Icon.Get());
    } else if (address.Type == UnifiedAttrKey::Item) {
        const auto* itemAddress = dynamic_cast<const UnifiedAttrItem*>(&address);
        // A failed cast skips the lookup, and an id without a row returns before the tip kind
        // changes, so kind and id are set together.
        const GdsItem* record = itemAddress ? OptionalRecord(GdsManager::IdItemDictionary, itemAddress->Id) : nullptr;
        if (!record) return;
        _floatViewType = ::FloatViewType::Item;
        _itemId = itemAddress->Id;
        GetSpriteUtil::GetSpriteAsync(record->IconPath, IntoImage(Icon), Icon.Get());
    }
}

void UiYieldItemWithSimpleIcon::OnEnable() {
    // Assigning replaces the earlier handler, so enabling the cell again does not stack reactions
    // to one tap.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [self = engine::Ref<UiYieldItemWithSimpleIcon>(this)](FloatViewAlignmentType alignment,
                                                                                       float disX, float disY) {
            if (UiYieldItemWithSimpleIcon* cell = self.Get()) cell->ShowFloatTip(alignment, disX, disY);
        };
}

void UiYieldItemWithSimpleIcon::OnDisable() {
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
}

void UiYieldItemWithSimpleIcon::ShowFloatTip(FloatViewAlignmentType alignmentType, float disX, float disY) {
    // Copied to locals because the lambda may run after the cell has been refilled; the tip then
    // shows what was tapped.
    const ::FloatViewType type = _floatViewType;
    const std::string itemId = _itemId;
    const PlayerResourceEnum resource = _resourceEnum;
    const engine::NodeRef placeBeside = FloatRectTransform;
    ViewHelper::ShowNormalFloatWindow(type, [=](FloatView* view) {
        if (!view) return;
        engine::Node* target = placeBeside.Get();
        switch (type) {
            case ::FloatViewType::Item:
                view->ItemSetData(target, itemId, false, alignmentType, disX, disY);
                break;
            case ::FloatViewType::Resource:
                view->ResourceSetData(target, resource, alignmentType, disX, disY);
                break;
            default:
                // Reached by a cell that has shown no attribute reward yet, whose tip kind is
                // still the initial Normal.
                view->NormalSetData(target, "Unknown", "Unknown", alignmentType, disX, disY);
                break;
        }
    });
}

void UiYieldWithSimpleIcon::SetData(const std::shared_ptr<Yield>& yield) {
    _yield = yield;
    if (!yield) return;
    // Done before the template check, so the old cells go back even when there is no template to
    // fill new ones from.
    ViewHelper::DespawnAll(&_uiYieldItemTemplateList);
    UiYieldItemWithSimpleIcon* prototype = UiYieldItem.Get();
    engine::Node* parent = Content.Get();
    if (!prototype) return;
    PlinthUtils::Utility::RefreshItemList<UiYieldItemWithSimpleIcon, std::shared_ptr<YieldItem>>(
        _uiYieldItemTemplateList, &yield->Items, prototype,
        [](UiYieldItemWithSimpleIcon* cell, const std::shared_ptr<YieldItem>& item) { cell->SetData(item); }, parent,
        [prototype, parent] { return ViewHelper::InstantiateTemplate(*prototype, parent); });
}
