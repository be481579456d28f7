#pragma once
// Reader of the dice board record: nil, or the keyed array (elements 0 to 15, later ones skipped, members
// past a shorter array zero, false or null) followed by the board's tiles (an array of tile maps) and the
// star reward levels (an array of arrays of ladder steps).

#include <memory>

class GdsHopscotch;
class MessagePackReader;
class TableWriter;

struct GdsHopscotchFormatter {
    static std::shared_ptr<GdsHopscotch> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsHopscotch& record);
};
