#pragma once
// An enchant (table "EquipmentBuff"): the attribute it raises, its value formula over the roll, and the power
// bands by roll.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/StringHash.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsEquipmentBuff : public GdsAbstractBase {
public:
    GdsEquipmentBuff() = default;
    // Also records its own type text and id in GdsEquipmentBuffType.
    explicit GdsEquipmentBuff(const GdsJsonRow& row);

    std::string Description;                         // 3
    std::string RelatedSkillEffects;                 // 4: skill gained by a unit wearing it; empty when none
    std::string VariableFormula;                     // 5: over "percentage"
    std::shared_ptr<UnifiedAttr> EquipmentBuffAttr;  // 6
    bool IsPercentage = false;                       // 7: shown as a percentage
    std::vector<std::vector<int32_t>> PowerRanges;   // 8: [low, high, power] bands of roll x 100

    // The power of the first band with low <= roll x 100 < high; 0 when none matches.
    int32_t PowerOfRoll(int32_t percentage) const;

    // Attribute text -> id of the enchant raising it: filled by the JSON rows, or on the table path by the
    // derivation table; a later entry of the same text replaces an earlier one.
    static StringMap<std::string> GdsEquipmentBuffType;
    static void ResetStaticFields();
};

template <>
struct RecordLayout<GdsEquipmentBuff> {
    using B = GdsEquipmentBuff;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &B::Description>, Field<4, &B::RelatedSkillEffects>, Field<5, &B::VariableFormula>,
                  Field<6, &B::EquipmentBuffAttr>, Field<7, &B::IsPercentage>, Field<8, &B::PowerRanges>>;
};
