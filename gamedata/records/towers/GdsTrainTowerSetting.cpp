#include "gamedata/records/towers/GdsTrainTowerSetting.h"

#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Find;
using json_rows::Int32;
using json_rows::Text;

namespace {

// The value under the key unless it is missing or a JSON null.
const Json* Present(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    return value && !value->is_null() ? value : nullptr;
}

void RequireObject(const Json& object, std::string_view what) {
    if (!object.is_object()) throw InvalidOperationException("Expected a JSON object for " + std::string(what) + ".");
}

float Float(const Json& object, std::string_view key) {
    const Json* value = Present(object, key);
    if (!value) return 0;
    if (!value->is_number()) throw InvalidOperationException("Expected a number under " + std::string(key) + ".");
    return value->get<float>();
}

// Sub-records converted by property name: a JSON null element stays a null entry.
template <class T>
std::vector<std::shared_ptr<T>> ByPropertyName(const Json& array, std::string_view key) {
    if (!array.is_array()) throw InvalidOperationException("Expected a JSON array under " + std::string(key) + ".");
    std::vector<std::shared_ptr<T>> entries;
    entries.reserve(array.size());
    for (const auto& element : array) entries.push_back(element.is_null() ? nullptr : std::make_shared<T>(element));
    return entries;
}

}  // namespace

GdsFloorReward::GdsFloorReward(const Json& object) {
    RequireObject(object, "a floor reward");
    FloorMin = Int32(object, "floor_min");
    FloorMax = Int32(object, "floor_max");
    if (const Json* reward = Present(object, "fixed_reward")) FixedReward(*reward);
}

GdsRewardDuration::GdsRewardDuration(const Json& object) {
    RequireObject(object, "an idle reward");
    Id = Int32(object, "id");
    Duration = Float(object, "reward_duration");
    Energy = Float(object, "reward_energy");
    if (const Json* reward = Present(object, "reward")) InitReward(*reward);
}

GdsTimeReward::GdsTimeReward(const Json& object) {
    RequireObject(object, "an idle reward band");
    FloorMin = Int32(object, "floor_min");
    FloorMax = Int32(object, "floor_max");
    if (const Json* rewards = Present(object, "reward_with_energy"))
        RewardDurationList = ByPropertyName<GdsRewardDuration>(*rewards, "reward_with_energy");
}

GdsTrainTowerSetting::GdsTrainTowerSetting(const Json& row) : GdsAbstractBase(row) {
    UnlockCost = std::make_shared<Cost>(json_rows::ValueOrNull(row, "unlock_cost"));
    DefaultChallenge = Text(row, "default_challenge");
    TimeRewardDuration = json_rows::Int64(row, "time_reward_duration", -1);
    if (const Json* rewards = Present(row, "floor_clear_reward"))
        FloorClearReward = ByPropertyName<GdsFloorReward>(*rewards, "floor_clear_reward");
    if (const Json* rewards = Present(row, "time_reward"))
        TimeReward = ByPropertyName<GdsTimeReward>(*rewards, "time_reward");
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
    if (const Json* cost = Present(row, "fight_lose_cost"); cost && cost->is_array())
        FightLoseCost = std::make_shared<Cost>(*cost);
    RewardRequiredFloor = Int32(row, "reward_required_floor", -1);
    if (const Json* list = Present(row, "time_reward_display_list"))
        TimeRewardDisplayList = GetListFromData<int32_t>(*list);
    if (Present(row, "team_power_display")) TeamPowerDisplayList = json_rows::TextEntries(row, "team_power_display");
    if (Present(row, "time_reward_enenrgy")) TimeRewardEnergy = GetDataFromObject<int32_t>(row, "time_reward_enenrgy");
    DailyFightsPrice = json_rows::Entries<Cost>(row, "daily_fights_price");
    DailyFightsPriceTimes = Int32(row, "daily_fights_price_times");
}
