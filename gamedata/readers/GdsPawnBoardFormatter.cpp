/*
 * Reads a board's keyed elements and then its two grids into locals, and builds the board once all
 * five values have decoded. A failing read therefore ends the call before a board exists.
 */
#include "gamedata/readers/GdsPawnBoardFormatter.h"

#include <string>
#include <vector>

#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"

std::shared_ptr<GdsPawnBoard> GdsPawnBoardFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    uint32_t count = reader.ReadArrayHeader();
    std::string id;
    std::string name;
    std::optional<std::vector<float>> pawnRate;
    // The count governs only these elements. A count of 2 leaves pawnRate without a value, and a
    // count of 5 skips two elements, so the cursor reaches the grids either way.
    for (uint32_t i = 0; i < count; ++i) {
        if (i == 0) {
            id = Formatter<std::string>::Deserialize(reader);
        } else if (i == 1) {
            name = Formatter<std::string>::Deserialize(reader);
        } else if (i == 2) {
            pawnRate = Formatter<std::optional<std::vector<float>>>::Deserialize(reader);
        } else {
            reader.Skip();
        }
    }
    auto pawns = Formatter<std::vector<std::vector<ElementEnum>>>::Deserialize(reader);
    auto types = Formatter<std::vector<std::vector<GdsEnumPawnType>>>::Deserialize(reader);

    auto board = std::make_shared<GdsPawnBoard>();
    board->Id = std::move(id);
    board->Name = std::move(name);
    board->PawnRate = std::move(pawnRate);
    board->DefaultPawns = std::move(pawns);
    board->DefaultPawnTypes = std::move(types);
    // Runs last, when all five members are in place.
    board->Validate();
    return board;
}

void GdsPawnBoardFormatter::Serialize(TableWriter& writer, const GdsPawnBoard& board) {
    // The header says 3 although five values are written: the grids stand outside the array, where
    // the reader looks for them.
    writer.ArrayHeader(3).WriteAll(board.Id, board.Name, board.PawnRate);
    writer.WriteAll(board.DefaultPawns, board.DefaultPawnTypes);
}
