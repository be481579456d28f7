/*
 * Opens the equipment float for one fixed design when its button is tapped. The click listener
 * lives from OnEnable to OnDisable, tied together by _clickToken.
 */
#include "features/equipment/widgets/EquipmentFloatTarget.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"

using PlinthUtils::Utility;

void EquipmentFloatTarget::ButtonClick() {
    // Checked before the preview piece is built, so an unknown id is logged and goes no further.
    if (!OptionalRecord(GdsManager::IdEquipmentDictionary, EquipmentId)) {
        engine::Log::Error("EquipmentFloatTarget: no equipment design " + EquipmentId + "; nothing is shown");
        return;
    }
    auto param = std::make_shared<HeroEquipmentFloatViewIps>();
    param->ShowType = EquipmentFloatShowType::AttributeMax;
    // The preview is a new piece made from the design id alone, not one the player owns.
    param->EquipmentInfos = {std::make_shared<EquipmentData>(EquipmentId)};
    // Without a UI manager the tap does nothing and logs nothing.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("HeroEquipmentFloatView", std::shared_ptr<UiViewParam>(std::move(param)));
}

void EquipmentFloatTarget::OnEnable() {
    if (ClickButton.Get()) _clickToken = Utility::AddButtonClickListener(ClickButton, [this] { ButtonClick(); });
}

void EquipmentFloatTarget::OnDisable() {
    if (ClickButton.Get()) Utility::RemoveButtonClickListener(ClickButton, _clickToken);
    _clickToken = 0;
}
