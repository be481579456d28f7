/*
 * Reads a sign-in's row and tells whether a moment lies in its creation window. The constructor
 * takes single values through GdsRow, the two lists through json_rows, and the accumulated rewards
 * from an object whose keys become integers. The window test uses only StartTime, Duration and
 * FinalTime.
 */
#include "gamedata/records/events/GdsSign.h"

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;
using GdsRow::Int64;

GdsSign::GdsSign(const Json& row) : GdsAbstractBase(row) {
    StartTime = Int64(row, "start_time");
    Duration = Int64(row, "duration");
    RewardsDuration = Int64(row, "rewards_duration");
    FinalTime = Int64(row, "final_time");
    PopupCd = Int32(row, "popup_cd");
    EntryTemplatePath = GdsRow::Text(row, "entry_prefab");
    PopupTemplatePath = GdsRow::Text(row, "popup_prefab");
    DisplayName = GdsRow::Text(row, "display_name");
    TabIcon = GdsRow::Text(row, "tab_icon");
    StyleTemplate = GdsRow::Text(row, "style_prefab");
    ExportOldestVersion = GdsRow::Text(row, "export_oldest_version");
    EndAltogether = GdsRow::Flag(row, "end_altogether");
    IsReceiveReward = GdsRow::Flag(row, "is_receive_rewards");
    IsNewbieSign = GdsRow::Flag(row, "is_newbie_sign");
    ForceDailyClaim = GdsRow::Flag(row, "force_daily_claim");
    PlayerRequirements = std::make_shared<Cost>(GdsRow::Value(row, "player_requirements"));
    DailyRewards = json_rows::Entries<Yield>(row, "daily_rewards");
    ImportRewardsIndex = json_rows::Int32Entries(row, "import_rewards_index");
    // JSON object keys are strings, so "7" is parsed into the step count 7. Two keys that parse to
    // the same number fail the row instead of silently dropping a reward.
    for (const auto& [steps, rewards] : GdsRow::Object(row, "accumulate_rewards").items()) {
        if (!AccumulateRewards.emplace(base::ParseInt32(steps), std::make_shared<Yield>(rewards)).second)
            throw ArgumentException("An item with the same key has already been added. Key: " + steps);
    }
}

bool GdsSign::InCreationWindow(int64_t time) const {
    // With StartTime 100, Duration 50 and FinalTime 1000, times 101 to 149 pass; with Duration 0,
    // times 101 to 1000 do.
    if (time > FinalTime || time <= StartTime) return false;
    return Duration <= 0 || time < base::WrapAdd(StartTime, Duration);
}
