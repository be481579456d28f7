#include "gamedata/board/GdsPawnBoard.h"

#include <cmath>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

namespace {
template <class E>
std::vector<std::vector<E>> Grids(const GdsJsonRow& grids) {
    if (!grids.is_array()) throw std::invalid_argument("an array of grids is expected");
    std::vector<std::vector<E>> result;
    result.reserve(grids.size());
    for (const auto& grid : grids) {
        if (!grid.is_array()) throw std::invalid_argument("a grid is an array of cells");
        std::vector<E>& cells = result.emplace_back();
        cells.reserve(grid.size());
        for (const auto& cell : grid)
            cells.push_back(static_cast<E>(base::ParseInt32(GdsAbstractBase::ReadText(cell))));
    }
    return result;
}
}  // namespace

GdsPawnBoard::GdsPawnBoard(const GdsJsonRow& row)
    : GdsAbstractBase(json_rows::RecordRow::WithBaseKeys("GdsPawnBoard", row)) {
    json_rows::RecordRow reader("GdsPawnBoard", row);
    DefaultPawns = reader.Read("default_pawns", Grids<ElementEnum>);
    DefaultPawnTypes = reader.Read("default_pawn_types", Grids<GdsEnumPawnType>);
    PawnRate = reader.Read("pawn_rate", GdsAbstractBase::GetListFromData<float>);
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
        if (std::isnan(rate) || (i > 0 && rate < (*PawnRate)[i - 1])) {
            throw ArgumentException("pawn board " + Id + " has colour thresholds that do not ascend", "PawnRate");
        }
    }
}
