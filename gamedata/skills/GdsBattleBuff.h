#pragma once
// The design record of a battle buff (table "BattleBuff"). Holds what the battle start reads of it so far:
// the id and the turns the buff lasts.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsBattleBuff : public GdsAbstractBase {
public:
    int32_t Turns = 0;  // turns the buff lasts when added by an effect or at set-up

    GdsBattleBuff() = default;
    explicit GdsBattleBuff(const nlohmann::ordered_json& row);
};

template <>
struct RecordLayout<GdsBattleBuff> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<12, &GdsBattleBuff::Turns>>;
};
