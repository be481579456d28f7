#include "gamedata/board/GdsColor.h"

#include "gamedata/board/RowReader.h"

GdsColor::GdsColor(const GdsJsonRow& row) : GdsAbstractBase(RowReader::WithBaseKeys("GdsColor", row)) {
    RowReader reader("GdsColor", row);
    Color = reader.Get<std::string>("color");
    ChangeIntensity = reader.Get<bool>("change_intensity");
}
