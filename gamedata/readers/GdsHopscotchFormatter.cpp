/*
 * Decodes the board in stream order: keyed array, tiles, star rewards. One depth scope, opened
 * after the nil test, spans all three.
 */
#include "gamedata/readers/GdsHopscotchFormatter.h"

#include "gamedata/readers/IndexedRecord.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsHopscotch.h"

std::shared_ptr<GdsHopscotch> GdsHopscotchFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto board = indexed_record::ReadElements<GdsHopscotch>(reader);
    // The tiles come as a bare array header and that many tile maps.
    uint32_t tiles = reader.ReadArrayHeader();
    // Tiles are appended one by one as they decode; a header of 0 adds none, and the star rewards
    // follow directly.
    for (uint32_t i = 0; i < tiles; ++i)
        board->PlotYield.push_back(RecordFormatter<PlotYieldList>::Deserialize(reader));
    ReadInto(reader, board->StarYield);
    return board;
}

void GdsHopscotchFormatter::Serialize(TableWriter& writer, const GdsHopscotch& board) {
    writer.Keyed(board).Write(board.PlotYield).Write(board.StarYield);
}
