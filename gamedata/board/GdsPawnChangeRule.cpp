/*
 * Builds a pawn change rule by handing three columns of a JSON row to the constructors of its
 * parts, each held by shared pointer.
 */
#include "gamedata/board/GdsPawnChangeRule.h"

#include "gamedata/store/JsonRows.h"

GdsPawnChangeRule::GdsPawnChangeRule(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsPawnChangeRule", row)) {
    json_rows::RecordRow reader("GdsPawnChangeRule", row);
    // The leading :: names the class, since inside this class the plain name means the member.
    PawnConditions = reader.Read("pawn_conditions",
                                 [](const GdsJsonRow& value) { return std::make_shared<::PawnConditions>(value); });
    PawnChangeActions = reader.Read(
        "pawn_change_actions", [](const GdsJsonRow& value) { return std::make_shared<::PawnChangeActions>(value); });
    ValueOrPercent =
        reader.Read("change_count", [](const GdsJsonRow& value) { return std::make_shared<::ValueOrPercent>(value); });
}
