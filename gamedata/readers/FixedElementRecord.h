#pragma once
// Shared steps of the hand-written readers whose records are arrays of a fixed element order: the element
// count must cover the fixed count (a short record would otherwise be read on into the bytes that follow
// it), and elements past the fixed count are skipped so that the cursor ends after the record.

#include <cstdint>
#include <string_view>

#include "gamedata/readers/FormatterFwd.h"
#include "gamedata/readers/MessagePackReader.h"

namespace fixed_record {

// Reads the record's array header; fails with "<type> record has <count> elements; its reader needs <fixed>"
// when the count is short. Returns the count.
uint32_t ReadHeader(MessagePackReader& reader, std::string_view type, uint32_t fixed);
void SkipSurplus(MessagePackReader& reader, uint32_t count, uint32_t fixed);

// One value of the member's type through the reader chain.
template <class M>
void ReadInto(MessagePackReader& reader, M& member) {
    member = Formatter<M>::Deserialize(reader);
}

}  // namespace fixed_record
