#include "gamedata/records/events/ScheduledTaskPrizeData.h"

#include "gamedata/records/campaign/CampaignJson.h"

ScheduledTaskPrizeData::ScheduledTaskPrizeData(const nlohmann::ordered_json& token) {
    if (!token.is_object()) return;
    NeedNumber = campaign_json::Int32(token, "required_points");
    const auto* rewards = campaign_json::Find(token, "rewards");
    Award = std::make_shared<Yield>(rewards ? *rewards : nlohmann::ordered_json());
}
