/*
 * Builds a colour record from a JSON row by passing the base keys to GdsAbstractBase, then reading
 * two named columns.
 */
#include "gamedata/board/GdsColor.h"

#include "gamedata/store/JsonRows.h"

GdsColor::GdsColor(const GdsJsonRow& row) : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsColor", row)) {
    json_rows::RecordRow reader("GdsColor", row);
    Color = reader.Get<std::string>("color");
    ChangeIntensity = reader.Get<bool>("change_intensity");
}
