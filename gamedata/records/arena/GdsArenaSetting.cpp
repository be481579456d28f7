/*
 * Fills the arena settings from a JSON row and finds the unlock cost for a player's groups. The
 * constructor builds PlayerGroupConfig, which GetUnlockCost then searches.
 */
#include "gamedata/records/arena/GdsArenaSetting.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::ObjectEntries;
using json_rows::Text;
using json_rows::ValueOrNull;

GdsArenaSetting::GdsArenaSetting(const Json& row) : GdsAbstractBase(row) {
    Stages = ObjectEntries<LaurelStage>(row, "stages");
    BattleLife = Int32(row, "battle_life");
    CountDown = Int32(row, "countdown");
    // A cost object is made even when the key gives null, so the pointer is set after a JSON read.
    UnLockCost = std::make_shared<Cost>(ValueOrNull(row, "unlock_cost"));
    SeasonReward = ObjectEntries<RankReward>(row, "season_reward");
    DailyReward = ObjectEntries<RankReward>(row, "daily_reward");
    DailyMailSender = Text(row, "daily_mail_sender");
    DailyMailIcon = Text(row, "daily_mail_icon");
    DailyMailTitle = Text(row, "daily_mail_title");
    DailyMailContent = Text(row, "daily_mail_content");
    SeasonMailSender = Text(row, "season_mail_sender");
    SeasonMailIcon = Text(row, "season_mail_icon");
    SeasonMailTitle = Text(row, "season_mail_title");
    SeasonMailContent = Text(row, "season_mail_content");
    BattleRecordCount = Int32(row, "battle_record_count");
    BattleCost = std::make_shared<Cost>(ValueOrNull(row, "battle_cost"));
    RefreshCost = std::make_shared<Cost>(ValueOrNull(row, "refresh_cost"));
    const Json& groups = ValueOrNull(row, "player_group_config");
    // Anything but an object leaves the map empty, and GetUnlockCost then returns null.
    if (groups.is_object())
        for (const auto& [group, cost] : groups.items())
            PlayerGroupConfig.insert_or_assign(group, std::make_shared<Cost>(cost));
    RevengeTimes = Int32(row, "revenge_times");
}

// The order of playerGroup decides: with groups a and b where only b is configured, b's cost is
// returned, and "default" is tried only after all have missed. An entry that exists ends the
// search, even if its cost pointer is null.
std::shared_ptr<Cost> GdsArenaSetting::GetUnlockCost(const OrderedMap<std::string, std::string>& playerGroup) const {
    for (const auto& [group, value] : playerGroup)
        if (const auto* cost = PlayerGroupConfig.get(group)) return *cost;
    if (const auto* cost = PlayerGroupConfig.get(DefaultGroup)) return *cost;
    return nullptr;
}
