/*
 * Carries three arms race exchanges: claiming a level's reward, asking for the ranking, and taking
 * in level states pushed by the server. The two requests build their parameters from the common
 * ones plus the race id, and when the reply arrives they hand their result to listeners through
 * ExecuteSuccessEvent. The claim and the push both write a race's MultiRewardsDic in the user
 * data, the claim one level at a time and the push the whole map. The ranking only goes to the
 * listeners and is not stored here.
 */
#include "features/armsrace/ArmsRaceCommands.h"

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

// ---- claim a level ----

ClaimArmsRaceRewardsCommand::ClaimArmsRaceRewardsCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::string armsRaceId, int32_t index)
    : AbstractUserCommand(time, std::move(data)), ArmsRaceId(std::move(armsRaceId)), Index(index) {}

Json ClaimArmsRaceRewardsCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["base_id"] = ArmsRaceId;
    parameters["index"] = Index;
    return Json::array({std::string(WireName), std::move(parameters)});
}

// Everything that can reject the reply runs before the first change to the user, so a malformed
// reply grants nothing and marks no level.
void ClaimArmsRaceRewardsCommand::ResponseProcess(const Json* reply) {
    if (!reply || !reply->is_object()) throw FormatException("the reply is not an object");
    CommonRewardsGain rewards(Json::object());
    try {
        rewards = CommonRewardsGain(*reply);
    } catch (const record_json::JsonReadError& e) {
        // A read error is passed on as FormatException, so callers meet the same exception type as
        // for a reply that is not an object.
        throw FormatException(e.what());
    }
    CommonRewardsGain::RequireKnownDesigns(rewards.Heroes, rewards.Troops, rewards.Equipments,
                                           rewards.YieldResult.get());
    // result and rewards.YieldResult are one shared object from here on, so the equipment added
    // further down reaches the listeners. A reply without a yield gets an empty one, so the event
    // never carries null.
    std::shared_ptr<YieldResult> result = rewards.YieldResult ? rewards.YieldResult : std::make_shared<YieldResult>();
    rewards.YieldResult = result;

    std::shared_ptr<::UserData> user = UserData();
    if (user) {
        rewards.GainRewards(*user, ChannelType::Free);
        ArmsRaceData* record = user->ArmsRaceDataDic ? user->ArmsRaceDataDic->get(ArmsRaceId) : nullptr;
        if (record) {
            if (!record->MultiRewardsDic) record->MultiRewardsDic.emplace();
            // Levels are keyed by their index as text, so Index 2 writes "2". A claim repeated for
            // the same level just overwrites the entry with the same state.
            record->MultiRewardsDic->insert_or_assign(std::to_string(Index), ScheduledTaskStatus::Collected);
        } else {
            engine::Log::Error(std::string(WireName) + ": the player holds no record of \"" + ArmsRaceId +
                               "\"; the rewards are granted and no level state is written");
        }
    }
    // The equipment came as records, not through the gain: shown once each, after the gain.
    if (rewards.Equipments)
        for (const auto& [id, baseId] : *rewards.Equipments) {
            auto item = std::make_shared<YieldItemEquipment>();
            item->Init(baseId, 1);
            result->Items.push_back(std::move(item));
        }
    // Raised even when there is no user or no race record, so a waiting screen still gets its
    // result.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

// ---- the ranking ----

GetArmsRaceRankingInfoCommand::GetArmsRaceRankingInfoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                             std::string armsRaceId)
    : AbstractUserCommand(time, std::move(data)), ArmsRaceId(std::move(armsRaceId)) {}

Json GetArmsRaceRankingInfoCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["base_id"] = ArmsRaceId;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void GetArmsRaceRankingInfoCommand::ResponseProcess(const Json* reply) {
    auto ranking = std::make_shared<ArmsRaceDataRanking>();
    ranking->PlayerRankList = ReadReplyMember<std::vector<LeaderBoardPlayerBriefInfo>>(reply, "player_rank_list");
    ranking->Ranking = ReadReplyMember<int32_t>(reply, "ranking");
    ranking->Score = ReadReplyMember<int32_t>(reply, "score");
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(ranking));
}

// ---- the pushed level states ----

PushArmsRaceStateCommand::PushArmsRaceStateCommand(int64_t time, std::shared_ptr<::Data> data, Json pushed)
    : AbstractUserCommand(time, std::move(data)), Pushed(std::move(pushed)) {}

// A push whose parameters are not an object yields null and no command.
std::shared_ptr<AbstractCommand> PushArmsRaceStateCommand::FromPush(int64_t time, std::shared_ptr<::Data> data,
                                                                    const Json& parameters) {
    if (!parameters.is_object()) return nullptr;
    return std::make_shared<PushArmsRaceStateCommand>(time, std::move(data), parameters);
}

void PushArmsRaceStateCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Set before any early return, so listeners receive the full push even when no record changes.
    changeInfo = CommandChangeInfo(std::make_shared<Json>(Pushed));
    auto states = Pushed.find("reward_state");
    if (states == Pushed.end() || states->is_null()) return;
    if (!states->is_object()) {
        engine::Log::Error(std::string(WireName) + ": \"reward_state\" is not an object; nothing changed");
        return;
    }
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ArmsRaceDataDic) return;
    for (const auto& [id, levels] : states->items()) {
        ArmsRaceData* record = user->ArmsRaceDataDic->get(id);
        // A race the player holds no record of is skipped, and the remaining ones are still read.
        if (!record) continue;
        // Read into a fresh map first, so a failure halfway through cannot leave the record partly
        // changed.
        Dict<ScheduledTaskStatus> read;
        try {
            record_json::ReadChecked(levels, read);
        } catch (const record_json::JsonReadError& e) {
            // A malformed map keeps the record's states as they were.
            engine::Log::Error(std::string(WireName) + ": \"" + id + "\": " + e.what());
            continue;
        }
        // The map is replaced, not merged: if the record holds levels "0" and "1" and the push
        // names only "1", the entry for "0" is gone.
        record->MultiRewardsDic = std::move(read);
    }
}
