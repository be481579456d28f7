/*
 * Sets the part filter back on each data update and turns a part into its filter value.
 */
#include "features/equipment/exchange/EquipmentExchangeSelectPopupModelView.h"

void EquipmentExchangeSelectPopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // The leading colons are needed because the member of the same name hides the enum inside this
    // class.
    EquipmentPartFilterEnum = ::EquipmentPartFilterEnum::All;
}

::EquipmentPartFilterEnum EquipmentExchangeSelectPopupModelView::GetEquipmentPartFilterEnum(EquipmentPartType part) {
    switch (part) {
        case EquipmentPartType::Weapon:
            return ::EquipmentPartFilterEnum::Weapon;
        case EquipmentPartType::Helmet:
            return ::EquipmentPartFilterEnum::Helmet;
        case EquipmentPartType::Armor:
            return ::EquipmentPartFilterEnum::Armor;
        case EquipmentPartType::Shoes:
            return ::EquipmentPartFilterEnum::Shoes;
        // Parts without a filter of their own end here.
        default:
            return ::EquipmentPartFilterEnum::None;
    }
}
