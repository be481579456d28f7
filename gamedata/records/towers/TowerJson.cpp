/*
 * Turns a JSON array of cost arrays into Cost objects. Both public functions fetch the value their
 * own way and share Costs for the conversion, so they differ just in how they treat a missing key
 * or a null.
 */
#include "gamedata/records/towers/TowerJson.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

namespace tower_json {

namespace {
std::vector<std::shared_ptr<Cost>> Costs(const nlohmann::ordered_json& array, std::string_view key) {
    // This matters for OptionalCostList, which filters out null alone: a number or text under the
    // key still throws.
    if (!array.is_array()) throw InvalidOperationException("Expected a JSON array under " + std::string(key) + ".");
    std::vector<std::shared_ptr<Cost>> costs;
    costs.reserve(array.size());
    for (const auto& element : array) costs.push_back(std::make_shared<Cost>(element));
    return costs;
}
}  // namespace

std::vector<std::shared_ptr<Cost>> CostList(const nlohmann::ordered_json& row, std::string_view key) {
    return Costs(GdsRow::Array(row, key), key);
}

std::vector<std::shared_ptr<Cost>> OptionalCostList(const nlohmann::ordered_json& row, std::string_view key) {
    const auto& value = json_rows::ValueOrNull(row, key);
    if (value.is_null()) return {};
    return Costs(value, key);
}

}  // namespace tower_json
