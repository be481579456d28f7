#pragma once
// Cost lists of the tower rows: an array whose every element is one cost array.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Cost.h"

namespace tower_json {

// The array under the key, required; one Cost per element, in order.
std::vector<std::shared_ptr<Cost>> CostList(const nlohmann::ordered_json& row, std::string_view key);
// As CostList, but a missing key or a JSON null gives an empty list.
std::vector<std::shared_ptr<Cost>> OptionalCostList(const nlohmann::ordered_json& row, std::string_view key);

}  // namespace tower_json
