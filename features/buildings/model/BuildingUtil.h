#pragma once
// Texts the building screens share.

#include <cstdint>
#include <string>

enum class BuildingEnum : int32_t;

class BuildingUtil {
public:
    // The localised description of what a level of the kind brings, for the kinds whose level detail is a
    // text (stronghold, training camp, forge, barrack); empty for the others.
    static std::string GetLevelDetailByBuilding(BuildingEnum kind);
};
