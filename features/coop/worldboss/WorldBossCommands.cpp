/*
 * Builds the world boss requests and applies their replies to the held player data. RequestData
 * joins the common keys with those of AddRequestKeys; ResponseProcess later reads the reply,
 * changes the standings, counts or rewards, and raises ExecuteSuccessEvent last, so that listeners
 * find the new state. The two automatic commands bypass this and change the player data in
 * ServerClientCommonUpdateData. A sent command whose reply is no object changes nothing and raises
 * no success. The fight end also keeps its result in a static that outlives the command.
 */
#include "features/coop/worldboss/WorldBossCommands.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "battle/flow/FightSettlement.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossRules.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/records/BattleLog.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// Covers both a null pointer and a reply of another JSON kind, so handlers may dereference and
// search the reply once this has passed.
bool HasObject(const Json* reply) { return reply && reply->is_object(); }

// The member under key read into value when present and of the right shape; false otherwise (a wrong shape is
// logged by the caller's name).
template <class T>
bool ReadMember(const Json& reply, const char* key, T& value) {
    auto it = reply.find(key);
    // An absent or null member counts as not sent and is not logged; only a present member of the
    // wrong shape is.
    if (it == reply.end() || it->is_null()) return false;
    try {
        // Reading goes into a temporary, so a failure halfway through a list leaves the caller's
        // value untouched. MemberOr and the optional lists of the fight end depend on this.
        T read{};
        record_json::ReadChecked(*it, read);
        value = std::move(read);
        return true;
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("World boss reply: \"") + key + "\" does not read: " + e.what());
        return false;
    }
}

// An int member, fallback when it is missing or does not read.
template <class T>
T MemberOr(const Json& reply, const char* key, T fallback) {
    T value = fallback;
    // The result can be ignored because a failed read leaves the fallback in place.
    ReadMember(reply, key, value);
    return value;
}

// The rank after a fight: an unranked player takes the new rank, an unranked result never replaces a held
// rank, otherwise the better (smaller) index.
int64_t RankAfterFight(int64_t held, int64_t fresh) {
    // Negative means unranked on either side, so both signs are tested before the minimum;
    // otherwise -1 would win as the smallest. Held 33 with fresh 80 stays 33, held 33 with fresh
    // 20 becomes 20, and held -1 with fresh 80 becomes 80.
    if (fresh < 0) return held;
    if (held < 0) return fresh;
    return std::min(held, fresh);
}

}  // namespace

// ---- shared shape ----

nlohmann::ordered_json WorldBossRequestCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    AddRequestKeys(parameters);
    // The request is a two-element array of name and parameters. Name() is dereferenced unchecked,
    // so each concrete command built on this class has to return a name.
    return Json::array({*Name(), std::move(parameters)});
}

void WorldBossRequestCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// ---- "kingdom_boss_challenge_info" ----

GetWorldBossInfoCommand::GetWorldBossInfoCommand(int64_t time, std::shared_ptr<::Data> data, bool isNewBoss)
    : WorldBossRequestCommand(time, std::move(data)), IsNewBoss(isNewBoss) {}

void GetWorldBossInfoCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["request_new_boss"] = IsNewBoss;
}

void GetWorldBossInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    auto standings = std::make_shared<WorldBossData>();
    try {
        // The whole reply is read into a fresh object first; if it fails, the held standings stay
        // and no success is raised.
        record_json::ReadChecked(*reply, *standings);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("\"kingdom_boss_challenge_info\": the standings do not read: ") + e.what());
        return;
    }
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // The null test comes first because the last test dereferences the held standings. With
        // boss 8001 held, a plain reply for 8002 is not stored, while the same reply to a new-boss
        // request is.
        if (!user->WorldBossData || IsNewBoss || standings->BossStageId == user->WorldBossData->BossStageId)
            user->WorldBossData = standings;
        if (IsNewBoss) {
            auto info = reply->find("new_boss_info");
            // A reply without the member passes a JSON null, so the summary's initialisation runs
            // for every new-boss reply while a player is held.
            user->InitWorldBossData(info == reply->end() ? Json() : *info);
        }
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, standings);
}

std::string GetWorldBossInfoCommand::GetLocalResponseData() const {
    // Same name-and-body array as a request, with fixed sample standings in the body.
    return Json::array({std::string(WireName), Json{{"status", "0"},
                                                    {"boss_stage_id", "8001"},
                                                    {"max_damage", 2320},
                                                    {"rank_index", 33},
                                                    {"boss_total_damage", 2320}}})
        .dump();
}

// ---- "push_kingdom_boss_unlock" ----

PushWorldBossUnlockCommand::PushWorldBossUnlockCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       nlohmann::ordered_json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

void PushWorldBossUnlockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Cleared first, so the early return without a player leaves no earlier change information
    // behind.
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (PushObject.is_object())
        if (auto info = PushObject.find("kingdom_boss_info"); info != PushObject.end() && info->is_object())
            user->InitWorldBossData(*info);
    // Set even when the push held no usable object; listeners then receive the summary already
    // held.
    changeInfo.Set(user->WorldBossInfo);
}

// ---- "remove_world_boss_force_pop" ----

RemoveWorldBossForcePopCommand::RemoveWorldBossForcePopCommand(int64_t time, std::shared_ptr<::Data> data,
                                                               ForcePop record)
    : AbstractUserCommand(time, std::move(data)), Record(std::move(record)) {}

void RemoveWorldBossForcePopCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // The records are keyed by the number of the kind, so this drops whatever is held under that
    // kind, not just this very record. Erasing a missing key does nothing.
    if (user && user->ForcePopDic) user->ForcePopDic->erase(static_cast<int32_t>(Record.Type));
}

// ---- "kingdom_boss_buy_challenge_times" ----

WorldBossBuyChallengeTimesCommand::WorldBossBuyChallengeTimesCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                     int32_t curTimes)
    : WorldBossRequestCommand(time, std::move(data)), CurTimes(curTimes) {}

void WorldBossBuyChallengeTimesCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    const int32_t energy = MemberOr<int32_t>(*reply, "world_boss_energy", 0);
    // The fallback -1 lies below any real count, so the maximum taken further down keeps the held
    // purchases when the reply names none.
    const int32_t buyTimes = MemberOr<int32_t>(*reply, "buy_times", -1);
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // No price for a count without purchase data or an empty price list: nothing is taken.
        if (const GdsWorldBoss* boss = GdsManager::GdsWorldBoss())
            if (const Cost* price = world_boss::PurchasePrice(boss->ChallengeTimeCostList, CurTimes))
                price->Consume(user.get(), nullptr, 0);
        // The reply's count replaces the held one instead of being added to it, unlike the
        // automatic grant.
        user->SetWorldBossEnergy(energy);
        // Purchases only move up here: held 2 with a reply of 3 gives 3, held 2 with a missing
        // member gives max(2, -1) = 2.
        if (user->WorldBossData) user->WorldBossData->BuyTimes = std::max(user->WorldBossData->BuyTimes, buyTimes);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// ---- "kingdom_boss_fight_end" ----

std::shared_ptr<WorldBossFightSettlement> WorldBossFightEndCommand::FightSettlement;

WorldBossFightEndCommand::WorldBossFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                   std::shared_ptr<::BattleLog> log)
    : WorldBossRequestCommand(time, std::move(data)), Log(std::move(log)) {
    // The member is tested, not the parameter, which is already moved from and therefore null. The
    // request keys and the local response dereference Log without a check of their own.
    if (!Log) throw ArgumentException("A world boss fight end needs a battle log.", "log");
}

void WorldBossFightEndCommand::ResetStaticFields() { FightSettlement = nullptr; }

void WorldBossFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const { parameters["log"] = *Log; }

void WorldBossFightEndCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    const std::shared_ptr<::UserData> user = UserData();
    // Leaving here also keeps the previous FightSettlement and raises no success, so a result view
    // would still find the older fight.
    if (!user || !user->WorldBossData) return;
    ::WorldBossData& standings = *user->WorldBossData;
    // Everything is read before anything changes.
    const int32_t damage = MemberOr<int32_t>(*reply, "damage", 0);
    const int32_t oldRank = MemberOr<int32_t>(*reply, "old_rank", 0);
    const int32_t newRank = MemberOr<int32_t>(*reply, "new_rank", 0);
    const int32_t totalDamage = MemberOr<int32_t>(*reply, "player_total_damage", 0);
    std::optional<std::vector<std::shared_ptr<MemberData>>> summaries;
    std::optional<std::vector<int32_t>> damages;
    std::optional<std::vector<WorldBossHitRecord>> records;
    // The array test quietly skips a missing or differently shaped list. An empty optional then
    // means that the standings keep the list they hold; the same goes for the two lists below.
    if (reply->contains("damage_player_summaries") && (*reply)["damage_player_summaries"].is_array())
        ReadMember(*reply, "damage_player_summaries", summaries);
    if (reply->contains("damage_list") && (*reply)["damage_list"].is_array())
        ReadMember(*reply, "damage_list", damages);
    if (reply->contains("record_list") && (*reply)["record_list"].is_array())
        ReadMember(*reply, "record_list", records);

    auto settlement = std::make_shared<WorldBossFightSettlement>(::FightType::WorldBoss);
    settlement->Damage = damage;
    settlement->OldRank = oldRank;
    settlement->NewRank = newRank;
    // Taken before the standings are raised, so the settlement holds the best from before this
    // fight. With 2320 held and 3000 dealt, it keeps 2320 while the standings move to 3000;
    // swapping the steps would hide the new record.
    settlement->MaxRecordDamage = static_cast<int32_t>(standings.MaxDamage);
    standings.RankIndex = RankAfterFight(standings.RankIndex, newRank);
    standings.MaxDamage = std::max<int64_t>(standings.MaxDamage, damage);
    // The maximum keeps the held total when the reply lacks one, since the fallback is 0.
    standings.MyTotalDamage = std::max<int64_t>(standings.MyTotalDamage, totalDamage);
    if (summaries) {
        settlement->PlayerSummry = *summaries;
        // The standings keep the raw JSON of the summaries, while the settlement gets the parsed
        // members.
        standings.PlayerDamageRankList = (*reply)["damage_player_summaries"];
    }
    if (damages) {
        settlement->DamageList = *damages;
        standings.DamageNumRankList = damages;
    }
    if (records) {
        // Each record is copied into its own object, so the settlement shares none with the list
        // the standings take over below.
        for (const WorldBossHitRecord& record : *records)
            settlement->RecordList.push_back(std::make_shared<WorldBossHitRecord>(record));
        standings.WorldBossHitRecords = records;
    }
    // The dictionary is optional and has to exist before the team used for this boss fight is
    // remembered; an earlier entry for the same team type is overwritten.
    if (!user->TeamTypeDictionary) user->TeamTypeDictionary.emplace();
    user->TeamTypeDictionary->insert_or_assign(GdsEnumTeamType::TitanTeam, WorldBossFightBeginCommand::TeamId);
    // Published before the event, so that a listener reading the static finds this fight and not
    // the one before.
    FightSettlement = settlement;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, settlement);
}

std::string WorldBossFightEndCommand::GetLocalResponseData() const {
    return Json::array({std::string(WireName), Json{{"status", "0"},
                                                    {"damage", Log->TitanDamage},
                                                    {"max_record_damage", 99998},
                                                    {"old_rank", 99},
                                                    {"new_rank", 80}}})
        .dump();
}

// ---- "kingdom_boss_rank_list" ----

void WorldBossRankListCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    const auto summaries = reply->find("damage_player_summaries");
    std::optional<std::vector<int32_t>> damages;
    // The order matters: the iterator is dereferenced only after the end test, and the damages are
    // read only once the summaries have proved to be an array. Both lists must be present, so they
    // are replaced together or not at all.
    if (summaries == reply->end() || !summaries->is_array() || !ReadMember(*reply, "damage_list", damages) ||
        !damages) {
        engine::Log::Error("\"kingdom_boss_rank_list\": the reply lacks its ranking lists; nothing changes");
        return;
    }
    const int64_t maxDamage = MemberOr<int64_t>(*reply, "max_damage", 0);
    const int32_t rank = MemberOr<int32_t>(*reply, "rank_index", 0);
    if (const std::shared_ptr<::UserData> user = UserData(); user && user->WorldBossData) {
        user->WorldBossData->PlayerDamageRankList = *summaries;
        user->WorldBossData->DamageNumRankList = std::move(damages);
        // Best damage and rank are replaced outright, so unlike after a fight they can also get
        // worse, as when other players have overtaken this one.
        user->WorldBossData->MaxDamage = maxDamage;
        user->WorldBossData->RankIndex = rank;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// ---- "kingdom_boss_total_damage_reward" ----

WorldBossSelfDamageRewardCommand::WorldBossSelfDamageRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   int32_t rewardId)
    : WorldBossRequestCommand(time, std::move(data)), RewardId(rewardId) {}

void WorldBossSelfDamageRewardCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    // The key takes a list, so the single threshold is wrapped in an array.
    parameters["task_ids"] = Json::array({RewardId});
}

int32_t WorldBossSelfDamageRewardCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // The pointers are tested before the unlocked flag is read through one of them, and before the
    // window is dereferenced below.
    if (!user || !user->WorldBossInfo || !user->WorldBossStateData || !user->WorldBossInfo->WorldBossUnlocked)
        return WorldBossNotAvailable;
    const WorldBossStateData& window = *user->WorldBossStateData;
    // Both ends belong to the window: with a fight from 100 to 200, the times 100 and 200 pass,
    // and 99 and 201 give the code for not available.
    if (user->UpdateTime < window.FightStartTime || user->UpdateTime > window.FightEndTime)
        return WorldBossNotAvailable;
    return 0;
}

void WorldBossSelfDamageRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    std::optional<CommonRewardsGain> rewards;
    try {
        // Built before the threshold is marked, so rewards that do not read leave it unclaimed.
        rewards.emplace(*reply);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("\"kingdom_boss_total_damage_reward\": the rewards do not read: ") + e.what());
        return;
    }
    if (const std::shared_ptr<::UserData> user = UserData()) {
        if (user->WorldBossData) {
            auto& claimed = user->WorldBossData->ClaimedRewardList;
            // The list is optional and may not exist before the first claim.
            if (!claimed) claimed.emplace();
            claimed->push_back(RewardId);
        }
        // Outside the standings test: the rewards are granted even when no standings are held to
        // mark the claim in.
        rewards->GainRewards(*user, ChannelType::Android);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, rewards->GetFullYield());
}

// ---- "kingdom_boss_task_reward" ----

WorldBossTaskRewardCommand::WorldBossTaskRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       int32_t lastMissionIndex, int32_t collectRewardCount)
    : WorldBossRequestCommand(time, std::move(data)),
      LastMissionIndex(lastMissionIndex),
      CollectRewardCount(collectRewardCount) {}

void WorldBossTaskRewardCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    // The request sends the index known to the caller; the reply's member of the same name is what
    // gets stored.
    parameters["task_index"] = LastMissionIndex;
    parameters["num"] = CollectRewardCount;
}

void WorldBossTaskRewardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!HasObject(reply)) return;
    std::optional<CommonRewardsGain> rewards;
    try {
        // As with the damage reward, unreadable rewards end the handling before the collected
        // index moves.
        rewards.emplace(*reply);
    } catch (const record_json::JsonReadError& e) {
        engine::Log::Error(std::string("\"kingdom_boss_task_reward\": the rewards do not read: ") + e.what());
        return;
    }
    const int32_t collected = MemberOr<int32_t>(*reply, "task_index", -1);
    if (const std::shared_ptr<::UserData> user = UserData()) {
        if (user->WorldBossData) user->WorldBossData->CollectedMissionIndex = collected;
        rewards->GainRewards(*user, ChannelType::Free);
    }
    // The yield is handed to listeners for display or further use even if no player was there to
    // receive it.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, rewards->GetFullYield());
}
