/*
 * Builds enemy formations and board slots from design rows, and answers neighbour queries from the
 * slot map filled at construction.
 */
#include "gamedata/units/GdsEnemyFormation.h"

#include <algorithm>

GdsEnemyFormation::GdsEnemyFormation(const GdsJsonRow& row) : GdsAbstractBase(row) {
    PosList = GetDataFromArray<std::string>(row, "pos_list");
    for (const auto& [slot, neighbours] : GetDataFromObject<GdsJsonRow>(row, "pos_dic"))
        _posDic.emplace(slot, GetListFromData<std::string>(neighbours));
}

// An unknown pos1, a null neighbour list and an empty one all give false. If A lists B but B does
// not list A, (A, B) is true and (B, A) is false.
bool GdsEnemyFormation::IsNearby(std::string_view pos1, std::string_view pos2) const {
    const auto* neighbours = _posDic.get(pos1);
    if (!neighbours || !*neighbours || (*neighbours)->empty()) return false;
    return std::find((*neighbours)->begin(), (*neighbours)->end(), pos2) != (*neighbours)->end();
}

GdsFormationPos::GdsFormationPos(const GdsJsonRow& row) : GdsAbstractBase(row) {
    X = Require(row, "x").get<int32_t>();
    Y = Require(row, "y").get<int32_t>();
}
