/*
 * Turns enchant kinds and their stored numbers into display strings. Value, Increase and Entry all
 * end in EntryValue, so the choice between percentage and whole number is made in one place, from
 * the buff record.
 */
#include "features/equipment/widgets/EquipmentValueText.h"

#include "base/CompositeFormat.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "foundation/I18N.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"

namespace equipment_text {

namespace {

// Null for an empty id as well as for an unknown one, so callers check the result before reading
// it.
const GdsEquipmentBuff* Buff(std::string_view buffId) {
    return buffId.empty() ? nullptr : OptionalRecord(GdsManager::IdEquipmentBuffDictionary, buffId);
}

}  // namespace

bool IsPercentage(std::string_view buffId) {
    const GdsEquipmentBuff* buff = Buff(buffId);
    return buff && buff->IsPercentage;
}

std::string EntryValue(std::string_view buffId, std::string_view sign, int32_t value) {
    // Dividing by 100.0 instead of 100 keeps the fraction, and one decimal is shown: 1250 gives
    // "12.5%", 1234 gives "12.3%".
    return IsPercentage(buffId) ? base::Format("{0}{1:F1}%", {sign, value / 100.0})
                                : base::Format("{0}{1}", {sign, value});
}

std::string Value(std::string_view buffId, int32_t value) { return EntryValue(buffId, "", value); }

std::string Increase(std::string_view buffId, int32_t increase) { return EntryValue(buffId, "+", increase); }

std::string Description(std::string_view buffId) {
    const GdsEquipmentBuff* buff = Buff(buffId);
    return buff ? I18N::GetString(buff->Description) : std::string();
}

std::string Description(std::string_view buffId, int32_t value) {
    const GdsEquipmentBuff* buff = Buff(buffId);
    // The value goes into the text as stored, without the division that EntryValue applies to
    // percentage kinds.
    return buff ? I18N::GetString(buff->Description, {value}) : std::string();
}

EntryTexts Entry(const RefiningEntryAttrData& entry, std::string_view sign) {
    if (!entry.IsApply) return {"？？？", ""};
    // Zero counts as not given, so it is worked out from the roll; description and value text then
    // share the same number.
    const int32_t value = entry.CurrentValue != 0
                              ? entry.CurrentValue
                              : GdsEquipmentSetting::GetEquipmentBuffValue(entry.EquipmentBuffId, entry.Percentage);
    return {Description(entry.EquipmentBuffId, value), EntryValue(entry.EquipmentBuffId, sign, value)};
}

}  // namespace equipment_text
