/*
 * Paints one equipment card and turns its clicks into selection changes. Binding stores the pick
 * flag first and then hands the id to the model view, from which the redraw takes the rest. A
 * click flips the flag and passes it on, either to the owning screen or through a static event.
 * Changes made elsewhere come back by id and only assign the flag, so they never start another
 * round.
 */
#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"

#include <algorithm>

#include "features/equipment/decompose/EquipmentDecomposeListView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "ui/cards/CardSprites.h"

using PlinthUtils::Utility;

void EquipmentDecomposeItemCard::Bind(const std::string& equipmentId) {
    // A new binding needs a new icon handle.
    ClearPreloadResources();
    ModelView().SetId(equipmentId);
}

void EquipmentDecomposeItemCard::SetData(const std::string& equipmentId) {
    // The flag is set before Bind so that a redraw caused by the new id already paints the right
    // tick.
    _isSelect = false;
    Bind(equipmentId);
}

void EquipmentDecomposeItemCard::SetDataQuick(const std::string& equipmentId,
                                              const std::vector<std::string>& pickedIds) {
    _isSelect = std::ranges::find(pickedIds, equipmentId) != pickedIds.end();
    Bind(equipmentId);
}

void EquipmentDecomposeItemCard::SetSelect(bool selected) {
    _isSelect = selected;
    Utility::SetActive(SelectPanel, selected);
}

void EquipmentDecomposeItemCard::SetSelect(const std::string& equipmentId, bool selected) {
    // The event reaches every enabled card, so each compares the id with the piece it is bound to
    // at that moment.
    if (equipmentId == Id()) SetSelect(selected);
}

void EquipmentDecomposeItemCard::OnEnable() {
    ViewBaseComponent::OnEnable();
    _clickToken = Utility::AddButtonClickListener(ClickButton, [this] { OnButtonClick(); });
    // The event is static and outlives the card, while the handler captures this; OnDisable has to
    // end the subscription.
    _quickCardSubscription = EquipmentDecomposeListView::QuickCardChange.Subscribe(
        [this](const std::string& id, bool selected) { SetSelect(id, selected); });
}

void EquipmentDecomposeItemCard::OnDisable() {
    ViewBaseComponent::OnDisable();
    Utility::RemoveButtonClickListener(ClickButton, _clickToken);
    _clickToken = 0;
    _quickCardSubscription.Reset();
    Utility::SetActive(SelectPanel, false);
}

void EquipmentDecomposeItemCard::PreparePreLoadResources() {
    const ::GdsEquipment* design = ModelView().GdsEquipment;
    if (!design) return;
    ViewBaseComponent::PreparePreLoadResources();
    // Owned by the card: released when the card goes.
    AddPreloadSprite(design->IconPath);
    // back() is the unit of the sprite just added, so nothing may be preloaded between these two
    // lines.
    _iconSpriteResourceUnit = PreloadSpriteUnits.back();
}

void EquipmentDecomposeItemCard::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    _iconSpriteResourceUnit.reset();
}

void EquipmentDecomposeItemCard::Refresh() {
    EquipmentModelView& model = ModelView();
    const ::GdsEquipment* design = model.GdsEquipment;
    if (!design) return;
    Utility::SetTextContent(DisplayNameText, design->GetDisplayName());
    Utility::ShowNodeCount(&Stars, design->Star);
    card_sprites::Put(IconImage, _iconSpriteResourceUnit);

    const bool worn = model.IsBeUsed();
    Utility::SetInteractable(ClickButton, !worn);
    Utility::SetActive(UsedHeroPanel, worn);
    Utility::SetActive(MaskPanel, worn);
    if (worn) Utility::SetTextContent(UsedHeroText, I18N::GetString(model.BeUsedByHeroName()));
    // The lock is tested after the wearer and only adds restrictions: for a free but locked piece
    // the button is enabled above and disabled here, the mask is hidden and then shown, and the
    // hero panel stays hidden.
    if (model.IsLock()) {
        Utility::SetInteractable(ClickButton, false);
        Utility::SetActive(MaskPanel, true);
    }

    Utility::SetTextContent(PowerText, model.Power());
    Utility::SetTextContent(LevelText, model.Level());
    Utility::SetActive(SelectPanel, _isSelect);

    const GdsEquipmentSuit* suit = design->GetSuitId().empty()
                                       ? nullptr
                                       : OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId());
    Utility::SetActive(SuitPanel, !design->GetSuitId().empty());
    if (suit) Utility::SetTextContent(SuitNameText, I18N::GetString(suit->DisplayName));
}

void EquipmentDecomposeItemCard::OnButtonClick() {
    _isSelect = !_isSelect;
    // Id() returns a reference into the model view; the copy stays valid whatever the handlers do
    // to this card.
    const std::string id = Id();
    if (::EquipmentDecomposeListView* screen = EquipmentDecomposeListView.Get())
        screen->SelectDecomposeItem(id, _isSelect);
    else if (!ChangeSelectHero.Empty())
        ChangeSelectHero.Invoke(id, _isSelect);
    // Painted from the flag after the handlers ran, so a value they assigned through SetSelect is
    // the one shown.
    Utility::SetActive(SelectPanel, _isSelect);
}
