#pragma once
// Decoding and encoding one value for the record tests: bytes through the reader chain, and a value back
// to bytes through the table writer, so two records compare equal when their table forms do.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"

namespace record_codec {

template <class M>
M Decode(const std::vector<uint8_t>& bytes) {
    MessagePackReader reader(bytes);
    M value = MessagePackSerializer::Deserialize<M>(reader);
    EXPECT_TRUE(reader.End()) << "the reader stops after the value";
    return value;
}

template <class M>
std::vector<uint8_t> Encode(const M& value) {
    return TableWriter().Write(value).Take();
}

// A board strategy row whose "suppressed_num" lists the other colours first.
inline const nlohmann::ordered_json& StrategyRow() {
    static const nlohmann::ordered_json row = nlohmann::ordered_json::parse(R"({
    "dynamic_weight_min": 5, "dynamic_delt": 2,
    "default_num": [{"color_type": "main_color", "min_num": 6, "max_num": 9},
                    {"color_type": "others", "min_num": 3, "max_num": 7}],
    "suppressed_num": [{"color_type": "others", "min_num": 4, "max_num": 8},
                       {"color_type": "main_color", "min_num": 2, "max_num": 5}],
    "suppressing_num": [{"color_type": "main_color", "min_num": 8, "max_num": 12},
                        {"color_type": "others", "min_num": 1, "max_num": 4}],
    "suppressed_dynamic_weight": {"main_color": 10, "others": 30},
    "default_dynamic_weight": {"main_color": 20, "others": 20},
    "suppressing_dynamic_weight": {"main_color": 40, "others": 15}
})");
    return row;
}

}  // namespace record_codec
