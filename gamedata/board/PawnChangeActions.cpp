#include "gamedata/board/PawnChangeActions.h"

#include "base/Exceptions.h"

PawnChangeActions::PawnChangeActions(const nlohmann::ordered_json& array) {
    if (array.is_null()) return;
    if (!array.is_array()) throw FormatException("pawn change actions are an array of action arrays");
    for (const auto& element : array) Items.push_back(PawnChangeActionItem::Create(element));
}

void PawnChangeActions::DoChange(IPawnChangeTarget& pawn) const {
    for (const auto& item : Items) {
        if (item) item->DoChange(pawn);  // an unknown union key leaves a null entry
    }
}
