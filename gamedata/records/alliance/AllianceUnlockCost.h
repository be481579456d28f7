#pragma once
// The "unlock_cost" of the alliance modes (alliance war, co-op): alternatives in the shape of one-item costs
// [[tag, [attribute, value]]], of which two attributes are thresholds an alliance must reach.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace alliance_json {

inline constexpr std::string_view HistoricMemberPowerAttr = "a-historic_member_power";
inline constexpr std::string_view MaxTitanStarAttr = "a-max_titan_star";

// Reads the array (or a string holding its text): the historic member power sets alliancePower, the titan star
// count allianceTitanStar; other attributes and the tags are skipped, a later alternative overwrites.
void ReadUnlockThresholds(const nlohmann::ordered_json& value, int32_t& alliancePower, int32_t& allianceTitanStar);

}  // namespace alliance_json
