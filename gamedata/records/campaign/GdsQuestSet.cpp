/*
 * Builds quest sets and daily quest sets from JSON rows. A daily set creates one DailyQuest per
 * entry of its week list, and each of those reads its own rotation of province lists.
 */
#include "gamedata/records/campaign/GdsQuestSet.h"

#include "gamedata/store/JsonRows.h"

using json_rows::Int64;

GdsQuestSet::GdsQuestSet(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    StartTime = Int64(row, "start_time");
    EasyQuestList = json_rows::StringList(GdsAbstractBase::Require(row, "quest_list"));
    // Only the easy list goes through Require; the two harder ones may be null, which readers must
    // check before indexing.
    NormalQuestList = json_rows::OptionalStringList(row, "quest_list_2");
    HardQuestList = json_rows::OptionalStringList(row, "quest_list_3");
    Interval = Int64(row, "interval");
    PveListEntry = json_rows::OptionalText(row, "pve_list_entry");
    QuestType = static_cast<::QuestType>(json_rows::Int32(row, "type"));
}

DailyQuest::DailyQuest(const nlohmann::ordered_json& object) {
    WeekType = static_cast<WeekEnum>(json_rows::Int32(object, "week_enum"));
    // Two levels deep: the outer index picks the list in the rotation, the inner one a province
    // within it.
    for (const auto& provinces : GdsAbstractBase::Require(object, "provinces_list")) {
        ProvincesList.push_back(json_rows::StringList(provinces));
    }
}

GdsQuestSetDaily::GdsQuestSetDaily(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    StartTime = Int64(row, "start_time");
    EndTime = Int64(row, "end_time");
    DailyQuestList.clear();
    for (const auto& entry : GdsAbstractBase::Require(row, "week_list")) DailyQuestList.emplace_back(entry);
}
