#pragma once
// A scripted pawn board for guided battles (table "PawnBoard"): colour grids and kind grids in cell-index
// order (grid 0 is the board), and the cumulative colour chances used when the board draws colours.

#include <optional>
#include <vector>

#include "gamedata/board/PawnEnums.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsPawnBoard : public GdsAbstractBase {
public:
    // The scripted board's colour draw reads at most this many thresholds.
    static constexpr size_t MaxPawnRates = 5;

    GdsPawnBoard() = default;
    // Grid cells are numbers or numeric texts; "default_pawn_types" may be an empty array.
    explicit GdsPawnBoard(const GdsJsonRow& row);

    std::vector<std::vector<ElementEnum>> DefaultPawns;          // not stored by key
    std::vector<std::vector<GdsEnumPawnType>> DefaultPawnTypes;  // not stored by key
    std::optional<std::vector<float>> PawnRate;                  // key 3; none when stored as nil

    // The colour thresholds are cumulative: at most MaxPawnRates of them, none below the one before.
    void Validate() const;
};

// Pawn boards have a reader of their own (gamedata/readers/GdsPawnBoardFormatter.h).
struct GdsPawnBoardFormatter;
template <>
struct HandWrittenReader<GdsPawnBoard> {
    using Formatter = GdsPawnBoardFormatter;
};
