#pragma once
// Reader of the campaign stage record: nil, or an array header whose count is not consulted, followed by the
// twenty values in a fixed order; values after them are not read.

#include <cstdint>
#include <memory>

class GdsStage;
class MessagePackReader;
class TableWriter;

struct GdsStageFormatter {
    static constexpr uint32_t ElementCount = 20;
    static std::shared_ptr<GdsStage> Deserialize(MessagePackReader& reader);
    // Writes the form that Deserialize reads.
    static void Serialize(TableWriter& writer, const GdsStage& record);
};
