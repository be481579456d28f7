/*
 * Shows one refining row for each newly opened enchant line and passes the piece's id on when the
 * player continues to refining. SetData keeps the record, and ButtonClick later reads the id from
 * it; the enable and disable hooks add and remove the button listener as a pair.
 */
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"

#include "features/equipment/screens/EquipmentRefiningView.h"
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"
#include "foundation/PlinthUtils.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

void EnchantAttrUnlockedPopupView::SetData(const std::any& param) {
    std::shared_ptr<EnchantAttrUnlockedIps> record = UiViewParam::ParamAs<EnchantAttrUnlockedIps>(param);
    if (!record) return;
    _viewIps = std::move(record);
    if (!EquipmentRefiningEntryItem.Get()) return;
    // The record was moved from above, so the rows must be read through _viewIps.
    Utility::RefreshItemList<::EquipmentRefiningEntryItem, RefiningEntryAttrData>(
        _items, &_viewIps->RefiningEntryAttrInfos, EquipmentRefiningEntryItem.Get(),
        &::EquipmentRefiningEntryItem::ProgressItem, Content.Get());
}

void EnchantAttrUnlockedPopupView::ButtonClick() {
    if (UiManager* manager = UiManager::Instance(); manager && _viewIps)
        manager->ShowUi(EquipmentRefiningView::Name, _viewIps->EquipmentId);
    // Closes even without a record or manager; only the navigation is skipped.
    CloseMethod();
}

void EnchantAttrUnlockedPopupView::AfterBaseOnEnable() {
    if (ToRefiningButton.Get())
        _buttonToken = Utility::AddButtonClickListener(ToRefiningButton, [this] { ButtonClick(); });
}

void EnchantAttrUnlockedPopupView::AfterBaseOnDisable() {
    if (ToRefiningButton.Get()) Utility::RemoveButtonClickListener(ToRefiningButton, _buttonToken);
    _buttonToken = 0;
}
