#pragma once
// A stage rule that changes pawns as they appear (table "PawnChangeRule"): when and to which pawns, what it
// changes, and how many pawns or how likely.

#include <memory>

#include "gamedata/board/PawnChangeActions.h"
#include "gamedata/board/PawnConditions.h"
#include "gamedata/board/ValueOrPercent.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsPawnChangeRule : public GdsAbstractBase {
public:
    GdsPawnChangeRule() = default;
    explicit GdsPawnChangeRule(const GdsJsonRow& row);

    std::shared_ptr<::PawnConditions> PawnConditions;        // key 3
    std::shared_ptr<::PawnChangeActions> PawnChangeActions;  // key 4
    std::shared_ptr<::ValueOrPercent> ValueOrPercent;        // key 5, from "change_count"
};
