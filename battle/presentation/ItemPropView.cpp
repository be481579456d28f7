/*
 * Fills an item card from the item table and wires its press to a tip window. SetData drives
 * everything: the id picks the record, the record gives the star count, and the sprite request and
 * press handler finish later through callbacks. Those callbacks hold object references or copies,
 * not the card's members.
 */
#include "battle/presentation/ItemPropView.h"

#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

void ItemPropView::SetData(const std::string& itemId) {
    _itemId = itemId;
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    if (!item) {
        engine::Log::Error(GdsNotFoundMessage(itemId));
        Utility::ShowNodeCount(&Stars, 0);
        return;
    }
    // The sprite callback re-checks this reference, so an image destroyed before the sprite
    // arrives is skipped.
    const engine::Ref<engine::Image> image = ItemImage;
    GetSpriteUtil::GetItemSpriteAsync(
        itemId,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* target = image.Get()) target->sprite = sprite;
        },
        this);
    Utility::ShowNodeCount(&Stars, item->Star);
    FloatTarget* target = _floatTarget.Get();
    if (!target) return;
    const engine::NodeRef card(GetNode());
    // Assigning replaces the handler of an earlier SetData, so a reused card opens the tip for its
    // latest item. The id is captured by copy because the caller's string may be gone by then.
    target->ClickDownEvent = [card, itemId](FloatViewAlignmentType alignment, float disX, float disY) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
            if (view) view->ItemSetData(card.Get(), itemId, true, alignment, disX, disY);
        });
    };
}

void ItemPropView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<ItemPropView>("ItemPropView", engine::PhaseNone);
    engine::AddField(type, "ItemImage", &ItemPropView::ItemImage);
    engine::AddField(type, "Stars", &ItemPropView::Stars);
    engine::AddField(type, "_floatTarget", &ItemPropView::_floatTarget);
}
