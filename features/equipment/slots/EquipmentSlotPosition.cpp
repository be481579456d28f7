/*
 * Shows one of three panels for a slot and later picks what a tap does from the same stored state.
 * SetData keeps its arguments in members before it touches a widget, and ButtonClick decides from
 * those members, testing lock, piece and owner in the same order. The tap arrives through a
 * listener added in OnEnable and removed in OnDisable, so SlotButton has to be wired before the
 * component is enabled.
 */
#include "features/equipment/slots/EquipmentSlotPosition.h"

#include <cstdint>

#include "features/equipment/widgets/EquipmentInfoItem.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EquipmentParams.h"

namespace {

// The level named by the unlock cost of the equipment feature: the lower bound of its first item's range (-1 for
// an item without one), 0 when the setting names no cost.
int64_t UnlockBound() {
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    // Without a setting the conditional yields an empty pointer, and binding it to the const
    // reference keeps that temporary alive until the function returns.
    const std::shared_ptr<Cost>& cost = setting ? setting->UnlockEquipmentSystem : nullptr;
    if (!cost || cost->Items.empty() || !cost->Items.front()) return 0;
    return cost->Items.front()->Lower();
}

void Show(const engine::NodeRef& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

}  // namespace

void EquipmentSlotPosition::SetData(EquipmentPartType equipmentPartType, std::shared_ptr<EquipmentData> equipmentData,
                                    const std::string& heroId, bool isMyself, bool isLock) {
    _equipmentPartType = equipmentPartType;
    _equipmentData = std::move(equipmentData);
    _heroId = heroId;
    _isMyself = isMyself;
    _isLock = isLock;

    Show(LockPanel, isLock);
    // A locked slot may still be given a piece; testing isLock in both conditions keeps the other
    // two panels hidden then.
    Show(EquipmentPanel, !isLock && _equipmentData);
    Show(EmptyPanel, !isLock && !_equipmentData);
    engine::Button* button = SlotButton.Get();
    if (isLock) {
        // Still tappable: the tap tells the level that opens the feature.
        if (button) button->interactable = true;
        return;
    }
    if (_equipmentData) {
        if (::EquipmentInfoItem* item = EquipmentInfoItem.Get())
            item->SetData(_equipmentData->BaseId, _equipmentData->Level,
                          _equipmentData->Enchants && !_equipmentData->Enchants->empty());
        if (button) button->interactable = true;
        return;
    }
    if (engine::Image* icon = PartIconImage.Get()) {
        // The sprite is delivered through a callback, which holds its own copy of the image
        // reference and does not capture the slot.
        const engine::Ref<engine::Image> target = PartIconImage;
        GetSpriteUtil::GetSpriteAsync(
            GetSpriteUtil::GetEquipmentPartIconPath(equipmentPartType),
            [target](const engine::AssetRef& sprite, engine::Object*) {
                PlinthUtils::Utility::SetImageSprite(target, sprite);
            },
            icon);
    }
    if (button) button->interactable = isMyself;
}

void EquipmentSlotPosition::ButtonClick() {
    if (_isLock) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_equipment_not_unlocked", {UnlockBound()}),
                                                    false);
        return;
    }
    if (_equipmentData) {
        // An own piece is named by its id, while an observed one is passed on as the record
        // itself.
        if (_isMyself)
            ViewHelper::OpenEquipmentDetailPage(_equipmentData->Id, {}, nullptr, "HeroDetailPage");
        else
            ViewHelper::OpenEquipmentDetailPage({}, {}, _equipmentData);
        return;
    }
    // SetData already turns the button off in this case, but the method is public and can be
    // called without the button.
    if (!_isMyself) return;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("EquipmentWearPopupView", EquipmentPartWearInfo{_equipmentPartType, _heroId, {}});
}

void EquipmentSlotPosition::OnEnable() {
    if (engine::Button* button = SlotButton.Get()) _clickToken = button->onClick.AddListener([this] { ButtonClick(); });
}

void EquipmentSlotPosition::OnDisable() {
    if (engine::Button* button = SlotButton.Get()) button->onClick.RemoveListener(_clickToken);
    _clickToken = {};
}
