/*
 * Runs a fight command in two phases: a local change made to CommonData at once, and a reply
 * applied to the player state later. RequestData and ResponseProcess fix the common steps and call
 * down into the mode's hooks, AddRequestKeys and ApplyReply. For a fight end ApplyReply is fixed
 * as well and goes on through Settle to the streak counters and the change information.
 */
#include "battle/flow/FightCommand.h"

#include <exception>

#include "base/Exceptions.h"
#include "battle/flow/FightSettlement.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "net/records/TeamData.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {
using Json = nlohmann::ordered_json;
}

FightCommand::FightCommand(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName)
    : AbstractUserCommand(time, std::move(data)), _wireName(wireName) {}

nlohmann::ordered_json FightCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    AddRequestKeys(parameters);
    return Json::array({_wireName, std::move(parameters)});
}

void FightCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A null reply is read as an empty object, so it takes the ordinary path: a RequireMember call
    // then throws "missing" and the reply ends in BadReplyCode.
    static const Json empty = Json::object();
    const Json& body = reply ? *reply : empty;
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) {
        engine::Log::Error("The reply to \"" + _wireName + "\" has no player state to apply to.");
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, BadReplyCode);
        return;
    }
    CommandChangeInfo result;
    int32_t code = 0;
    try {
        code = ApplyReply(*user, body, result);
    } catch (const std::exception& e) {
        engine::Log::Error("The reply to \"" + _wireName + "\" does not read: " + e.what());
        code = BadReplyCode;
    }
    if (code != 0) {
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Response, code);
        return;
    }
    // Raised outside the try block, so an exception from a listener is not logged as a reply that
    // does not read.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, result);
}

std::optional<std::string> FightCommand::WantedsText(const nlohmann::ordered_json& reply) {
    auto it = reply.find("wanteds");
    if (it == reply.end() || it->is_null()) return std::nullopt;
    // A string member gives its content; dump() on it would add quotes and escapes around the JSON
    // text.
    std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    if (text.empty()) return std::nullopt;
    // Called only for its throw, which has to come before the caller changes the player.
    UserData::ReadWanteds(text);
    return text;
}

std::shared_ptr<TeamData> FightCommand::TeamCopy(const Dict<TeamData>& teams, std::string_view id) {
    auto it = teams.find(id);
    return it == teams.end() ? nullptr : std::make_shared<TeamData>(it->second);
}

void FightBeginCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData()) BeginLocalChange(*user);
}

void FightBeginCommand::BeginLocalChange(::UserData& user) {
    // With the default FightingTeam this stores null, which also drops the team of an earlier
    // battle.
    CommonData::InBattleTeam = FightingTeam(user);
    CommonData::InBattle = true;
}

std::shared_ptr<TeamData> FightBeginCommand::FightingTeam(const ::UserData&) const { return nullptr; }

FightEndCommand::FightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                                 std::shared_ptr<::BattleLog> battleLog)
    : FightCommand(time, std::move(data), wireName), _battleLog(std::move(battleLog)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_battleLog) throw ArgumentException("A fight end needs a battle log.", "battleLog");
}

void FightEndCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // These two steps need no player state, so they come before the check for it.
    CommonData::InBattle = false;
    ClearSettlement();
    if (const std::shared_ptr<::UserData> user = UserData()) EndLocalChange(*user);
}

void FightEndCommand::EndLocalChange(::UserData&) {}

int32_t FightEndCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) {
    const std::shared_ptr<FightSettlement> settlement = Settle(user, reply);
    if (!settlement) return BadReplyCode;
    // Runs after Settle has succeeded, so a refused or unreadable reply does not touch the
    // streaks.
    if (KeepsFightStreaks()) user.UpdateFightData(*settlement);
    result.Set(settlement);
    return 0;
}

std::shared_ptr<BattleLog> FightEndCommand::StashedLog(const nlohmann::ordered_json& parameters, const char* key) {
    if (!parameters.is_object()) return nullptr;
    auto it = parameters.find(key);
    if (it == parameters.end() || it->is_null()) return nullptr;
    try {
        const Json value = it->is_string() ? Json::parse(it->get<std::string>()) : *it;
        // Text such as "[]" parses but is no log; throwing here sends it through the same logging
        // as malformed text.
        if (!value.is_object()) throw record_json::JsonReadError(key, "not an object");
        return std::make_shared<BattleLog>(value.get<BattleLog>());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("A stashed battle log under \"") + key + "\" does not read: " + e.what());
        return nullptr;
    }
}
