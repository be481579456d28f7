/*
 * Requests about the alliance mission go out as JSON, and the replies are written into two local
 * stores: the alliance mirror for the info and claim commands, the player's data for the refresh,
 * the chest and pushed progress. RequestData builds what is sent; ResponseProcess reads the reply
 * first, then writes to the store if there is one, and lastly raises ExecuteSuccessEvent with the
 * change. The ranking stores nothing and only hands its result on. A paid refresh also acts before
 * the answer: it takes its price in ServerClientCommonUpdateData and returns it from a failure
 * handler.
 */
#include "features/alliance/missions/AllianceMissionCommands.h"

#include <utility>

#include "features/alliance/missions/AllianceMissionData.h"
#include "features/alliance/missions/AutoRefreshAllianceMissionTaskCommand.h"
#include "features/alliance/model/AllianceData.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads a reply member into field by the checked rules; an absent or null member leaves the field.
template <class T>
bool ReadMember(const Json* reply, const char* key, T& field) {
    // The result tells "absent" from "sent as zero", so callers can keep the stored value when the
    // server says nothing about it. A reply that is no object at all counts as holding no member.
    if (!reply || !reply->is_object()) return false;
    const auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return false;
    record_json::AtPath(key, [&] { record_json::ReadChecked(*it, field); });
    return true;
}

// The reward of a reply: its text, or an array given as it is; an empty reward without one.
std::shared_ptr<YieldResult> ReplyYield(const Json* reply) {
    // The result is never null, so callers may grant it or append to it without a check.
    if (!reply || !reply->is_object()) return std::make_shared<YieldResult>();
    const auto it = reply->find("yield_result");
    if (it == reply->end() || it->is_null()) return std::make_shared<YieldResult>();
    if (it->is_string()) return std::make_shared<YieldResult>(it->get<std::string>());
    // An array is turned back into its JSON text, so both forms go through the same text
    // constructor of YieldResult.
    if (it->is_array()) return std::make_shared<YieldResult>(it->dump());
    // Other types, such as a number or an object, throw. The callers read the reward before they
    // change anything, so the stores are still untouched at that point.
    throw record_json::JsonReadError("yield_result", "a reward text is expected");
}

// Adds one unit to the reward that is reported, not to the player: the caller has already stored
// the unit itself under its server id.
template <class Item>
void AppendUnit(YieldResult& result, const std::string& baseId) {
    auto item = std::make_shared<Item>();
    item->Init(baseId, 1);
    result.Items.push_back(std::move(item));
}

}  // namespace

// ---- The alliance server's.

GetAllianceMissionInfoCommand::GetAllianceMissionInfoCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData)
    : AllianceMirrorCommand(time, allianceData, allianceData ? allianceData->UserDataId : std::string()) {}

Json GetAllianceMissionInfoCommand::RequestData() const {
    // A request is an array of two elements, the wire name and then the parameters; the other
    // commands here use the same shape.
    return Json::array({std::string(WireName), GetCommonRequestParam()});
}

// All three members are parsed into locals before the mirror is touched, so a malformed one throws
// without leaving a half-updated alliance.
void GetAllianceMissionInfoCommand::ResponseProcess(const Json* reply) {
    auto mission = std::make_shared<::AllianceMissionData>();
    const bool hasMission = ReadMember(reply, "alliance_mission", *mission);
    int32_t selfScore = 0, rank = 0;
    const bool hasScore = ReadMember(reply, "self_score", selfScore);
    const bool hasRank = ReadMember(reply, "rank", rank);
    if (Alliance) {
        if (hasMission)
            Alliance->AllianceMissionData = mission;
        else
            engine::Log::Error(
                "GetAllianceMissionInfoCommand: the reply holds no \"alliance_mission\"; the record is kept");
        if (hasScore) Alliance->PlayerAllianceMissionPoint = selfScore;
        // This member bypasses ReadMember because its raw JSON text is wanted: true is kept as
        // "true", and an explicit null is stored as "null" rather than skipped.
        if (reply && reply->contains("is_claim")) Alliance->PlayerAllianceMissionIsClaim = reply->at("is_claim").dump();
        if (hasRank) Alliance->AllianceMissionWorldRank = rank;
    }
    // With an alliance the listeners get the mirror's record, which is the older one if the reply
    // brought none; without an alliance they get the record just parsed.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(Alliance ? Alliance->AllianceMissionData : mission));
}

// The pointer is passed on by copy, not moved, because the next argument still reads UserDataId
// from it and the evaluation order of arguments is unspecified. The mission id goes to the server,
// while the player id stays local as the key for MemberScore.
ClaimAllianceTaskCommand::ClaimAllianceTaskCommand(int64_t time, std::shared_ptr<::AllianceData> allianceData,
                                                   std::string missionId, std::string playerId)
    : AllianceMirrorCommand(time, allianceData, allianceData ? allianceData->UserDataId : std::string()),
      _missionId(std::move(missionId)),
      _playerId(std::move(playerId)) {}

Json ClaimAllianceTaskCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["mission_id"] = _missionId;
    // The name comes from the derived class, which is how the daily and the super claim share this
    // code.
    return Json::array({Name().value_or(std::string()), std::move(parameters)});
}

void ClaimAllianceTaskCommand::ResponseProcess(const Json* reply) {
    std::shared_ptr<YieldResult> result = ReplyYield(reply);
    int32_t total = 0, score = 0;
    const bool hasTotal = ReadMember(reply, "new_total_score", total);
    const bool hasScore = ReadMember(reply, "new_score", score);
    if (Alliance) {
        // A claim can be answered before any record was fetched. The record made here holds only
        // the scores; its times stay 0, so InActivity is false until the info command replaces it.
        if (!Alliance->AllianceMissionData) Alliance->AllianceMissionData = std::make_shared<::AllianceMissionData>();
        if (hasTotal) Alliance->AllianceMissionData->Score = total;
        // The player's points are held in two places, the mirror's own field and the member table,
        // and both must change together to agree.
        if (hasScore) {
            Alliance->PlayerAllianceMissionPoint = score;
            Alliance->AllianceMissionData->MemberScore.insert_or_assign(_playerId, score);
        }
    }
    // The routing grants the reward: the claim only changed the alliance mirror.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

// ---- The user server's.

RefreshAllianceTaskCommand::RefreshAllianceTaskCommand(int64_t time, std::shared_ptr<::Data> data, bool bySelf,
                                                       std::shared_ptr<Cost> cost)
    : AbstractUserCommand(time, std::move(data)), _bySelf(bySelf), _cost(std::move(cost)) {
    // A refused paid refresh gives its price back, so the gems shown match the server's.
    _refused = ExecuteFailEvent.Subscribe([this](AbstractCommand& command, CommandExecuteEnum, int32_t) {
        // The event also reports other commands, hence the identity check. Clearing _consumed
        // before the refund means a second failure report gives nothing back twice.
        if (&command != this || !_consumed) return;
        _consumed = false;
        // _cost needs no null check here: _consumed is only set after ServerClientCommonUpdateData
        // has found a price with items.
        if (std::shared_ptr<::UserData> user = UserData()) _cost->ReverseConsume(user.get(), nullptr);
    });
}

Json RefreshAllianceTaskCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["by_self"] = _bySelf;
    return Json::array({std::string(WireName), std::move(parameters)});
}

void RefreshAllianceTaskCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // A plain fetch ends here with an empty change; only a reroll by the player costs something.
    if (!_bySelf) return;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // In this case _consumed stays false, so a later refusal does not hand out a refund for a
    // price that was not taken.
    if (!_cost || _cost->Items.empty()) {
        engine::Log::Error("RefreshAllianceTaskCommand: a paid refresh without a price; nothing is taken");
        return;
    }
    // The flag is set after Consume returns, so it stands for a price really taken; if Consume
    // throws, nothing is marked for refund.
    _cost->Consume(user.get(), nullptr, Time);
    _consumed = true;
}

void RefreshAllianceTaskCommand::ResponseProcess(const Json* reply) {
    std::shared_ptr<::UserData> user = UserData();
    auto mission = std::make_shared<UserAllianceMissionData>();
    const bool hasMission = ReadMember(reply, "alliance_task", *mission);
    int64_t joinTime = 0;
    const bool hasJoin = ReadMember(reply, "join_alliance_time", joinTime);
    // Each value is replaced only if the reply held it, so a reply with just "join_alliance_time"
    // leaves the player's tasks as they were. Without "alliance_task" the listeners get the new
    // default record, not the player's.
    if (user) {
        if (hasMission) user->AllianceMissionData = mission;
        if (hasJoin) user->JoinAllianceTime = joinTime;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CommandChangeInfo(user && hasMission ? user->AllianceMissionData : mission));
}

ClaimAllianceMissionBoxCommand::ClaimAllianceMissionBoxCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

Json ClaimAllianceMissionBoxCommand::RequestData() const {
    return Json::array({std::string(WireName), GetCommonRequestParam()});
}

// Unlike the task claims, this command grants the reward itself. Without a player the reward is
// still reported, but nothing is granted and no units are appended.
void ClaimAllianceMissionBoxCommand::ResponseProcess(const Json* reply) {
    std::shared_ptr<YieldResult> result = ReplyYield(reply);
    // Each map goes from the unit's server id to its base id, so two heroes of the same base are
    // two entries and yield two separate items of count 1.
    Dict<std::string> heroes, troops, equipments;
    ReadMember(reply, "heroes", heroes);
    ReadMember(reply, "troops", troops);
    ReadMember(reply, "equipments", equipments);
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Gain has to come before the loops: it then covers only what the reward text held, and
        // the units appended below, which are added to the player directly, are not part of it.
        result->Gain(user.get(), ChannelType::Free, nullptr, 0);
        for (const auto& [id, baseId] : heroes) {
            auto hero = std::make_shared<HeroData>(baseId);
            // The id is the server's, so later requests can name the same hero on both sides.
            hero->Id = id;
            user->AddHero(hero);
            AppendUnit<YieldItemHero>(*result, baseId);
        }
        for (const auto& [id, baseId] : troops) {
            auto troop = std::make_shared<TroopData>(baseId, user.get());
            troop->Id = id;
            user->AddTroop(troop);
            AppendUnit<YieldItemTroop>(*result, baseId);
        }
        for (const auto& [id, baseId] : equipments) {
            user->AddEquipment(std::make_shared<EquipmentData>(id, baseId));
            AppendUnit<YieldItemEquipment>(*result, baseId);
        }
        // ActivityRedNum tests BoxState for Accepted, so moving it to Collected also turns off the
        // chest's share in that mark once it is redrawn.
        if (user->AllianceMissionData) user->AllianceMissionData->BoxState = ScheduledTaskStatus::Collected;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

GetAllianceMissionRankingCommand::GetAllianceMissionRankingCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

Json GetAllianceMissionRankingCommand::RequestData() const {
    return Json::array({std::string(WireName), GetCommonRequestParam()});
}

void GetAllianceMissionRankingCommand::ResponseProcess(const Json* reply) {
    CommandChangeInfo info;
    // A null reply leaves the change empty, whereas a reply lacking some members gives a ranking
    // whose other fields keep their defaults.
    if (reply) {
        auto ranking = std::make_shared<AllianceMissionRankingInfos>();
        ReadMember(reply, "rank_list", ranking->LeaderBoardAllianceBriefInfos);
        ReadMember(reply, "my_rank", ranking->AllianceRanking);
        ReadMember(reply, "my_score", ranking->AllianceScore);
        info = CommandChangeInfo(ranking);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, info);
}

PushAllianceTaskProgressCommand::PushAllianceTaskProgressCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                 const Json& pushObject)
    : AbstractUserCommand(time, std::move(data)) {
    // The maps are parsed on construction, so a malformed push throws before the player's record
    // is touched. An absent member leaves its map empty.
    ReadMember(&pushObject, "daily_tasks", _dailyTasks);
    ReadMember(&pushObject, "super_tasks", _superTasks);
}

void PushAllianceTaskProgressCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    // Without a mission record there is nothing to update, and the push is dropped with an empty
    // change; a later task fetch brings the full state.
    if (!user || !user->AllianceMissionData) return;
    user->AllianceMissionData->DailyTasks = _dailyTasks;
    user->AllianceMissionData->SuperTasks = _superTasks;
    changeInfo = CommandChangeInfo(user->AllianceMissionData);
}

// ---- Registration.

void RegisterAllianceMissionCommands() {
    // These rows carry no builder function, unlike the ranking and the push below: their commands
    // are constructed by the code that sends them.
    auto sent = [](std::string_view name, CommandFamily family) {
        CommandCatalogue::Add({std::string(name), family, false, false, false, nullptr});
    };
    sent(GetAllianceMissionInfoCommand::WireName, CommandFamily::Alliance);
    sent(ClaimAllianceDailyTaskCommand::WireName, CommandFamily::Alliance);
    sent(ClaimAllianceSuperTaskCommand::WireName, CommandFamily::Alliance);
    sent(RefreshAllianceTaskCommand::WireName, CommandFamily::Player);
    sent(ClaimAllianceMissionBoxCommand::WireName, CommandFamily::Player);
    // Stashed until answered: the row rebuilds it from its stashed request.
    CommandCatalogue::Add({std::string(GetAllianceMissionRankingCommand::WireName), CommandFamily::Player, true, false,
                           false, [](int64_t time, std::shared_ptr<Data> data, const Json&) {
                               // The stashed parameters are ignored because the request holds only
                               // the common ones; the time and the player's data are enough to
                               // rebuild it.
                               return std::make_shared<GetAllianceMissionRankingCommand>(time, std::move(data));
                           }});
    // Pushed by the user server; applied at the player's clock.
    CommandRow push{std::string(PushAllianceTaskProgressCommand::WireName),
                    CommandFamily::Player,
                    false,
                    true,
                    true,
                    [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                        return std::make_shared<PushAllianceTaskProgressCommand>(time, std::move(data), parameters);
                    }};
    push.Clock = true;
    CommandCatalogue::Add(std::move(push));
    // Built by the player state's automatic-command producer with the change type; never sent.
    CommandCatalogue::AddIssued<AutoRefreshAllianceMissionTaskCommand, int32_t>(
        AutoRefreshAllianceMissionTaskCommand::WireName, true);
}
