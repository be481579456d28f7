#pragma once
// The reader of pawn boards: an array whose elements 0, 1 and 2 are the id, the name and the colour
// thresholds (later elements are skipped, missing ones leave null), followed outside the array by the colour
// grids and the kind grids.

#include <memory>

#include "gamedata/board/GdsPawnBoard.h"
#include "gamedata/readers/MessagePackReader.h"

class TableWriter;

struct GdsPawnBoardFormatter {
    static std::shared_ptr<GdsPawnBoard> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsPawnBoard& record);
};
