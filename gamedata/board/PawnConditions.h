#pragma once
// The condition list of a pawn change rule. A check goes to the one item of the value's kind; when a list
// holds two items of a kind, the later one answers.

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/board/PawnConditionItem.h"

class PawnConditions {
public:
    PawnConditions() = default;
    // An array of condition arrays; JSON null gives an empty list.
    explicit PawnConditions(const nlohmann::ordered_json& array);

    std::vector<std::shared_ptr<PawnConditionItem>> Items;  // key 0

    // 0 when the value passes; 4 when it fails; 5 for an absent value or one of a type no kind checks.
    // A value whose kind the list lacks is a data error (InvalidOperationException).
    int32_t Check(const PawnConditionValue& value) const;

private:
    void SortItems() const;

    // The item of each kind, filled on the first check.
    mutable bool _init = false;
    mutable std::shared_ptr<::PawnElementConditionItem> PawnElementConditionItem;
    mutable std::shared_ptr<::PawnTypeConditionItem> PawnTypeConditionItem;
    mutable std::shared_ptr<::PawnStatusConditionItem> PawnStatusConditionItem;
    mutable std::shared_ptr<::BattleTurnConditionItem> BattleTurnConditionItem;
    mutable std::shared_ptr<::ActionTimeConditionItem> ActionTimeConditionItem;
};
