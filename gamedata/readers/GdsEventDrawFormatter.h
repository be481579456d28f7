#pragma once
// Reader of the lucky draw record: nil, or the keyed array (elements 0 to 34, later ones skipped, members past
// a shorter array zero, false or null) followed by two arrays of price steps, single draws first, then
// ten-fold draws; each step is an array of alternative costs.

#include <memory>

class GdsEventDraw;
class MessagePackReader;
class TableWriter;

struct GdsEventDrawFormatter {
    static std::shared_ptr<GdsEventDraw> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsEventDraw& record);
};
