/*
 * Builds the world boss record and its stage records from JSON rows. Both use IntKeyMap for
 * objects whose property names are numbers, such as intervals, missions and damage rewards. A
 * stage first reads its damage rewards as raw JSON and then turns each one into a Yield.
 */
#include "gamedata/records/towers/GdsWorldBoss.h"

#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using json_rows::Find;
using json_rows::Int32;
using json_rows::Text;

namespace {

// The object under the key, or a text holding one, as a map with decimal integer keys; none when the key is
// missing.
template <class T>
std::optional<OrderedMap<int32_t, T>> IntKeyMap(const Json& row, std::string_view key) {
    const Json* value = Find(row, key);
    if (!value) return std::nullopt;
    // GetIntKeyDataFromObject looks its value up by key in a parent object, so the reparsed value
    // is wrapped in a new one-key object; the row itself is const.
    Json holder = Json::object();
    holder[std::string(key)] = json_rows::Reparsed(*value);
    return GdsAbstractBase::GetIntKeyDataFromObject<T>(holder, key);
}

}  // namespace

GdsWorldBoss::GdsWorldBoss(const Json& row) : GdsAbstractBase(row) {
    UnlockTitanStar = Text(row, "unlock_titan_star");
    if (const Json* cost = Find(row, "player_cost")) PlayerCost = std::make_shared<Cost>(*cost);
    DisplayName = Text(row, "display_name");
    InitialChallengeTimes = Int32(row, "challenge_times");
    RewardChallengeTime = IntKeyMap<int64_t>(row, "get_time");
    ChallengeTimeCostList = json_rows::OptionalEntries<Cost>(row, "get_cost");
    MaxBuyTimes = Int32(row, "get_max");
    BattleTime = Int32(row, "battle_time");
    BattleBlood = Int32(row, "battle_blood");
    MaxViewRankingCount = Int32(row, "view_ranking_list");
    MaxChallengeRecordCount = Int32(row, "challenge_record");
    DamageMission = IntKeyMap<std::string>(row, "damage_misson");  // the design tables spell the key this way
}

GdsWorldBossStage::GdsWorldBossStage(const Json& row) : GdsAbstractBase(row) {
    StageId = Text(row, "boss_stage");
    // The guard makes the key optional, because ObjectEntries throws when it is missing.
    if (Find(row, "ranking_rewards"))
        RankingRewards = json_rows::ObjectEntries<ChallengeRankingReward>(row, "ranking_rewards");
    // An empty array under a threshold still adds an entry, whose Yield has no items.
    if (auto rewards = IntKeyMap<Json>(row, "damage_rewards"))
        for (auto& [threshold, entries] : *rewards)
            DamageRewardDic.emplace(threshold, std::make_shared<Yield>(entries));
}
