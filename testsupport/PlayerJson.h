#pragma once
// A large "player" object for load tests and benchmarks: heroes, troops, equipment, items, buildings, teams,
// stages and counters, repeated until the compact text reaches the requested size.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/settings/BuildingEnum.h"

namespace testsupport {

nlohmann::ordered_json LargePlayerJson(size_t targetBytes);

// One building of the "buildings" map: its slot id, kind, level, state, work times and selection.
nlohmann::ordered_json BuildingJson(const std::string& id, BuildingEnum kind, int32_t level,
                                    GdsEnumBuildingState state = GdsEnumBuildingState::Idle, int64_t begin = 0,
                                    int64_t end = 0, const std::string& select = "", int32_t count = 0);
// The player object extended by a "buildings" map of the buildings under their ids.
nlohmann::ordered_json CityJson(std::initializer_list<nlohmann::ordered_json> buildings,
                                nlohmann::ordered_json player = nlohmann::ordered_json::object());

}  // namespace testsupport
