/*
 * Walks the alternatives of an unlock cost and copies the thresholds it recognizes into the
 * caller's variables, leaving a variable untouched when its attribute does not occur.
 */
#include "gamedata/records/alliance/AllianceUnlockCost.h"

#include <string>

#include "gamedata/store/JsonRowKinds.h"

namespace alliance_json {

void ReadUnlockThresholds(const nlohmann::ordered_json& value, int32_t& alliancePower, int32_t& allianceTitanStar) {
    const nlohmann::ordered_json alternatives = json_rows::Reparsed(value);
    for (const auto& alternative : json_rows::ArrayOf(alternatives, "unlock_cost")) {
        // For [["t", ["a-max_titan_star", 5]]], index 0 gives the tagged pair and index 1 gives
        // ["a-max_titan_star", 5].
        const auto& arguments = json_rows::At(json_rows::At(alternative, 0), 1);
        const std::string attribute = json_rows::Text(json_rows::At(arguments, 0));
        const int32_t threshold = json_rows::Int32(json_rows::At(arguments, 1));
        if (attribute == HistoricMemberPowerAttr)
            alliancePower = threshold;
        else if (attribute == MaxTitanStarAttr)
            allianceTitanStar = threshold;
    }
}

}  // namespace alliance_json
