/*
 * Fills an attribute row with a name, a value and the gain to the next level. SetData and
 * SetPowerData write the first two texts themselves and share ShowIncrease for the gain, so
 * attributes and power follow one rule for hiding it.
 */
#include "features/equipment/widgets/EquipmentAttrItem.h"

#include "base/CompositeFormat.h"
#include "features/equipment/widgets/EquipmentValueText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Node.h"

using PlinthUtils::Utility;

void EquipmentAttrItem::SetData(const EquipmentBaseAttrInfo& info) {
    Utility::SetTextContent(NameText, equipment_text::Description(info.EquipmentBuffId));
    Utility::SetTextContent(ValueText, equipment_text::Value(info.EquipmentBuffId, info.CurrentValue));
    ShowIncrease(info.CurrentValue, info.NextValue, info.EquipmentBuffId);
}

void EquipmentAttrItem::SetPowerData(int32_t power, int32_t nextPower) {
    Utility::SetTextContent(NameText, I18N::GetString("ui_power"));
    Utility::SetTextContent(ValueText, base::Format("{0}", {power}));
    // The power is always a whole number: no enchant kind names it.
    ShowIncrease(power, nextPower, {});
}

void EquipmentAttrItem::ShowIncrease(int32_t current, int32_t next, const std::string& buffId) {
    engine::Text* change = ChangeValueText.Get();
    if (!change) return;
    const int32_t increase = next - current;
    // A next value of 0 means no further level, so it is tested apart from the difference: 120 and
    // 0 would otherwise show -120. With 120 and 135 the gain is 15.
    const bool shown = next != 0 && increase != 0;
    change->GetNode()->SetActive(shown);
    if (shown) change->text = equipment_text::Increase(buffId, increase);
}
