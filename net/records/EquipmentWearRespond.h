#pragma once
// The change information of a wear: the pieces put on or taken off, the hero, and the power it gained.

#include <cstdint>
#include <string>
#include <vector>

struct EquipmentWearRespond {
    std::vector<std::string> EquipmentIds;
    std::string HeroId;
    int32_t PowerChange = 0;  // equipment power of the affected hero after the change minus before
};
