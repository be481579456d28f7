/*
 * Builds the special-quest records from JSON rows. A season creates its difficulty schedules, each
 * of which creates its own steps, so constructing one season builds the whole tree. Event sets,
 * seasons and provinces are separate rows linked only by id strings, and no id is resolved here.
 */
#include "gamedata/records/campaign/GdsSPQuestSets.h"

#include "gamedata/rules/Cost.h"
#include "gamedata/store/JsonRows.h"

using json_rows::Int32;
using json_rows::Int64;
using json_rows::Text;

GdsSPQuestSets::GdsSPQuestSets(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    const auto* cost = json_rows::Find(row, "unlock_cost");
    // Without the key a null JSON value is passed, so UnlockCost is set for every row.
    UnlockCost = std::make_shared<Cost>(cost ? *cost : nlohmann::ordered_json());
    PopupTemplate = Text(row, "popup_prefab");
    BannerTemplate = Text(row, "banner_prefab");
    StartTime = Int64(row, "start_time");
    EndTime = Int64(row, "end_time");
    SeasonLists = GdsAbstractBase::GetDataFromArray<std::string>(row, "season_list");
    ChooseCount = Int32(row, "choose_count");
    PopupTimes = Int32(row, "popup_times");
    // The similar names are easy to swap: "popup_cd" is the waiting time, while "popup_times"
    // above is the count.
    PopupTime = Int64(row, "popup_cd");
}

GdsProvinceSchedule::GdsProvinceSchedule(const nlohmann::ordered_json& object) {
    StartLimit = Int64(object, "start_limit");
    Province = GdsAbstractBase::GetDataFromArray<std::string>(object, "province");
}

GdsDifficultySchedule::GdsDifficultySchedule(const nlohmann::ordered_json& object) {
    DifficultyName = Text(object, "difficulty_name");
    // Steps are appended in array order, without sorting by their start offset.
    for (const auto& step : GdsAbstractBase::Require(object, "province_schedule")) {
        ProvinceSchedule.push_back(std::make_shared<GdsProvinceSchedule>(step));
    }
}

GdsSPSeasons::GdsSPSeasons(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    ShowItems = GdsAbstractBase::GetDataFromArray<std::string>(row, "show_item");
    ShowBoss = GdsAbstractBase::GetDataFromArray<std::string>(row, "show_boss");
    Banner = Text(row, "banner");
    CanRepeat = json_rows::Bool(row, "can_repeat");
    // The array order is significant, because a schedule's index is its difficulty number: the
    // first entry becomes difficulty 0.
    for (const auto& difficulty : GdsAbstractBase::Require(row, "schedules")) {
        Schedules.push_back(std::make_shared<GdsDifficultySchedule>(difficulty));
    }
    QuestStageItem = Text(row, "quest_stage_item");
    BannerImg = Text(row, "banner_img");
}

GdsSPProvinces::GdsSPProvinces(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    StartDrama = Text(row, "start_drama");
    EndDrama = Text(row, "end_drama");
    Stages = GdsAbstractBase::GetDataFromArray<std::string>(row, "stages");
}
