#pragma once
// Where the enemies of a wave stand: an enemy formation (table "EnemyFormation", hand-read table form) lists
// its slots in order with the neighbours of each, and a formation slot (table "FormationPos") is a place on
// the board.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/UnitRecordFormatters.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsEnemyFormation : public GdsAbstractBase {
public:
    using NeighbourMap = OrderedMap<std::string, std::optional<std::vector<std::string>>>;

    GdsEnemyFormation() = default;
    explicit GdsEnemyFormation(const GdsJsonRow& row);

    std::vector<std::string> PosList;  // slot ids in slot order; its length is the number of enemies of a wave
    NeighbourMap _posDic;              // slot id -> ids of its neighbouring slots

    // Directional: true only when pos1's own neighbour list holds pos2.
    bool IsNearby(std::string_view pos1, std::string_view pos2) const;
};

template <>
struct HandWrittenReader<GdsEnemyFormation> {
    using Formatter = GdsEnemyFormationFormatter;
};

class GdsFormationPos : public GdsAbstractBase {
public:
    GdsFormationPos() = default;
    explicit GdsFormationPos(const GdsJsonRow& row);

    int32_t X = 0;  // 3: centre in half-columns (board column c covers half-columns 2c and 2c + 1)
    int32_t Y = 0;  // 4: board row
};

template <>
struct RecordLayout<GdsFormationPos> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &GdsFormationPos::X>, Field<4, &GdsFormationPos::Y>>;
};
