#pragma once
// The change actions of a pawn change rule, applied in data order.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/board/PawnChangeActionItem.h"

class PawnChangeActions {
public:
    PawnChangeActions() = default;
    // An array of action arrays; JSON null gives an empty list.
    explicit PawnChangeActions(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<PawnChangeActionItem>> Items;  // key 0

    // Every action in list order; a later action of a kind overwrites an earlier one.
    void DoChange(IPawnChangeTarget& pawn) const;
};
