#pragma once
// A mana profile (table "ManaSetting"): the mana a battle unit gains by attacking, by being hit and per turn.

#include <cstdint>

#include "gamedata/store/GdsAbstractBase.h"

class GdsManaSetting : public GdsAbstractBase {
public:
    GdsManaSetting() = default;
    explicit GdsManaSetting(const GdsJsonRow& row);

    int32_t ManaAttack = 0;    // 3: when pawns of the unit's colour attack
    int32_t ManaHurt = 0;      // 4: when the unit is hit
    int32_t ManaEachTurn = 0;  // 5: at each of its turns
};

template <>
struct RecordLayout<GdsManaSetting> {
    using M = GdsManaSetting;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &M::ManaAttack>, Field<4, &M::ManaHurt>, Field<5, &M::ManaEachTurn>>;
};
