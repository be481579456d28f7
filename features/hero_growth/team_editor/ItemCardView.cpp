/*
 * Backs the battle item cards and the table rows made of them. A row hands each entry to a card,
 * the card stores count and id in its model, and the forced change of the id leads to the display
 * being filled from the item record. Taps travel the other way, from the button listener through
 * OnClick to the shared static event. The listener exists only between OnEnable and OnDisable,
 * tracked by a token.
 */
#include "features/hero_growth/team_editor/ItemCardView.h"

#include <utility>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"

using PlinthUtils::Utility;

ItemNumberGroup& ItemCardModelView::Group() {
    // An existing group is returned as it is, so the count and the id can be written in either
    // order without one wiping the other.
    if (!ItemGroup) ItemGroup.emplace();
    return *ItemGroup;
}

void ItemCardModelView::SetCount(int32_t count) {
    HoldNumber = count;
    Group().ItemNumber = count;
}

void ItemCardModelView::UpdateInternalData() {
    // Mirrored before the early return, so a card without an id leaves an empty ItemId in the
    // group, not the previous item's.
    Group().ItemId = Id.value_or("");
    if (!Id || Id->empty()) return;
    PositionIndexInUserData = -1;
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, *Id);
    if (!item) return;
    ItemName = I18N::GetString(item->DisplayName);
    ItemImage = item->IconPath;
    Stars = item->Star;
    ItemDetail = I18N::GetString(item->Description);
}

void ItemCardModelView::Deactivate() {
    // Cleared directly, not through SetId, so hiding a card announces no change. DataReady is
    // false from here until the next SetId.
    Id.reset();
    ModelViewBase::Deactivate();
}

void ItemCardView::SetData(const std::string& id, int32_t holdCount, ItemCardType type) {
    if (engine::Button* button = Button.Get()) button->GetNode()->SetName("BattleItemCard" + id);
    _cardType = type;
    // The count must be in the model before the id: SetId announces the change, and a refresh it
    // sets off reads HoldNumber.
    ModelView().SetCount(holdCount);
    ModelView().SetId(id);
}

void ItemCardView::Refresh() {
    ItemCardModelView& model = ModelView();
    Utility::ShowNodeCount(&Stars, model.Stars);
    // The callback keeps its own copy of the image reference, so it needs nothing from the card
    // when the sprite arrives.
    if (ItemImage && model.Id)
        GetSpriteUtil::GetItemSpriteAsync(
            *model.Id,
            [image = ItemImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            this);
    Utility::SetTextContent(ItemName, model.ItemName);
    Utility::SetTextContent(ItemDetail, model.ItemDetail);
    Utility::SetTextContent(HoldNumber, base::Format("x {0}", model.HoldNumber));
}

void ItemCardView::OnClick() {
    StartupHooks::PlayNormalButtonClick();
    // A negative count mutes the event but not the click sound; a count of 0 still raises it.
    if (ModelView().HoldNumber < 0) return;
    ClickEvent.Invoke(this);
}

void ItemCardView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // Token 0 means no listener, so a repeated enable does not add a second one and a tap is
    // announced once.
    if (_clickToken == 0) _clickToken = Utility::AddButtonClickListener(Button, [this] { OnClick(); });
}

void ItemCardView::OnDisable() {
    Utility::RemoveButtonClickListener(Button, _clickToken);
    _clickToken = 0;
    ViewBaseComponent::OnDisable();
}

void ItemCardRow::SetData(const std::vector<std::optional<ItemNumberGroup>>& itemNumberGroups,
                          ItemCardType itemCardType) {
    // Kept as a copy, so Groups() stays valid after the caller's list is gone.
    _groups = itemNumberGroups;
    for (size_t i = 0; i < ItemCardViews.size(); ++i) {
        ItemCardView* card = Card(i);
        if (!card) continue;
        // With three cards and the entries {A, none}, card 0 shows A, card 1 is hidden for its
        // empty entry and card 2 for lying beyond the list.
        if (i < _groups.size() && _groups[i]) {
            // Shown first: a card fills its display once it is active.
            card->GetNode()->SetActive(true);
            card->SetData(_groups[i]->ItemId, _groups[i]->ItemNumber, itemCardType);
        } else {
            card->GetNode()->SetActive(false);
        }
    }
}

ItemCardView* ItemCardRow::Card(size_t index) const {
    // Null also comes back for an unset reference or a node that carries no ItemCardView, which is
    // why SetData skips such places.
    engine::Node* node = index < ItemCardViews.size() ? ItemCardViews[index].Get() : nullptr;
    return node ? node->GetComponent<ItemCardView>() : nullptr;
}

engine::Node* ItemCardRow::GetNodeByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= ItemCardViews.size()) return nullptr;
    return ItemCardViews[static_cast<size_t>(index)].Get();
}

void ItemCardView::RegisterType() {
    using engine::AddField;
    using T = ItemCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ItemCardView")) return;
    auto& card = registry.Register<T>("ItemCardView", engine::PhaseEndOfFrame);
    AddField(card, "ItemName", &T::ItemName);
    AddField(card, "ItemImage", &T::ItemImage);
    AddField(card, "Stars", &T::Stars);
    AddField(card, "ItemDetail", &T::ItemDetail);
    AddField(card, "HoldNumber", &T::HoldNumber);
    AddField(card, "Button", &T::Button);
}

void ItemCardRow::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ItemCardRow")) return;
    auto& row = registry.Register<ItemCardRow>("ItemCardRow", engine::PhaseNone);
    engine::AddField(row, "ItemCardViews", &ItemCardRow::ItemCardViews);
}
