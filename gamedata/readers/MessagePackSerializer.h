#pragma once
// Decoding entry points: one value of a member type through the reader chain.

#include <cstdint>
#include <span>

#include "gamedata/readers/MessagePackReader.h"
#include "gamedata/readers/ReaderChain.h"

namespace MessagePackSerializer {

// Decodes one value at the reader's position and leaves the reader after it.
template <class M>
M Deserialize(MessagePackReader& reader) {
    return Formatter<M>::Deserialize(reader);
}

// Decodes the first value of the bytes; whatever follows it is ignored.
template <class M>
M Deserialize(std::span<const uint8_t> bytes, MessagePackSerializerOptions options = {}) {
    MessagePackReader reader(bytes, options);
    return Formatter<M>::Deserialize(reader);
}

}  // namespace MessagePackSerializer
