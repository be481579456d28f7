/*
 * Decodes and writes a draw as one keyed array plus two price lists that stand after it, outside
 * its element count.
 */
#include "gamedata/readers/GdsEventDrawFormatter.h"

#include "gamedata/readers/IndexedRecord.h"
#include "gamedata/readers/ReaderChain.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsEventDraw.h"

std::shared_ptr<GdsEventDraw> GdsEventDrawFormatter::Deserialize(MessagePackReader& reader) {
    if (reader.TryReadNil()) return nullptr;
    DepthScope depth(reader);
    auto draw = indexed_record::ReadElements<GdsEventDraw>(reader);
    // Nothing in the stream labels the two lists, so swapping these reads would swap single and
    // ten-fold prices.
    ReadInto(reader, draw->PurchasePrice);
    ReadInto(reader, draw->PurchaseTenPrice);
    return draw;
}

void GdsEventDrawFormatter::Serialize(TableWriter& writer, const GdsEventDraw& draw) {
    writer.Keyed(draw).Write(draw.PurchasePrice).Write(draw.PurchaseTenPrice);
}
