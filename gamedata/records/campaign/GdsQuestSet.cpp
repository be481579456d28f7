#include "gamedata/records/campaign/GdsQuestSet.h"

#include "gamedata/records/campaign/CampaignJson.h"

using campaign_json::Int64;

GdsQuestSet::GdsQuestSet(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    StartTime = Int64(row, "start_time");
    EasyQuestList = campaign_json::StringList(GdsAbstractBase::Require(row, "quest_list"));
    NormalQuestList = campaign_json::OptionalStringList(row, "quest_list_2");
    HardQuestList = campaign_json::OptionalStringList(row, "quest_list_3");
    Interval = Int64(row, "interval");
    PveListEntry = campaign_json::OptionalText(row, "pve_list_entry");
    QuestType = static_cast<::QuestType>(campaign_json::Int32(row, "type"));
}

DailyQuest::DailyQuest(const nlohmann::ordered_json& object) {
    WeekType = static_cast<WeekEnum>(campaign_json::Int32(object, "week_enum"));
    for (const auto& provinces : GdsAbstractBase::Require(object, "provinces_list")) {
        ProvincesList.push_back(campaign_json::StringList(provinces));
    }
}

GdsQuestSetDaily::GdsQuestSetDaily(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    StartTime = Int64(row, "start_time");
    EndTime = Int64(row, "end_time");
    DailyQuestList.clear();
    for (const auto& entry : GdsAbstractBase::Require(row, "week_list")) DailyQuestList.emplace_back(entry);
}
