/*
 * Shows one enchant line and passes taps on it to the refining view or a tip window.
 * SetDataByEnchantingEntry keeps a copy of the entry, which the lock icon and the lock click read
 * later, so the line has to be filled before a tap carries a meaningful index. Tap handlers are
 * attached in OnEnable and detached in OnDisable.
 */
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"

#include "base/CompositeFormat.h"
#include "battle/model/units/Attacker.h"
#include "features/equipment/screens/EquipmentRefiningView.h"
#include "features/equipment/widgets/EquipmentValueText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/settings/BattleSetting.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

void EquipmentRefiningEntryItem::SetDataByEnchantingEntry(const RefiningEntryAttrData& entry) {
    _entry = entry;
    const engine::Color colour = entry.IsApply ? ApplyColor : NotApplyColor;
    // MaxText is left out and keeps its own colour.
    for (const engine::Ref<engine::Text>* text : {&NameText, &DescriptionText, &ValueText})
        if (engine::Text* t = text->Get()) t->color = colour;
    Utility::SetTextContent(NameText, I18N::GetString("hero_level_n", {entry.UnLockLevel}));
    engine::Button* lock = LockButton.Get();
    if (!entry.IsApply) {
        if (lock) lock->GetNode()->SetActive(false);
        Utility::SetTextContent(DescriptionText, "？？？");
        // Value and maximum are emptied so that a reused line does not show the previous entry's
        // numbers.
        Utility::SetTextContent(ValueText, "");
        Utility::SetTextContent(MaxText, "");
        return;
    }
    // The value is worked out from the kind and the rolled percentage; CurrentValue is not
    // consulted here, unlike in equipment_text::Entry.
    const int32_t value = GdsEquipmentSetting::GetEquipmentBuffValue(entry.EquipmentBuffId, entry.Percentage);
    const int32_t maximum = GdsEquipmentSetting::GetEquipmentBuffMaxValue(entry.EquipmentBuffId);
    Utility::SetTextContent(ValueText, equipment_text::Increase(entry.EquipmentBuffId, value));
    // Both numbers follow the kind's format: for a percentage kind, value 50 and maximum 1250 give
    // "+0.5%" and, after the label, "12.5%".
    Utility::SetTextContent(MaxText, base::Format("（{0}{1}）", {I18N::GetString("ui_refine_max"),
                                                                equipment_text::Value(entry.EquipmentBuffId, maximum)}));
    Utility::SetTextContent(DescriptionText, equipment_text::Description(entry.EquipmentBuffId));
    if (lock) {
        UpdateLockIcon();
        lock->GetNode()->SetActive(true);
        // Without IsShowLock the button stays visible with its icon but takes no tap.
        lock->interactable = entry.IsShowLock;
    }
    if (::FloatTarget* target = FloatTarget.Get()) target->GetNode()->SetActive(entry.EquipmentBuffId == ManaBoostBuffId);
}

void EquipmentRefiningEntryItem::UpdateLockIcon() {
    engine::Image* image = LockImage.Get();
    if (!image) return;
    // The callback holds its own copy of the reference and so does not need this item when the
    // sprite arrives.
    const engine::Ref<engine::Image> target = LockImage;
    GetSpriteUtil::GetSpriteAsync(
        GetSpriteUtil::GetEquipmentLockIconPath(_entry.IsLock),
        [target](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(target, sprite); }, image);
}

void EquipmentRefiningEntryItem::LockButtonClick() {
    UpdateLockIcon();
    // The argument is the wanted state: a locked line asks for false. The stored entry is not
    // changed here; it changes when the line is filled again.
    if (::EquipmentRefiningView* view = EquipmentRefiningView.Get())
        view->RefiningEntryLock(_entry.EntryIndex, !_entry.IsLock);
}

void EquipmentRefiningEntryItem::ShowManaBoostTip(FloatViewAlignmentType alignment, float disX, float disY) {
    engine::NodeRef node(FloatTarget.Get() ? FloatTarget->GetNode() : nullptr);
    // ManaSpeedMaximum is divided by 100.0 to keep the fraction, so 1250 would read "12.5%".
    const std::string desc = I18N::GetString(
        "desc_mana_boost", {base::Format("{0:F1}%", {Attacker::BattleSetting().ManaSpeedMaximum / 100.0})});
    // The window is handed over through a callback, so node reference, text and offsets are
    // captured by value; the node is looked up again when it runs.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [node, desc, alignment, disX, disY](FloatView* view) {
        if (view) view->NormalSetData(node.Get(), I18N::GetString("title_mana_boost"), desc, alignment, disX, disY);
    });
}

void EquipmentRefiningEntryItem::OnEnable() {
    // The token identifies this listener, so that OnDisable can remove it and repeated enabling
    // does not stack up clicks.
    if (LockButton.Get()) _lockToken = Utility::AddButtonClickListener(LockButton, [this] { LockButtonClick(); });
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowManaBoostTip(a, x, y); };
}

void EquipmentRefiningEntryItem::OnDisable() {
    if (LockButton.Get()) Utility::RemoveButtonClickListener(LockButton, _lockToken);
    _lockToken = 0;
    // The handler captures this item, so it is cleared while the item is disabled.
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
}
