#include "gamedata/board/GdsPawnChangeRule.h"

#include "gamedata/board/RowReader.h"

GdsPawnChangeRule::GdsPawnChangeRule(const GdsJsonRow& row)
    : GdsAbstractBase(RowReader::WithBaseKeys("GdsPawnChangeRule", row)) {
    RowReader reader("GdsPawnChangeRule", row);
    PawnConditions = reader.Read("pawn_conditions",
                                 [](const GdsJsonRow& value) { return std::make_shared<::PawnConditions>(value); });
    PawnChangeActions = reader.Read(
        "pawn_change_actions", [](const GdsJsonRow& value) { return std::make_shared<::PawnChangeActions>(value); });
    ValueOrPercent =
        reader.Read("change_count", [](const GdsJsonRow& value) { return std::make_shared<::ValueOrPercent>(value); });
}
