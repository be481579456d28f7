/*
 * Builds equipment buffs from JSON rows and turns a roll into a power. Each row built also enters
 * its id in a class-wide map by buff type, which lasts until ResetStaticFields clears it.
 */
#include "gamedata/equipment/GdsEquipmentBuff.h"

#include "base/Wrapping.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/units/UnitRecordHelpers.h"

StringMap<std::string> GdsEquipmentBuff::GdsEquipmentBuffType;

GdsEquipmentBuff::GdsEquipmentBuff(const GdsJsonRow& row) : GdsAbstractBase(row) {
    Description = GetText(row, "description");
    RelatedSkillEffects = GetText(row, "related_skill_effects");
    VariableFormula = GetText(row, "variable_formula");
    std::string type = GetText(row, "equipment_buff_type");
    EquipmentBuffAttr = UnifiedAttr::Create(type);
    IsPercentage = json_rows::RequiredFlag(row, "is_percentage");
    for (const auto& band : GetListFromData<GdsJsonRow>(Require(row, "power")))
        PowerRanges.push_back({Require(band, "percent_low").get<int32_t>(),
                               Require(band, "percent_high").get<int32_t>(), Require(band, "power").get<int32_t>()});
    // When two rows share a type, the one built later replaces the earlier.
    GdsEquipmentBuffType.insert_or_assign(type, Id);
}

int32_t GdsEquipmentBuff::PowerOfRoll(int32_t percentage) const {
    // Bands are in hundredths of a percent, low end included and high end not: a roll of 50
    // becomes 5000, which fits 5000 to 6000 but not 4000 to 5000.
    int32_t scaled = base::WrapMul(percentage, 100);
    for (const auto& band : PowerRanges) {
        // A band stored with fewer than three numbers cannot match.
        if (band.size() < 3) continue;
        if (band[0] <= scaled && scaled < band[1]) return band[2];
    }
    return 0;
}

void GdsEquipmentBuff::ResetStaticFields() { GdsEquipmentBuffType.clear(); }
