#pragma once
// Steps of a hand-written reader whose record's own rule makes the element count cover the fixed count (the
// exchange shop): a short count fails, and elements past the fixed count are skipped so that the cursor ends
// after the record. The other fixed-order readers do not consult the count.

#include <cstdint>
#include <string_view>

#include "gamedata/readers/FormatterFwd.h"
#include "gamedata/readers/MessagePackReader.h"

namespace fixed_record {

// Reads the record's array header; fails with "<type> record has <count> elements; its reader needs <fixed>"
// when the count is short. Returns the count.
uint32_t ReadHeader(MessagePackReader& reader, std::string_view type, uint32_t fixed);
void SkipSurplus(MessagePackReader& reader, uint32_t count, uint32_t fixed);

}  // namespace fixed_record
