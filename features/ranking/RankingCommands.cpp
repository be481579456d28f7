/*
 * Builds the ranking requests and turns their replies into stored data and change infos. Each
 * command derived from RankingCommandBase supplies RequestData and Apply; ResponseProcess calls
 * Apply and raises either the success event with its result or the fail event. Apply reads through
 * Member, which throws on a missing or malformed member, and writes shared state such as
 * RankingData, RankingMemberInfo or the user's reward marks after its reads. PushRankHintCommand
 * stands apart: it has no request here and marks a reward from a pushed object.
 */
#include "features/ranking/RankingCommands.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/NumberParse.h"
#include "features/campaign/commands/CampaignRewardReply.h"
#include "features/ranking/RankingData.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "net/records/RankingInfo.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;
using record_json::JsonReadError;

namespace {

// Lets Member decide at compile time that a string target takes its text unparsed.
template <class T>
struct IsText : std::is_same<T, std::string> {};

// The member key of the reply as T. The server may send a structured member as its JSON text, so a text where a
// record, list or map is expected is parsed first. A missing member is an error: every reply holds the keys its
// command reads.
template <class T>
T Member(const Json& reply, const char* key) {
    // In nlohmann json, find gives end() on a value that is no object too, so such a reply also
    // fails here as a missing member.
    auto it = reply.find(key);
    if (it == reply.end()) throw JsonReadError(key, "the member is missing");
    T out{};
    record_json::AtPath(key, [&] {
        // Strings and numbers skip the unwrapping. The text "[1]" stays text for a string target,
        // but is parsed into an array of one element for a vector.
        if constexpr (!IsText<T>::value && !std::is_arithmetic_v<T>) {
            if (it->is_string()) {
                // With exceptions turned off, bad text comes back as a discarded value, which is
                // then thrown as a JsonReadError like the other read failures.
                Json parsed = Json::parse(it->get_ref<const std::string&>(), nullptr, false);
                if (parsed.is_discarded()) throw JsonReadError("the text is no JSON");
                record_json::ReadChecked(parsed, out);
                return;
            }
        }
        record_json::ReadChecked(*it, out);
    });
    return out;
}

// The leaders of a list reply, keyed by board id, before the store is touched.
template <class Entry>
void FillStore(const Json& reply, const char* leadersKey, OrderedMap<std::string, Entry>& map,
               std::vector<std::string>& list) {
    // Both members are read into locals first. If the second one throws, map and list still hold
    // their former, matching content.
    auto leaders = Member<OrderedMap<std::string, Entry>>(reply, leadersKey);
    auto indexes = Member<std::vector<std::string>>(reply, "indexes");
    map.clear();
    for (auto& [id, entry] : leaders) map.insert_or_assign(id, std::move(entry));
    list.clear();
    list.insert(list.end(), indexes.begin(), indexes.end());
}

}  // namespace

RankingCommandBase::RankingCommandBase(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                                       std::string leaderBoardId)
    : AbstractUserCommand(time, std::move(data)), RankType(rankType), LeaderBoardId(std::move(leaderBoardId)) {}

// The list request covers a whole rank type and passes false, which leaves out its empty board id;
// the other commands pass true.
Json RankingCommandBase::RankRequest(bool withBoard) const {
    Json parameters = GetCommonRequestParam();
    parameters["rank_type"] = static_cast<int32_t>(RankType);
    if (withBoard) parameters["leader_board_id"] = LeaderBoardId;
    return parameters;
}

// Relies on a rule for each Apply: finish the reads that can throw before the first write.
// Otherwise the failure branch would report that nothing changed when something had.
void RankingCommandBase::ResponseProcess(const Json* reply) {
    CommandChangeInfo changeInfo;
    try {
        // A null reply is thrown as well, so that it takes the same log and fail event as a
        // malformed one.
        if (!reply) throw JsonReadError("the reply is no object");
        changeInfo = Apply(*reply);
    } catch (const std::exception& e) {
        engine::Log::Error(Name().value_or("") + ": the reply does not read; nothing is changed: " + e.what());
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Server, Ranking::UnreadableReply);
        return;
    }
    // Stands outside the try, so an exception from a success listener is not reported as an
    // unreadable reply.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, changeInfo);
}

GetRankingListCommand::GetRankingListCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType)
    : RankingCommandBase(time, std::move(data), rankType, std::string()) {}

Json GetRankingListCommand::RequestData() const { return Json::array({std::string(Command), RankRequest(false)}); }

CommandChangeInfo GetRankingListCommand::Apply(const Json& reply) {
    // The branch is the request's kind, whatever the reply holds; the other kind's store is left alone.
    if (Ranking::IsPlayerKind(RankType))
        FillStore(reply, "player_ranks", RankingData::RankingPlayerShowDic, RankingData::PlayerList);
    else
        FillStore(reply, "alliance_ranks", RankingData::RankingAllianceShowDic, RankingData::AllianceList);
    // Listeners receive a copy of the whole reply, while the parsed leaders are found in
    // RankingData.
    return std::make_shared<Json>(reply);
}

GetRankingInfoCommand::GetRankingInfoCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                                             std::string leaderBoardId)
    : RankingCommandBase(time, std::move(data), rankType, std::move(leaderBoardId)) {}

Json GetRankingInfoCommand::RequestData() const { return Json::array({std::string(Command), RankRequest(true)}); }

// The player members and the alliance members must all be present, whichever kind was asked for;
// one missing key fails the whole reply.
CommandChangeInfo GetRankingInfoCommand::Apply(const Json& reply) {
    auto info = std::make_shared<RankingInfo>();
    info->PlayerRankList = Member<std::vector<LeaderBoardPlayerBriefInfo>>(reply, "player_rank_list");
    info->Ranking = Member<int32_t>(reply, "ranking");
    info->Score = Member<std::string>(reply, "score");
    info->StageId = Member<std::string>(reply, "stage_id");
    info->AllianceRankList = Member<std::vector<LeaderBoardAllianceBriefInfo>>(reply, "alliance_rank_list");
    info->AllianceRanking = Member<int32_t>(reply, "alliance_ranking");
    info->AllianceScore = Member<std::string>(reply, "alliance_score");
    info->SelfAlliance = Member<std::shared_ptr<LeaderBoardAllianceBriefInfo>>(reply, "self_alliance");
    // False for both kinds here. LeaderBoardView does not read it and goes by which list has
    // entries.
    info->IsPlayer = false;
    // The shared tables are emptied only after the last Member call, so a bad reply leaves the
    // former entries. If an id occurs twice, the later entry stays in the table while the list
    // keeps both.
    RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.clear();
    RankingMemberInfo::LeaderBoardAllianceBriefInfoDic.clear();
    for (const LeaderBoardPlayerBriefInfo& entry : info->PlayerRankList)
        RankingMemberInfo::LeaderBoardPlayerBriefInfoDic.insert_or_assign(entry.PlayerId, entry);
    for (const LeaderBoardAllianceBriefInfo& entry : info->AllianceRankList)
        RankingMemberInfo::LeaderBoardAllianceBriefInfoDic.insert_or_assign(entry.AllianceId, entry);
    return info;
}

GetRankRewardListCommand::GetRankRewardListCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                                                   std::string leaderBoardId)
    : RankingCommandBase(time, std::move(data), rankType, std::move(leaderBoardId)) {}

Json GetRankRewardListCommand::RequestData() const { return Json::array({std::string(Command), RankRequest(true)}); }

// Writes no shared state: the result travels in the change info alone.
CommandChangeInfo GetRankRewardListCommand::Apply(const Json& reply) {
    auto info = std::make_shared<RankingInfo>();
    info->PlayerRankDic = Member<OrderedMap<std::string, LeaderBoardPlayerBriefInfo>>(reply, "player_reward_dict");
    info->AllianceRankDic =
        Member<OrderedMap<std::string, LeaderBoardAllianceBriefInfo>>(reply, "alliance_reward_dict");
    // The kind comes from the request, as the reply has to hold both dictionaries and so does not
    // tell.
    info->IsPlayer = Ranking::IsPlayerKind(RankType);
    return info;
}

ShowCompleteCommand::ShowCompleteCommand(int64_t time, std::shared_ptr<::Data> data, ::RankType rankType,
                                         std::string leaderBoardId, std::string rewardIndex)
    : RankingCommandBase(time, std::move(data), rankType, std::move(leaderBoardId)),
      RewardIndex(std::move(rewardIndex)) {}

// The same board request as for the reward list, narrowed to one reward by its index.
Json ShowCompleteCommand::RequestData() const {
    Json parameters = RankRequest(true);
    parameters["reward_index"] = RewardIndex;
    return Json::array({std::string(Command), std::move(parameters)});
}

// Both lists are required in the reply, and IsPlayer tells the listener which one to use.
CommandChangeInfo ShowCompleteCommand::Apply(const Json& reply) {
    auto info = std::make_shared<RankingInfo>();
    info->PlayerRankList = Member<std::vector<LeaderBoardPlayerBriefInfo>>(reply, "player_reward_list");
    info->AllianceRankList = Member<std::vector<LeaderBoardAllianceBriefInfo>>(reply, "alliance_reward_list");
    info->IsPlayer = Ranking::IsPlayerKind(RankType);
    return info;
}

CollectRankingRewardCommand::CollectRankingRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         ::RankType rankType, std::string leaderBoardId,
                                                         std::string rewardIndex)
    : RankingCommandBase(time, std::move(data), rankType, std::move(leaderBoardId)),
      RewardIndex(std::move(rewardIndex)) {}

// FromRequest reads rank_type, leader_board_id and reward_index back by these names, so a changed
// key has to change there too.
Json CollectRankingRewardCommand::RequestData() const {
    Json parameters = RankRequest(true);
    parameters["reward_index"] = RewardIndex;
    return Json::array({std::string(Command), std::move(parameters)});
}

// Rebuilds a claim from its request parameters. Anything missing, mistyped or out of range gives
// null instead of an exception, so the caller has to test the result.
std::shared_ptr<CollectRankingRewardCommand> CollectRankingRewardCommand::FromRequest(int64_t time,
                                                                                      std::shared_ptr<::Data> data,
                                                                                      const Json& parameters) {
    if (!parameters.is_object()) return nullptr;
    // Takes JSON strings only: a reward_index of "3" is accepted, the number 3 is not.
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = parameters.find(key);
        if (it == parameters.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    // The request writes the rank type as its integer; a decimal text is taken as well.
    std::optional<int64_t> rank;
    if (auto it = parameters.find("rank_type"); it != parameters.end()) {
        if (it->is_number_integer())
            rank = it->get<int64_t>();
        else if (it->is_string())
            rank = base::TryParseInt64(it->get_ref<const std::string&>());
    }
    std::optional<std::string> id = text("leader_board_id");
    std::optional<std::string> index = text("reward_index");
    // The range is tested on the 64-bit value before the cast to the enum. Both 2 and "2" pass;
    // -1, 4 and the fraction type 2.0 give null.
    if (!rank || *rank < 0 || *rank > 3 || !id || !index) return nullptr;
    return std::make_shared<CollectRankingRewardCommand>(time, std::move(data), static_cast<::RankType>(*rank),
                                                         std::move(*id), std::move(*index));
}

CommandChangeInfo CollectRankingRewardCommand::Apply(const Json& reply) {
    // Member already unwraps one layer of JSON text for a Json target; the test below takes off a
    // second layer if the value is still a string.
    auto yieldJson = Member<Json>(reply, "yield_result");
    if (yieldJson.is_string()) {
        Json parsed = Json::parse(yieldJson.get_ref<const std::string&>(), nullptr, false);
        if (parsed.is_discarded()) throw JsonReadError("yield_result", "the text is no JSON");
        yieldJson = std::move(parsed);
    }
    // Read and checked against the item table before anything changes: an unreadable reward leaves the state
    // and the resources as they were.
    const Json checked{{"yield_result", yieldJson}};
    std::shared_ptr<YieldResult> result = CampaignRewardReply::Read(&checked);
    // Without a user the reward has still been read and the claim counts as a success, but no mark
    // is set and nothing is gained.
    if (std::shared_ptr<::UserData> user = UserData()) {
        // The dictionary is optional and is created on the first mark. The 1 set for this claim
        // replaces a 0 that PushRankHintCommand may have left under the same index.
        if (!user->RankingRewardIdsDictionary) user->RankingRewardIdsDictionary.emplace();
        (*user->RankingRewardIdsDictionary)[LeaderBoardId].insert_or_assign(RewardIndex, 1);
        result->Gain(user.get(), ChannelType::Free, nullptr, 0);
    }
    // Board id and index come from the command and not from the reply. Moving yieldJson is fine
    // here because checked was built from a copy.
    return std::make_shared<Json>(
        Json{{"yield", std::move(yieldJson)}, {"leader_board_id", LeaderBoardId}, {"reward_index", RewardIndex}});
}

PushRankHintCommand::PushRankHintCommand(int64_t time, std::shared_ptr<::Data> data, Json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

void PushRankHintCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Emptied first, so that the early returns below hand on no change.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    std::string id;
    int64_t index = 0;
    try {
        if (!PushObject.is_object()) throw JsonReadError("the push is no object");
        // Id and index are both read into locals before the dictionary is touched, so a push with
        // a bad index does not leave an entry for the board.
        id = Member<std::string>(PushObject, "leader_board_id");
        // The index must be readable as an integer, and its decimal text becomes the key: 3 is
        // stored under "3", the same text form that a claim uses for RewardIndex.
        index = Member<int64_t>(PushObject, "reward_index");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("push_rank_hint: the push does not read; nothing is marked: ") + e.what());
        return;
    }
    if (!user->RankingRewardIdsDictionary) user->RankingRewardIdsDictionary.emplace();
    (*user->RankingRewardIdsDictionary)[id].insert_or_assign(std::to_string(index), 0);
    // Carries a copy of the whole dictionary, not just the new mark, so later changes to the
    // user's marks do not reach it.
    changeInfo = std::make_shared<Dict<Dict<int32_t>>>(*user->RankingRewardIdsDictionary);
}
