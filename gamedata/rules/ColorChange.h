#pragma once
// One step of a colour tint: from one named colour to another over a number of frames of 1/60 second.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class ColorChange {
public:
    ColorChange() = default;
    // The keys are capitalised: "ColorA", "ColorB", "Duration".
    explicit ColorChange(const nlohmann::ordered_json& object);

    std::string ColorA;    // key 0, a colour record id
    std::string ColorB;    // key 1, a colour record id
    int32_t Duration = 0;  // key 2, frames
};
