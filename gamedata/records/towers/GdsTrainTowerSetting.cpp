/*
 * Builds the trial tower settings and their nested reward bands from one JSON row. The row
 * constructor passes the two reward arrays to EntriesOrNull, which builds one object per element;
 * a time band then builds its own idle rewards the same way. Missing keys end in different states:
 * a null pointer, an unset optional, an empty list, 0 or -1, so code reading a member must know
 * which one applies.
 */
#include "gamedata/records/towers/GdsTrainTowerSetting.h"

#include <string>

#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using json_rows::Int32;
using json_rows::Text;

namespace {

// A JSON number; a missing key or a null gives 0.
float Float(const Json& object, std::string_view key) {
    const Json* value = GdsRow::Find(object, key);
    if (!value) return 0;
    // Text such as "1.5" is not converted: a value of another kind fails here, with the key passed
    // along for the message.
    json_rows::ExpectKind(value->is_number(), "number", key);
    return value->get<float>();
}

}  // namespace

GdsFloorReward::GdsFloorReward(const Json& object) {
    json_rows::ObjectOf(object, "floor_clear_reward");
    FloorMin = Int32(object, "floor_min");
    FloorMax = Int32(object, "floor_max");
    // Without the key FixedReward is not called and the yield pointer stays null, unlike the
    // tower's UnlockCost, which is set in either case.
    if (const Json* reward = GdsRow::Find(object, "fixed_reward")) FixedReward(*reward);
}

GdsRewardDuration::GdsRewardDuration(const Json& object) {
    json_rows::ObjectOf(object, "reward_with_energy");
    Id = Int32(object, "id");
    Duration = Float(object, "reward_duration");
    Energy = Float(object, "reward_energy");
    if (const Json* reward = GdsRow::Find(object, "reward")) InitReward(*reward);
}

GdsTimeReward::GdsTimeReward(const Json& object) {
    json_rows::ObjectOf(object, "time_reward");
    FloorMin = Int32(object, "floor_min");
    FloorMax = Int32(object, "floor_max");
    if (const Json* rewards = GdsRow::Find(object, "reward_with_energy"))
        RewardDurationList = json_rows::EntriesOrNull<GdsRewardDuration>(*rewards, "reward_with_energy");
}

GdsTrainTowerSetting::GdsTrainTowerSetting(const Json& row) : GdsAbstractBase(row) {
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
    DefaultChallenge = Text(row, "default_challenge");
    // A JSON row without the key gives -1, while a default-constructed record holds 0.
    TimeRewardDuration = json_rows::Int64(row, "time_reward_duration", -1);
    if (const Json* rewards = GdsRow::Find(row, "floor_clear_reward"))
        FloorClearReward = json_rows::EntriesOrNull<GdsFloorReward>(*rewards, "floor_clear_reward");
    if (const Json* rewards = GdsRow::Find(row, "time_reward"))
        TimeReward = json_rows::EntriesOrNull<GdsTimeReward>(*rewards, "time_reward");
    QuickRewardPrice = json_rows::OptionalEntries<Cost>(row, "quick_reward_price");
    PlayerGroup = Text(row, "player_group");
    ExchangeShopId = Text(row, "exchange_shop");
    NormalWinRule = Int32(row, "normal_win_rule");
    EliteWinRule = Int32(row, "elite_win_rule");
    BossWinRule = Int32(row, "boss_win_rule");
    BreakRound = Int32(row, "break_round");
    BattleLife = Int32(row, "battle_life");
    CountDown = Int32(row, "countdown");
    QuickRewardResetTime = Int32(row, "reset_time");
    QuickRewardDuration = Int32(row, "quick_reward_duration");
    // A value that is present but no array is ignored and leaves the pointer null instead of
    // failing the row.
    if (const Json* cost = GdsRow::Find(row, "fight_lose_cost"); cost && cost->is_array())
        FightLoseCost = std::make_shared<Cost>(*cost);
    RewardRequiredFloor = Int32(row, "reward_required_floor", -1);
    if (const Json* list = GdsRow::Find(row, "time_reward_display_list"))
        TimeRewardDisplayList = GetListFromData<int32_t>(*list);
    if (GdsRow::Find(row, "team_power_display"))
        TeamPowerDisplayList = json_rows::TextEntries(row, "team_power_display");
    // The key must keep this spelling: under any other the rows' value would not be found and the
    // map would stay unset.
    if (GdsRow::Find(row, "time_reward_enenrgy"))
        TimeRewardEnergy = GetDataFromObject<int32_t>(row, "time_reward_enenrgy");
    // Entries, not OptionalEntries: a missing key fails the row, but an empty array is accepted.
    DailyFightsPrice = json_rows::Entries<Cost>(row, "daily_fights_price");
    DailyFightsPriceTimes = Int32(row, "daily_fights_price_times");
}
