/*
 * Guards a fixed-order record at both ends: a caller keeps the count from the header check and
 * hands it to the skip after its own reads.
 */
#include "gamedata/readers/FixedElementRecord.h"

#include <string>

#include "gamedata/readers/MessagePackErrors.h"

namespace fixed_record {

uint32_t ReadHeader(MessagePackReader& reader, std::string_view type, uint32_t fixed) {
    uint32_t count = reader.ReadArrayHeader();
    if (count >= fixed) return count;
    throw MessagePackInvalidDataException(std::string(type) + " record has " + std::to_string(count) +
                                          " elements; its reader needs " + std::to_string(fixed));
}

void SkipSurplus(MessagePackReader& reader, uint32_t count, uint32_t fixed) {
    // Count 29 with fixed 27 skips two elements; equal counts skip none.
    for (uint32_t i = fixed; i < count; ++i) reader.Skip();
}

}  // namespace fixed_record
