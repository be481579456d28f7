#pragma once
// A large "player" object for load tests and benchmarks: heroes, troops, equipment, items, buildings, teams,
// stages and counters, repeated until the compact text reaches the requested size.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

nlohmann::ordered_json LargePlayerJson(size_t targetBytes);

}  // namespace testsupport
