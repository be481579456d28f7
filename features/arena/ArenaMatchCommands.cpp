/*
 * Sends the matchmaking searches and turns their replies into a locked opponent. Both commands
 * read the plain values first under ReadOrFail, then let SearchedOpponent parse the target, and
 * finally store the opponent in CommonData and its player id in the user state. Unreadable plain
 * values end the processing before any state changes, whereas an unreadable target only means no
 * opponent and the success event still fires. Without a user the writes to the player state are
 * skipped and the rest goes on.
 */
#include "features/arena/ArenaMatchCommands.h"

#include <exception>
#include <string>

#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

using query_reply::Json;
using query_reply::Read;

namespace {

// The opponent named by the reply's "target", its team under teamKey prepared; null when the reply names
// none. A "target" is an object or the text of one; one that does not read, or has no player id to lock,
// is logged and counts as no opponent, so the search goes on.
std::shared_ptr<ArenaPlayerDetailInfo> SearchedOpponent(const Json* reply, const std::string& teamKey,
                                                        std::string_view name) {
    if (!reply || !reply->is_object()) return nullptr;
    auto it = reply->find("target");
    if (it == reply->end() || it->is_null()) return nullptr;
    // Leaves before the parse, so an empty target does not end up in the error log as an
    // unreadable one would.
    if ((it->is_string() && it->get_ref<const std::string&>().empty()) || (it->is_object() && it->empty()))
        return nullptr;
    try {
        // A text target is JSON inside JSON and needs a second parse, which throws on malformed
        // text; an object is copied as it is.
        const Json value = it->is_string() ? Json::parse(it->get_ref<const std::string&>()) : *it;
        auto info = std::make_shared<ArenaPlayerDetailInfo>(query_reply::ReadValue<ArenaPlayerDetailInfo>(value));
        // The callers dereference PlayerBriefInfo without a check, so a returned opponent must
        // have passed this test. The throw lands in the handler below, which logs it and returns
        // null like a failed parse.
        if (!info->PlayerBriefInfo || info->PlayerBriefInfo->PlayerId.empty())
            throw record_json::JsonReadError("brief_info", "the opponent has no player id to lock");
        // Stays inside the try because an item missing from the equipment table throws; the
        // opponent is then dropped as a whole.
        arena_reply::PrepareTeamEquipment(*info, teamKey);
        return info;
    } catch (const std::exception& e) {
        engine::Log::Error("\"" + std::string(name) + "\": the target does not read (" + e.what() +
                           "); no opponent this time");
        return nullptr;
    }
}

}  // namespace

RankArenaSearchCommand::RankArenaSearchCommand(int64_t time, std::shared_ptr<::Data> data, int32_t tryTimes,
                                               bool searchAgain)
    : QueryCommand(time, std::move(data)), TryTimes(tryTimes), SearchAgain(searchAgain) {}

void RankArenaSearchCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["try_times"] = TryTimes;
    parameters["search_again"] = SearchAgain;
}

void RankArenaSearchCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ArenaCommonResponseData>();
    // The values go into the local response data only, so a failed read leaves the user and
    // CommonData untouched.
    if (!query_reply::ReadOrFail(*this, [&] {
            data->ClientVersion = Read<std::string>(reply, "last_client_version");
            data->WinChange = Read<int32_t>(reply, "win_change");
            data->LoseChange = Read<int32_t>(reply, "lose_change");
            data->RankArenaSearchAgainTimes = Read<int32_t>(reply, "rank_arena_search_again_times");
        }))
        return;
    const std::shared_ptr<::UserData> user = UserData();
    // Updated whether or not the reply names an opponent.
    if (user) user->RankArenaSearchAgainTimes = data->RankArenaSearchAgainTimes;
    // The player's own defence team id is the key under which the opponent's team is looked up; an
    // opponent without a team under it is still returned, only without linked equipment.
    data->PlayerDetailInfo = SearchedOpponent(reply, user ? user->RankArenaDefenceTeamId : std::string(), WireName);
    if (data->PlayerDetailInfo) {
        // When no opponent came, the previous challenge opponent and locked id stay in place.
        CommonData::TempChallengePlayerInfo = data->PlayerDetailInfo;
        if (user) user->RankArenaLockPlayerId = data->PlayerDetailInfo->PlayerBriefInfo->PlayerId;
    }
    // PlayerDetailInfo is null when nobody was found, so listeners must test it before use.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

TournamentSearchCommand::TournamentSearchCommand(int64_t time, std::shared_ptr<::Data> data, int32_t tryTimes)
    : QueryCommand(time, std::move(data)), TryTimes(tryTimes) {}

void TournamentSearchCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["try_times"] = TryTimes;
}

void TournamentSearchCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ArenaCommonResponseData>();
    if (!query_reply::ReadOrFail(*this, [&] {
            data->ClientVersion = Read<std::string>(reply, "last_client_version");
            // An absent score becomes 0, which listeners cannot tell from a 0 that was sent.
            data->WinScore = query_reply::ReadOptional<int32_t>(reply, "win_score").value_or(0);
        }))
        return;
    const std::shared_ptr<::UserData> user = UserData();
    data->PlayerDetailInfo = SearchedOpponent(reply, user ? user->TournamentDefenceTeamId : std::string(), WireName);
    if (data->PlayerDetailInfo) {
        CommonData::TempChallengePlayerInfo = data->PlayerDetailInfo;
        if (user) user->TournamentTargetId = data->PlayerDetailInfo->PlayerBriefInfo->PlayerId;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}
