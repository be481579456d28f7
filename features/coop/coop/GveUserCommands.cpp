/*
 * Builds, checks and applies the player's commands on a co-op map. Construction fixes the map id
 * and its type, RequestData joins them with the keys a command adds, and GetResultCode answers
 * whether the command may run. Local changes are made in ServerClientCommonUpdateData, while
 * server answers go to ResponseProcess, where the three reward commands share GrantReply. Energy
 * and revivals are paid for in the local step, a repeated province reward only with the reply. The
 * changed records belong to the player's data and are looked up again by map id in each step.
 */
#include "features/coop/coop/GveUserCommands.h"

#include <utility>

#include "base/Exceptions.h"
#include "features/coop/coop/GveStageRecordData.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/records/GveStageData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The callers below test the result for null, which stands for a map without settings.
const GdsGveSetting* GveSettingOf(std::string_view gveId) {
    return OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
}

// The integer under key of a reply; fallback when it is missing or no integer.
int32_t ReplyInt(const Json& reply, const char* key, int32_t fallback) {
    // A number written as 3.0 parses as a floating value, not an integer, and so gives the
    // fallback too.
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_number_integer()) return fallback;
    return it->get<int32_t>();
}

// The player's activation count of a map type; null for a type without one.
int32_t* ActivationCountOf(UserData& user, std::string_view activeType) {
    // A pointer to the counter itself is returned, so that one lookup serves both the check and
    // the deduction of a revival. It points into user and must not outlive it.
    if (activeType == GdsGveSetting::NormalType) return &user.NormalGveHeroActiveTimes;
    if (activeType == GdsGveSetting::ActivityType) return &user.ActiveGveHeroActiveTimes;
    return nullptr;
}

// Runs while the command is still being constructed, so it works on the raw data. Data that is
// null or not a UserData, and a player without a record of the map, all count as 0 purchases.
int32_t BoughtTimesOf(const std::shared_ptr<Data>& data, std::string_view gveId) {
    auto* user = dynamic_cast<UserData*>(data.get());
    const GvePlayerData* record = user ? user->GetGvePlayerData(gveId) : nullptr;
    return record ? record->BuyGveEnergyTimes : 0;
}

// The argument is the number of purchases already made: 0 asks for the price of the first one, 2
// for that of the third.
std::shared_ptr<Cost> EnergyPriceOf(std::string_view gveId, int32_t times) {
    const GdsGveSetting* setting = GveSettingOf(gveId);
    return setting ? setting->GetEnergyPrice(times) : nullptr;
}

}  // namespace

// ---- shared shape ----

GveUserCommand::GveUserCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId)
    : AbstractUserCommand(time, std::move(data)), GveId(std::move(gveId)), ActiveType([this] {
          // This reads the member GveId, which is set by then only because the class declares it
          // before ActiveType. Swapping the two declarations would look up an unconstructed
          // string.
          const GdsGveSetting* setting = GveSettingOf(GveId);
          return setting ? setting->ActiveType : std::string();
      }()) {}

// The ordered JSON keeps keys as they are inserted: the common ones, then active_type, then those
// of the subclass. Name() is dereferenced unchecked, so a command sent through here must have one.
Json GveUserCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["active_type"] = ActiveType;
    AddRequestKeys(parameters);
    return Json::array({*Name(), std::move(parameters)});
}

// The result points into the player's data and is not owned by the caller. Use it within the
// current step instead of storing it.
GvePlayerData* GveUserCommand::Record(std::string_view what) {
    const std::shared_ptr<::UserData> user = UserData();
    GvePlayerData* record = user ? user->GetGvePlayerData(GveId) : nullptr;
    if (!record)
        engine::Log::Error(std::string(what) + ": the player holds no co-op record of \"" + GveId +
                           "\"; it is not changed");
    return record;
}

template <class Mark>
void GveUserCommand::GrantReply(const Json* reply, Mark&& mark) {
    // Without an object as reply nothing is granted and no success is raised, so listeners hear
    // nothing from here.
    if (!reply || !reply->is_object()) return;
    // A reward that does not read, or names a unit the design lacks, throws before anything changes, so the
    // reply is answered as failed.
    const CommonRewardsGain rewards(*reply);
    // This check has to stay ahead of mark: once mark has run, a price may be paid or a reward set
    // to Collected, and a throw would not undo it.
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // The mark goes first so that a province price is taken from what the player held before
        // the reward is added.
        mark(*user);
        rewards.GainRewards(*user, ChannelType::Free);
    }
    // Raised after the grant, so listeners that look at the player see the new holdings. It is
    // raised without a player as well, since the reward itself was readable.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(rewards.GetFullYield()));
}

// ---- "buy_gve_fight_times" ----

BuyGveFightTimesCommand::BuyGveFightTimesCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId)
    : GveUserCommand(time, data, std::move(gveId)),
      BuyTimes(BoughtTimesOf(data, GveId)),
      Price(EnergyPriceOf(GveId, BuyTimes)) {}

// BuyTimes is the count from construction, so the limit and the price belong to the same purchase.
// With MaxRecoveryTimes at 3, a BuyTimes of 2 goes on to the price check and 3 returns 2901.
int32_t BuyGveFightTimesCommand::GetResultCode() {
    const GdsGveSetting* setting = GveSettingOf(GveId);
    if (!setting) return CostCheckFailed;
    if (BuyTimes >= setting->MaxRecoveryTimes) return GveMaxEnergyBuyTime;
    if (!Price) return 0;
    const std::shared_ptr<::UserData> user = UserData();
    return user ? Price->Check(user.get(), nullptr) : CostCheckFailed;
}

// The price is paid here, ahead of the reply; ResponseProcess then writes only the energy and the
// purchase count.
void BuyGveFightTimesCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (Price)
        if (const std::shared_ptr<::UserData> user = UserData()) Price->Consume(user.get(), nullptr, 0);
}

void BuyGveFightTimesCommand::ResponseProcess(const Json* reply) {
    if (!reply || !reply->is_object()) return;
    // Both values are taken over as the server's totals, not added to the old ones. A key missing
    // from the reply is written as 0.
    if (const std::shared_ptr<::UserData> user = UserData())
        user->SetGveFightTimes(GveId, ReplyInt(*reply, "gve_energy", 0), ReplyInt(*reply, "gve_buy_times", 0));
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// ---- "resurrect_gve_hero" ----

ResurrectionGveHeroCommand::ResurrectionGveHeroCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                                       std::vector<std::string> heroIds)
    : GveUserCommand(time, std::move(data), std::move(gveId)), HeroIds(std::move(heroIds)) {}

void ResurrectionGveHeroCommand::AddRequestKeys(Json& parameters) const { parameters["hero_ids"] = HeroIds; }

int32_t ResurrectionGveHeroCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    const int32_t* count = user ? ActivationCountOf(*user, ActiveType) : nullptr;
    // The count is raised to at least 0 before the cast, because -1 as size_t would be a huge
    // number and let any list pass. With 2 activations left, 2 heroes pass and 3 return 100; an
    // empty list passes even at 0.
    if (!count || static_cast<size_t>(std::max(*count, 0)) < HeroIds.size()) return CostCheckFailed;
    return 0;
}

void ResurrectionGveHeroCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    int32_t* count = user ? ActivationCountOf(*user, ActiveType) : nullptr;
    // Without a counter for the type no hero is freed either. Otherwise the count falls by the
    // length of the list, so 5 activations and 3 ids leave 2, even if one of the ids is skipped
    // below.
    if (!count) return;
    *count -= static_cast<int32_t>(HeroIds.size());
    for (const std::string& id : HeroIds) {
        // Three things can be absent: the dictionary, the entry, and the hero the entry points to.
        // The remaining ids are still handled.
        const std::shared_ptr<HeroData>* hero = user->HeroDictionary ? user->HeroDictionary->get(id) : nullptr;
        if (!hero || !*hero) {
            engine::Log::Error("ResurrectionGveHeroCommand: the player holds no hero \"" + id + "\"; it is skipped");
            continue;
        }
        (*hero)->SetGveUsed(ActiveType, false);
    }
}

// ---- the rewards ----

void GetGveVictoryRewardCommand::ResponseProcess(const Json* reply) {
    // The lambda only sets the status. If the record is missing, Record logs it and GrantReply
    // still grants the reward.
    GrantReply(reply, [this](::UserData&) {
        if (GvePlayerData* record = Record("GetGveVictoryRewardCommand"))
            record->GveFinalRewards = ScheduledTaskStatus::Collected;
    });
}

GetIntegralRewardCommand::GetIntegralRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                                   int32_t rewardIndex)
    : GveUserCommand(time, std::move(data), std::move(gveId)), RewardIndex(rewardIndex) {}

void GetIntegralRewardCommand::AddRequestKeys(Json& parameters) const { parameters["reward_index"] = RewardIndex; }

void GetIntegralRewardCommand::ResponseProcess(const Json* reply) {
    GrantReply(reply, [this](::UserData&) {
        // The status is filed under the index as text, 3 becoming "3". PushGveAutoCommand builds
        // its key the same way, and the two must agree for a collected reward to replace the
        // claimable one.
        if (GvePlayerData* record = Record("GetIntegralRewardCommand"))
            record->SetGveScoreRewardsStatus(std::to_string(RewardIndex), ScheduledTaskStatus::Collected);
    });
}

GetProvinceRewardCommand::GetProvinceRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                                   std::string provinceId)
    : GveUserCommand(time, std::move(data), std::move(gveId)), ProvinceId(std::move(provinceId)) {}

void GetProvinceRewardCommand::AddRequestKeys(Json& parameters) const { parameters["province_id"] = ProvinceId; }

int32_t GetProvinceRewardCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return CostCheckFailed;
    const GvePlayerData* record = user->GetGvePlayerData(GveId);
    // A count of 0 is the free first collection, and a player without a record is treated alike.
    // From a count of 1 on, the price decides.
    if (!record || record->GetGveProvinceRewardsTimes(ProvinceId) < 1) return 0;
    const GdsGveSetting* setting = GveSettingOf(GveId);
    if (!setting) return CostCheckFailed;
    return setting->ProvincePrice ? setting->ProvincePrice->Check(user.get(), nullptr) : 0;
}

void GetProvinceRewardCommand::ResponseProcess(const Json* reply) {
    GrantReply(reply, [this](::UserData& user) {
        GvePlayerData* record = Record("GetProvinceRewardCommand");
        // Leaving the lambda early skips the price and the count, not the reward: GrantReply
        // carries on with the grant afterwards.
        if (!record) return;
        const int32_t times = record->GetGveProvinceRewardsTimes(ProvinceId);
        const GdsGveSetting* setting = GveSettingOf(GveId);
        if (!setting) {
            engine::Log::Error("GetProvinceRewardCommand: no co-op settings \"" + GveId + "\"; the count stays");
            return;
        }
        // The test uses the count from before this collection. At 0 nothing is paid and the count
        // becomes 1; at 1 the price is paid and it becomes 2.
        if (times >= 1 && setting->ProvincePrice) setting->ProvincePrice->Consume(&user, nullptr, 0);
        record->SetGveProvinceRewardsTimes(GveId, ProvinceId, times + 1);
    });
}

// ---- "get_gve_stage_record" ----

GetGveStageRecordCommand::GetGveStageRecordCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                                   std::string stageId)
    : GveUserCommand(time, std::move(data), std::move(gveId)), StageId(std::move(stageId)) {}

void GetGveStageRecordCommand::AddRequestKeys(Json& parameters) const { parameters["stage_id"] = StageId; }

void GetGveStageRecordCommand::ResponseProcess(const Json* reply) {
    if (!reply || !reply->is_object()) return;
    auto param = std::make_shared<GetGveStageRecordCommandParam>();
    auto it = reply->find("records");
    // A missing or null list is a valid answer: the success is raised with an empty Records.
    if (it != reply->end() && !it->is_null()) {
        // Records that do not read throw, so the reply is answered as failed.
        std::vector<GveStageRecordData> records;
        record_json::AtPath("records", [&] { record_json::ReadChecked(*it, records); });
        // Only a list that was read completely is moved into the shared entries, so listeners do
        // not get part of a reply.
        for (GveStageRecordData& record : records)
            param->Records.push_back(std::make_shared<GveStageRecordData>(std::move(record)));
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(param)));
}

// ---- the marks ----

GveCutSceneCommand::GveCutSceneCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, bool isStart)
    : GveUserCommand(time, std::move(data), std::move(gveId)), IsStart(isStart) {}

void GveCutSceneCommand::AddRequestKeys(Json& parameters) const { parameters["is_start"] = IsStart; }

void GveCutSceneCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // The conditional picks one of the two fields itself, not a copy, so the assignment marks the
    // start or the end scene in the record.
    if (GvePlayerData* record = Record("GveCutSceneCommand"))
        (IsStart ? record->GveStartCutScene : record->GveEndCutScene) = true;
}

void GveMarkPopupCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // Name() is virtual, so the log line carries the wire name of the automatic variant when that
    // one runs.
    if (GvePlayerData* record = Record(Name().value_or("GveMarkPopupCommand"))) record->PopupView = true;
}

// ---- "auto_gve_end" ----

GveTimeAutoUserCommand::GveTimeAutoUserCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                               GveDataStatus status)
    : GveUserCommand(time, std::move(data), std::move(gveId)), Status(status) {}

void GveTimeAutoUserCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // The status is checked before the player is looked up, so a bad one throws even when there
    // would be nothing to change.
    switch (Status) {
        case GveDataStatus::NotOpened:
        case GveDataStatus::Preparing:
        case GveDataStatus::Fighting:
        case GveDataStatus::Settlement:
            break;
        default:
            throw ArgumentOutOfRangeException("GveTimeAutoUserCommand: the status " +
                                              std::to_string(static_cast<int32_t>(Status)) + " is no window boundary.");
    }
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || Status == GveDataStatus::Preparing) return;
    // Called for its null test and log line only; the two UserData methods below take the map id
    // instead of the record.
    if (!Record("GveTimeAutoUserCommand")) return;
    // By now Preparing has returned and unknown values have thrown, so the last branch is reached
    // by Settlement alone. A new status allowed in the switch above would fall into it as well.
    if (Status == GveDataStatus::NotOpened)
        user->GveEnd(GveId);
    else if (Status == GveDataStatus::Fighting)
        user->GveFightStartTime(Time, GveId);
    else if (GvePlayerData* record = user->GetGvePlayerData(GveId))
        record->GveEnergyTime = 0;
}

// ---- "auto_push_gve" ----

PushGveAutoCommand::PushGveAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<PushGveData> push)
    : AbstractUserCommand(time, std::move(data)), Push(std::move(push)) {}

void PushGveAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !Push) return;
    GvePlayerData* record = user->GetGvePlayerData(Push->GveId);
    if (!record) {
        engine::Log::Error("PushGveAutoCommand: the player holds no co-op record of \"" + Push->GveId +
                           "\"; it is not changed");
        return;
    }
    for (const std::string& province : Push->ProvinceIds)
        record->SetGveProvinceRewardsStatus(province, ScheduledTaskStatus::Accepted);
    // Indexes become text keys here, matching the key GetIntegralRewardCommand later sets to
    // Collected.
    for (int32_t index : Push->ScoreRewards)
        record->SetGveScoreRewardsStatus(std::to_string(index), ScheduledTaskStatus::Accepted);
    // A push without a final reward leaves that status as it is.
    if (Push->FinalReward && record->GveFinalRewards != ScheduledTaskStatus::Ended)
        record->GveFinalRewards = ScheduledTaskStatus::Accepted;
}

// ---- "refresh_gve_end" ----

Json GveEndRefreshCommand::RequestData() const { return Json::array({std::string(WireName), GetCommonRequestParam()}); }
