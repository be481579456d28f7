/*
 * Shows an enchant line and opens the material selection for it. ProgressItem writes the texts
 * first, which hides the button, and then calls SetButton, which shows it again for a line that is
 * not open; the reverse order would leave it hidden. SetButton also stores the step, levels and
 * evolution state that UnlockEnchantingButton reads when the button is clicked.
 */
#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"

#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "features/equipment/widgets/EquipmentValueText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

EquipmentStarFilterEnum StarFilterOf(int32_t star) {
    if (star == 5) return EquipmentStarFilterEnum::Five;
    if (star == 4) return EquipmentStarFilterEnum::Four;
    // Every other star ends up here, including the 0 passed for a step without a cost.
    return EquipmentStarFilterEnum::Three;
}

}  // namespace

void EquipmentEnchantingEntryItem::SetDataByEnchantingEntry(const RefiningEntryAttrData& entry) {
    if (engine::Button* button = EnchantingButton.Get()) button->GetNode()->SetActive(false);
    const equipment_text::EntryTexts texts = equipment_text::Entry(entry, "+");
    Utility::SetTextContent(DescriptionText, texts.Description);
    Utility::SetTextContent(ValueText, texts.Value);
}

void EquipmentEnchantingEntryItem::SetButton(int32_t currentLevel, int32_t unlockLevel, bool isOpen,
                                             const std::string& id, std::shared_ptr<::BreakThrough> breakThrough,
                                             int32_t currentUnlock, bool evolveEnough) {
    _currentLevel = currentLevel;
    equipmentId = id;
    _breakThrough = std::move(breakThrough);
    _currentUnlock = currentUnlock;
    _evolveEnough = evolveEnough;
    engine::Button* button = EnchantingButton.Get();
    // The fields above are set before this return, so a reused row never keeps the step of its
    // previous line.
    if (!button || isOpen) return;
    button->GetNode()->SetActive(true);
    // Level 15 with unlock level 20 gives a visible but disabled button that names level 20. The
    // same text appears when the level is reached but the evolution is not.
    const bool ready = currentLevel >= unlockLevel && evolveEnough;
    button->interactable = ready;
    Utility::SetTextContent(EnchantingButtonText, ready ? I18N::GetString("ui_enchant")
                                                        : I18N::GetString("ui_enchant_unlocked", {unlockLevel}));
}

void EquipmentEnchantingEntryItem::UnlockEnchantingButton() {
    if (!_breakThrough || _currentLevel < _breakThrough->LevelCondition || !_evolveEnough) return;
    // Steps open in order. At piece level 30 with the next unlock at 20, the step for level 30
    // passes the level test, but 30 differs from 20, so only the notice appears.
    if (_breakThrough->LevelCondition != _currentUnlock) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_need_enchant_last_one"), false);
        return;
    }
    auto param = std::make_shared<EquipmentEnchantingParam>();
    param->SelectedEquipmentId = equipmentId;
    const auto& cost = _breakThrough->EquipmentEffectCost;
    // A step without a cost asks for 0 pieces.
    param->NeedNum = cost ? cost->EquipmentNum : 0;
    param->StarFilterEnum = StarFilterOf(cost ? cost->EquipmentStar : 0);
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("EquipmentEnchantingEntryItem: no UI manager; the material selection is not opened");
        return;
    }
    manager->ShowUi(EquipmentEnchantingSelectPopupView::Name, std::shared_ptr<UiViewParam>(std::move(param)));
}

void EquipmentEnchantingEntryItem::ProgressItem(EquipmentEnchantingEntryItem* item, const EnchantingEntryLine& line) {
    if (!item) return;
    item->SetDataByEnchantingEntry(line.Entry);
    // A line without a step gets unlock level 0, and a click on it does nothing because
    // _breakThrough is null.
    item->SetButton(line.CurrentLevel, line.BreakThrough ? line.BreakThrough->LevelCondition : 0, line.Entry.IsApply,
                    line.EquipmentId, line.BreakThrough, line.CurrentUnlock, line.EvolveEnough);
}

void EquipmentEnchantingEntryItem::OnEnable() {
    Utility::AddButtonClickListener(EnchantingButton, [this] { UnlockEnchantingButton(); });
}

void EquipmentEnchantingEntryItem::OnDisable() {
    // Removes every listener on the button, so enabling the row again does not stack a second
    // click handler.
    if (engine::Button* button = EnchantingButton.Get()) button->onClick.RemoveAllListeners();
}
