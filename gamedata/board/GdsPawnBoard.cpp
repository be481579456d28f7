/*
 * Reads a scripted board's colour grids, kind grids and colour thresholds from a JSON row, then
 * checks the thresholds before construction completes. Both grid columns go through one template
 * that parses each cell as an int32 and casts it to the column's enumeration.
 */
#include "gamedata/board/GdsPawnBoard.h"

#include <cmath>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

namespace {
// Cells are numbers or their decimal texts.
template <class E>
std::vector<std::vector<E>> Grids(const GdsJsonRow& grids) {
    return json_rows::ElementsOf(grids, "the grids", [](const GdsJsonRow& grid) {
        return json_rows::ElementsOf(grid, "a grid", [](const GdsJsonRow& cell) {
            return static_cast<E>(base::ParseInt32(GdsAbstractBase::ReadText(cell)));
        });
    });
}
}  // namespace

GdsPawnBoard::GdsPawnBoard(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsPawnBoard", row)) {
    json_rows::RecordRow reader("GdsPawnBoard", row);
    DefaultPawns = reader.Read("default_pawns", Grids<ElementEnum>);
    DefaultPawnTypes = reader.Read("default_pawn_types", Grids<GdsEnumPawnType>);
    PawnRate = reader.Read("pawn_rate", GdsAbstractBase::GetListFromData<float>);
    // Validate knows nothing of the row layout, so its error is rethrown with the record id and
    // the column name.
    try {
        Validate();
    } catch (const std::exception& error) {
        throw GdsRowException("GdsPawnBoard", reader.Id(), "pawn_rate", error.what());
    }
}

void GdsPawnBoard::Validate() const {
    if (!PawnRate) return;
    if (PawnRate->size() > MaxPawnRates) {
        throw ArgumentException(
            "pawn board " + Id + " has " + std::to_string(PawnRate->size()) + " colour thresholds; at most 5 are read",
            "PawnRate");
    }
    for (size_t i = 0; i < PawnRate->size(); ++i) {
        float rate = (*PawnRate)[i];
        // NaN needs its own test because every ordered comparison with it is false. Equal
        // neighbours pass: 0.2, 0.5, 0.5 is accepted, while 0.5, 0.2 throws at index 1.
        if (std::isnan(rate) || (i > 0 && rate < (*PawnRate)[i - 1])) {
            throw ArgumentException("pawn board " + Id + " has colour thresholds that do not ascend", "PawnRate");
        }
    }
}
