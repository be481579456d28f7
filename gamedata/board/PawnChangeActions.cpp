/*
 * Builds a rule's list of actions from JSON and applies them to a pawn one by one.
 */
#include "gamedata/board/PawnChangeActions.h"

#include "gamedata/store/JsonRows.h"

PawnChangeActions::PawnChangeActions(const nlohmann::ordered_json& array) {
    // Null returns before the array is read, so DoChange then changes nothing.
    if (array.is_null()) return;
    Items = json_rows::ElementsOf(array, "pawn change actions", [](const nlohmann::ordered_json& action) {
        return PawnChangeActionItem::Create(action);
    });
}

void PawnChangeActions::DoChange(IPawnChangeTarget& pawn) const {
    for (const auto& item : Items) {
        if (item) item->DoChange(pawn);  // an unknown union key leaves a null entry
    }
}
