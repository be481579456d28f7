#include "gamedata/records/alliance/AllianceUnlockCost.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/records/campaign/CampaignJson.h"
#include "gamedata/rules/RuleJson.h"

namespace alliance_json {

void ReadUnlockThresholds(const nlohmann::ordered_json& value, int32_t& alliancePower, int32_t& allianceTitanStar) {
    const nlohmann::ordered_json alternatives = campaign_json::Reparsed(value);
    if (!alternatives.is_array()) throw InvalidOperationException("Expected a JSON array for unlock_cost.");
    for (const auto& alternative : alternatives) {
        const auto& arguments = rule_json::At(rule_json::At(alternative, 0), 1);
        const std::string attribute = rule_json::Text(rule_json::At(arguments, 0));
        const int32_t threshold = rule_json::Int32(rule_json::At(arguments, 1));
        if (attribute == HistoricMemberPowerAttr)
            alliancePower = threshold;
        else if (attribute == MaxTitanStarAttr)
            allianceTitanStar = threshold;
    }
}

}  // namespace alliance_json
