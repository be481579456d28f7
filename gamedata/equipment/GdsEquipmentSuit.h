#pragma once
// An equipment suit (table "EquipmentSuit"): its pieces and the enchants a hero gains by wearing enough of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/store/GdsAbstractBase.h"

class PartsEffect {
public:
    std::vector<std::string> PartsEffectList;  // 0: GdsEquipmentBuff ids
};

template <>
struct RecordLayout<PartsEffect> {
    using Fields = FieldList<Field<0, &PartsEffect::PartsEffectList>>;
};

class GdsEquipmentSuit : public GdsAbstractBase {
public:
    GdsEquipmentSuit() = default;
    explicit GdsEquipmentSuit(const GdsJsonRow& row);

    std::string DisplayName;                                            // 3
    int32_t Star = 0;                                                   // 4
    std::vector<std::string> SuitPartEquipmentDict;                     // 5: ids of the suit's pieces, in order
    OrderedMap<int32_t, std::shared_ptr<PartsEffect>> PartsEffectDict;  // 6: pieces worn -> enchants gained
};

template <>
struct RecordLayout<GdsEquipmentSuit> {
    using S = GdsEquipmentSuit;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &S::DisplayName>, Field<4, &S::Star>, Field<5, &S::SuitPartEquipmentDict>,
                             Field<6, &S::PartsEffectDict>>;
};
