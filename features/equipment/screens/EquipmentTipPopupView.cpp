#include "features/equipment/screens/EquipmentTipPopupView.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

void EquipmentTipPopupView::SetData(const std::any&) { ModelView().SetData(); }

void EquipmentTipPopupView::Refresh() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const size_t held = user->Equipments ? user->Equipments->size() : 0;
    Utility::SetTextContent(EquipmentNumberText,
                            std::to_string(held) + "/" + std::to_string(user->MaxEquipmentHolding()));
}

void EquipmentTipPopupView::ToDecomposeButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EquipmentDecomposeListView");
    CloseMethod();
}

void EquipmentTipPopupView::BeforeBaseOnEnable() {
    if (ToDecomposeButton.Get())
        _decomposeToken = Utility::AddButtonClickListener(ToDecomposeButton, [this] { ToDecomposeButtonClick(); });
}

void EquipmentTipPopupView::BeforeBaseOnDisable() {
    if (ToDecomposeButton.Get()) Utility::RemoveButtonClickListener(ToDecomposeButton, _decomposeToken);
    _decomposeToken = 0;
}
