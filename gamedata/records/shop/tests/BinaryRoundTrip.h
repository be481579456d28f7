#pragma once
// A record through its table form for the record tests: written by the table writer, decoded through the
// reader chain, and written again, which must give the same bytes, so a JSON row and its binary record agree
// on every stored member.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"

namespace binary_round_trip {

template <class T>
std::vector<uint8_t> Encode(const T& record) {
    return TableWriter().Write(std::make_shared<T>(record)).Take();
}

template <class T>
std::shared_ptr<T> ThroughBinary(const T& record) {
    // Qualified: a unit may bring another Encode into the records' namespace, which lookup by argument finds.
    const auto bytes = binary_round_trip::Encode(record);
    auto decoded = MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes);
    EXPECT_TRUE(decoded);
    if (decoded) {
        EXPECT_EQ(binary_round_trip::Encode(*decoded), bytes) << "the decoded record stores the same members";
    }
    return decoded;
}

}  // namespace binary_round_trip
