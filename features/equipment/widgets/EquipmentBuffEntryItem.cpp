/*
 * Fills a line from an enchant entry or from a suit effect. Both fills recolour the labels through
 * ChangeColor first, then write texts built by equipment_text with the same Sign. The template
 * colours are kept per label, so a reused row can go back and forth between applied and not
 * applied.
 */
#include "features/equipment/widgets/EquipmentBuffEntryItem.h"

#include "features/equipment/widgets/EquipmentValueText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void EquipmentBuffEntryItem::SetDataByEnchantingEntry(const RefiningEntryAttrData& data) {
    ChangeColor(data.IsApply);
    if (engine::Text* name = NameText.Get()) {
        // Level 0 still shows the label; only a negative level such as -1 hides it.
        name->GetNode()->SetActive(data.UnLockLevel >= 0);
        if (data.UnLockLevel >= 0) name->text = I18N::GetString("hero_level_n", {data.UnLockLevel});
    }
    const equipment_text::EntryTexts texts = equipment_text::Entry(data, Sign());
    Utility::SetTextContent(DescriptionText, texts.Description);
    Utility::SetTextContent(ValueText, texts.Value);
}

void EquipmentBuffEntryItem::SetDataBySuit(const SuitEntryAttrData& data) {
    ChangeColor(data.IsApply);
    if (NameText.Get())
        Utility::SetTextContent(NameText, I18N::GetString("equipment_piece_n", {data.UnLockWearNumber}));
    const int32_t value = GdsEquipmentSetting::GetEquipmentBuffValue(data.EquipmentBuffId, 0);
    Utility::SetTextContent(DescriptionText, equipment_text::Description(data.EquipmentBuffId));
    if (SuitNameText.Get()) {
        const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, data.SuitId);
        // An unknown suit leaves empty brackets, so the name from an earlier fill does not remain.
        Utility::SetTextContent(SuitNameText,
                                "（" + (suit ? I18N::GetString(suit->DisplayName) : std::string()) + "）");
    }
    Utility::SetTextContent(ValueText, equipment_text::EntryValue(data.EquipmentBuffId, Sign(), value));
}

void EquipmentBuffEntryItem::ChangeColor(bool applies) {
    const engine::Ref<engine::Text>* texts[] = {&NameText, &DescriptionText, &ValueText};
    // The colours are read before the first recolouring; any later and NotApplyColor could be
    // stored as a template colour. This runs even with ApplyChangeColor off, so the colours are
    // there if it is switched on afterwards. A label missing at this point has no saved colour and
    // is left as it is when the entry applies.
    if (!_saveColor) {
        _saveColor = true;
        for (const auto* text : texts)
            if (const engine::Text* label = text->Get()) _colors[label] = label->color;
    }
    if (!ApplyChangeColor) return;
    for (const auto* text : texts) {
        engine::Text* label = text->Get();
        if (!label) continue;
        const auto saved = _colors.find(label);
        if (applies && saved != _colors.end())
            label->color = saved->second;
        else if (!applies)
            label->color = NotApplyColor;
    }
}
