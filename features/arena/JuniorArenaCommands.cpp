/*
 * Checks, sends and digests the junior arena's queries together with the arena list and the ranked
 * rank list. A command's GetResultCode runs the local checks, AddRequestKeys adds its parameters,
 * and ResponseProcess reads the reply into locals inside ReadOrFail before it touches CommonData
 * or the player, raising ExecuteSuccessEvent last. The commands are tied together through
 * CommonData: the full-data reply stores the arena kind that the search and the opponent lookup
 * send, and the season result time that their checks compare against. Full data therefore has to
 * be fetched before those two.
 */
#include "features/arena/JuniorArenaCommands.h"

#include <algorithm>
#include <string>

#include "features/arena/ArenaAutoCommands.h"
#include "features/arena/RefreshArenaTeamCommand.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

using query_reply::Json;
using query_reply::Read;

namespace {

// Null when the table has no row "1"; both callers test for that.
const GdsArenaSetting* ArenaSetting() { return OptionalRecord(GdsManager::IdArenaSettingDictionary, "1"); }

// The enum's number as decimal text. The same form serves as the request's "arena_type" and as the
// key of the rank and schedule maps, so both must keep using this helper.
std::string KindText(GdsEnumArenaType kind) { return std::to_string(static_cast<int32_t>(kind)); }

// The offered opponents and the laurels at stake against them, emptied but present.
void EmptyOffer() {
    // emplace discards the old content and leaves an empty value in place, which the search reply
    // relies on when it inserts into the two laurel maps without testing them.
    CommonData::TempArenaSearchInfo.emplace();
    CommonData::TempArenaWinLaurelChangeDic.emplace();
    CommonData::TempArenaLoseLaurelChangeDic.emplace();
}

// Four times of the same type stand in a row, in chronological order except that the view window
// encloses the fight window; swapped arguments would compile unnoticed. Each call makes its own
// schedule object.
std::shared_ptr<RankingArenaTimeSchedule> Window(int64_t viewStart, int64_t fightStart, int64_t fightEnd,
                                                 int64_t viewEnd, const std::string& ruleId) {
    auto schedule = std::make_shared<RankingArenaTimeSchedule>();
    schedule->ViewTimeStart = viewStart;
    schedule->FightTimeStart = fightStart;
    schedule->FightTimeEnd = fightEnd;
    schedule->ViewTimeEnd = viewEnd;
    schedule->SpecialRuleId = ruleId;
    return schedule;
}

}  // namespace

int32_t JuniorArenaUnlockCode(::UserData& user) {
    const GdsArenaSetting* setting = ArenaSetting();
    // Stands in for a player without a group map, so the lookup below can bind a reference in
    // either case.
    static const OrderedMap<std::string, std::string> noGroups;
    const std::shared_ptr<Cost> unlock =
        setting ? setting->GetUnlockCost(user.PlayerGroup ? *user.PlayerGroup : noGroups) : nullptr;
    // A missing settings row and a cost that matches none of the groups both end here as null. The
    // code is non-zero, so the caller's plain truth test stops on it although it is negative.
    if (!unlock) return JuniorArenaCode::NoUnlockCost;
    return unlock->Check(&user, nullptr);
}

// The first step with a non-zero code decides the result, so a locked arena is reported ahead of
// an unaffordable refresh, and that ahead of the settling season.
int32_t JuniorArenaResultCode(::UserData& user, int64_t time, const Cost* refreshCost, bool settlingMatters) {
    if (const int32_t code = JuniorArenaUnlockCode(user)) return code;
    if (refreshCost)
        if (const int32_t code = refreshCost->Check(&user, nullptr)) return code;
    // Zero means no result time is known and turns the step off. The comparison is strict: with a
    // result time of 1000, a command at time 1000 passes and one at 1001 gets 1400.
    if (settlingMatters && CommonData::ArenaSeasonResultTime > 0 && CommonData::ArenaSeasonResultTime < time)
        return JuniorArenaCode::SeasonSettling;
    return 0;
}

// The opponent search.

ArenaSearchCommand::ArenaSearchCommand(int64_t time, std::shared_ptr<::Data> data, bool needRefreshCost)
    : QueryCommand(time, std::move(data)), NeedRefreshCost(needRefreshCost) {
    // Taken for free searches too; NeedRefreshCost decides later whether it is checked and paid.
    // Without the settings row it stays null, which the check and the payment both accept as no
    // cost.
    if (const GdsArenaSetting* setting = ArenaSetting()) _refreshCost = setting->RefreshCost;
}

void ArenaSearchCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["arena_type"] = KindText(CommonData::CurrentArenaType);
    // The inverse of the paid flag: a paid rematch sends false, a free search true.
    parameters["is_first_time"] = !NeedRefreshCost;
}

int32_t ArenaSearchCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    // A missing player shares the code of a missing unlock cost, so callers can't tell the two
    // apart.
    if (!user) return JuniorArenaCode::NoUnlockCost;
    return JuniorArenaResultCode(*user, Time, NeedRefreshCost ? _refreshCost.get() : nullptr, true);
}

void ArenaSearchCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // The previous offer is dropped here, before the answer is known; a reply that cannot be read
    // returns before refilling it, so the offer then stays empty.
    changeInfo.Reset();
    EmptyOffer();
}

void ArenaSearchCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::vector<ArenaPlayerBriefInfo> offer;
    std::vector<int32_t> wins;
    std::vector<int32_t> losses;
    if (!query_reply::ReadOrFail(*this, [&] {
            offer = Read<std::vector<ArenaPlayerBriefInfo>>(reply, "challenge_list");
            wins = Read<std::vector<int32_t>>(reply, "win_changes");
            losses = Read<std::vector<int32_t>>(reply, "lose_changes");
        }))
        return;
    // The server has answered: now the rematch is paid.
    if (NeedRefreshCost && _refreshCost)
        if (const std::shared_ptr<::UserData> user = UserData()) _refreshCost->Consume(user.get(), nullptr, 0);
    // Clears again right before filling, so the maps hold nothing but this reply's opponents and
    // are certain to exist for the inserts below.
    EmptyOffer();
    for (size_t i = 0; i < offer.size(); ++i) {
        // The three lists are matched by position. With 3 opponents, 3 win changes and 2 lose
        // changes, all three get a win entry and the first two a lose entry. Surplus changes are
        // ignored, and a repeated player id keeps the last value.
        if (i < wins.size()) CommonData::TempArenaWinLaurelChangeDic->insert_or_assign(offer[i].PlayerId, wins[i]);
        if (i < losses.size())
            CommonData::TempArenaLoseLaurelChangeDic->insert_or_assign(offer[i].PlayerId, losses[i]);
    }
    // A short list is only logged; the offer is still published in full.
    if (wins.size() < offer.size() || losses.size() < offer.size())
        engine::Log::Error("ArenaSearchCommand: " + std::to_string(offer.size()) + " opponents but " +
                           std::to_string(wins.size()) + " win and " + std::to_string(losses.size()) +
                           " lose changes; the opponents past them have no laurels at stake");
    // The move empties the local list, so it has to follow the loop and the size message. It comes
    // before the event so that listeners find the new offer in place.
    CommonData::TempArenaSearchInfo = std::move(offer);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// The queries naming the arena kind.

JuniorArenaQueryCommand::JuniorArenaQueryCommand(int64_t time, std::shared_ptr<::Data> data,
                                                 GdsEnumArenaType arenaType)
    : QueryCommand(time, std::move(data)), ArenaType(arenaType) {}

void JuniorArenaQueryCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    // Uses the kind given to the constructor rather than CommonData::CurrentArenaType, because the
    // full-data reply is what sets that field.
    parameters["arena_type"] = KindText(ArenaType);
}

int32_t JuniorArenaQueryCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return JuniorArenaCode::NoUnlockCost;
    // With no cost and settling switched off, just the unlock step remains. The full-data query
    // must get through during settling, since its reply is what renews the result time.
    return JuniorArenaResultCode(*user, Time, nullptr, false);
}

void GetArenaFullDataCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    CommonData::CurrentArenaId.clear();
}

void GetArenaFullDataCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<GetArenaFullDataResponseData>();
    int64_t resultTime = 0;
    if (!query_reply::ReadOrFail(*this, [&] {
            data->SelfRank = Read<int32_t>(reply, "self_rank");
            data->SelfLaurel = Read<int32_t>(reply, "self_laurel");
            data->RankList = Read<std::vector<ArenaPlayerBriefInfo>>(reply, "rank_list");
            data->ArenaId = Read<std::string>(reply, "arena_id");
            data->ArenaSeasonEndTime = Read<int64_t>(reply, "season_end_time");
            data->ArenaDailyEndTime = Read<int64_t>(reply, "daily_end_time");
            resultTime = Read<int64_t>(reply, "season_result_time");
            data->HasHistory = Read<bool>(reply, "has_history");
        }))
        return;
    const std::shared_ptr<::UserData> user = UserData();
    // The laurel needs a player, whereas the CommonData fields below are written with or without
    // one.
    if (user) user->Laurel = data->SelfLaurel;
    CommonData::ArenaRank = data->SelfRank;
    CommonData::ArenaSeasonResultTime = resultTime;
    // The first reply after a start or a soft reload only learns the season.
    if (CommonData::LastArenaSeasonEndTime == 0) CommonData::LastArenaSeasonEndTime = data->ArenaSeasonEndTime;
    // Set from the query itself, since the reply does not name the kind. Later searches and
    // opponent lookups send this value.
    CommonData::CurrentArenaType = ArenaType;
    CommonData::CurrentArenaId = data->ArenaId;
    if (user) GiveFirstDefenceTeam(*user);
    // Any difference counts as a new season, an earlier end time included. After the first reply
    // the line above has made both values equal, so nothing is pruned then.
    if (data->ArenaSeasonEndTime != CommonData::LastArenaSeasonEndTime) {
        // A new season: the offer is gone, and so are the records of every arena up to the old season's end.
        EmptyOffer();
        // Must be read before the field is overwritten below. With an old end of 500 and a new one
        // of 900, records timed 500 or earlier go, one at 501 stays, and 900 becomes the next
        // cutoff.
        const int64_t oldEnd = CommonData::LastArenaSeasonEndTime;
        if (user) RemoveArenaRecords(*user, [oldEnd](const ArenaRecord& record) { return record.Time <= oldEnd; });
        CommonData::LastArenaSeasonEndTime = data->ArenaSeasonEndTime;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

// Runs on each full-data reply but acts only while the player has no defence team of this kind; an
// absent result and an empty one count alike. The None kind leaves silently, other kinds besides
// Junior leave with a log entry.
void GetArenaFullDataCommand::GiveFirstDefenceTeam(::UserData& user) const {
    const std::optional<Dict<TeamData>> defence = ::UserData::GetCloneTeamDataByTeamTypeAndOtherType(
        user, EditTeamPageModeEnum::ArenaDefenceTeam, ArenaType, 0, false, std::nullopt);
    if ((defence && !defence->empty()) || ArenaType == GdsEnumArenaType::None) return;
    if (ArenaType != GdsEnumArenaType::Junior) {
        engine::Log::Error("GetArenaFullDataCommand: no defence team for the arena kind " + KindText(ArenaType) +
                           ", which only the junior arena gives; nothing is sent");
        return;
    }
    const TeamData* source = user.Teams ? user.Teams->get(user.DefaultShowTeamId) : nullptr;
    if (!source) {
        engine::Log::Error("GetArenaFullDataCommand: the default team \"" + user.DefaultShowTeamId +
                           "\" is not among the teams; no first junior defence team is sent");
        return;
    }
    // Works on a copy, because source points into the player's own teams; clearing the items and
    // renaming must not reach the normal team.
    TeamData team = Foundation::Utility::CloneOf(*source);
    team.Items.clear();
    team.ItemNum.clear();
    team.TeamName = FirstDefenceTeamName;
    Dict<TeamData> teams;
    // Keyed by the team id's number as text, the same key under which the opponent lookup prepares
    // the junior defence team.
    teams.insert_or_assign(std::to_string(static_cast<int32_t>(GdsEnumArenaTeamId::JuniorArenaTeam)), std::move(team));
    // The team is not written to the player here; it goes out as a separate command on the same
    // data, stamped with the player's update time.
    std::make_shared<RefreshArenaTeamCommand>(user.UpdateTime, Data, teams, false, false)->Execute();
}

void GetArenaHistoryCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // The table is not kept in CommonData; listeners have to take it from the success event.
    auto list = std::make_shared<std::vector<ArenaPlayerBriefInfo>>();
    if (!query_reply::ReadOrFail(*this, [&] { *list = Read<std::vector<ArenaPlayerBriefInfo>>(reply, "player_list"); }))
        return;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(list));
}

// The arena list.

void GetArenaListCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ResponseData>();
    std::optional<std::string> arenaRank;
    std::optional<int32_t> tournamentScore;
    if (!query_reply::ReadOrFail(*this, [&] {
            data->Ranks = Read<OrderedMap<std::string, int32_t>>(reply, "ranks");
            const Json& configs = query_reply::Member(reply, "season_time_configs");
            record_json::AtPath("season_time_configs", [&] {
                const Json& junior = query_reply::Member(&configs, KindText(GdsEnumArenaType::Junior));
                record_json::AtPath(KindText(GdsEnumArenaType::Junior), [&] {
                    // The junior season has no separate preview, so its start serves as both view
                    // and fight start. Start 100, stop-match 800 and end 900 give a window of 100,
                    // 100, 800, 900: the last stretch can be viewed but not fought in.
                    const int64_t start = Read<int64_t>(&junior, "season_start_time");
                    data->SeasonTimeSchedules.insert_or_assign(
                        KindText(GdsEnumArenaType::Junior),
                        Window(start, start, Read<int64_t>(&junior, "season_stop_match_time"),
                               Read<int64_t>(&junior, "season_end_time"), std::string()));
                });
            });
            arenaRank = query_reply::ReadOptional<std::string>(reply, "arena_rank");
            tournamentScore = query_reply::ReadOptional<int32_t>(reply, "tournament_score");
        }))
        return;
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // The senior and tournament windows come from the player's data, not from this reply.
        // Senior is listed only while a ranked arena id is set, tournament whenever there is a
        // player; without a player the junior window stands alone.
        if (user->RankArenaId)
            data->SeasonTimeSchedules.insert_or_assign(
                KindText(GdsEnumArenaType::Senior),
                Window(user->RankArenaViewStartTime, user->RankArenaFightStartTime, user->RankArenaFightEndTime,
                       user->RankArenaViewEndTime, user->RankArenaSpecialRuleId));
        data->SeasonTimeSchedules.insert_or_assign(
            KindText(GdsEnumArenaType::Tournament),
            Window(user->TournamentViewStartTime, user->TournamentFightStartTime, user->TournamentFightEndTime,
                   user->TournamentViewEndTime, user->TournamentSpecialRuleId));
    }
    const std::string tournament = KindText(GdsEnumArenaType::Tournament);
    // Guarantees the tournament entry that is dereferenced below without a test; removing this
    // line would make an unranked player a null access.
    if (!data->Ranks.contains(tournament)) data->Ranks.insert_or_assign(tournament, -1);
    // Absent optional keys overwrite the earlier values with an empty rank and a score of -1, so
    // nothing from a previous reply lingers.
    CommonData::RankingArenaRank = arenaRank.value_or(std::string());
    CommonData::TournamentScore = tournamentScore.value_or(-1);
    CommonData::TournamentRank = *data->Ranks.get(tournament);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

// The ranked arena's rank list.

void GetArenaRankListCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Like the history, this result travels solely in the success event and leaves CommonData
    // alone.
    auto data = std::make_shared<ResponseData>();
    if (!query_reply::ReadOrFail(*this, [&] {
            data->MyRank = Read<int32_t>(reply, "my_rank");
            data->MyScore = Read<int32_t>(reply, "my_score");
            data->MyArenaRank = Read<std::string>(reply, "my_arena_rank");
            data->RankList = Read<std::vector<ArenaPlayerBriefInfo>>(reply, "rank_list");
        }))
        return;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

// The opponent's defence.

GetArenaTargetInfoCommand::GetArenaTargetInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId)
    : QueryCommand(time, std::move(data)), TargetId(std::move(targetId)) {}

void GetArenaTargetInfoCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["target_id"] = TargetId;
    // The lookup follows the arena kind last stored in CommonData, so the target id should come
    // from an offer of that same arena.
    parameters["arena_type"] = KindText(CommonData::CurrentArenaType);
}

int32_t GetArenaTargetInfoCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return JuniorArenaCode::NoUnlockCost;
    // Looking at an opponent costs nothing, so no cost is passed, but it is refused while the
    // season is being settled, as a search is.
    return JuniorArenaResultCode(*user, Time, nullptr, true);
}

void GetArenaTargetInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ResponseData>();
    if (!query_reply::ReadOrFail(*this, [&] {
            // Must be read before the equipment step below, which works on this object in place.
            data->PlayerDetailInfo = std::make_shared<ArenaPlayerDetailInfo>(
                Read<ArenaPlayerDetailInfo>(reply, "detail_info"));
            data->WinLaurel = Read<int32_t>(reply, "win_laurel");
            data->LoseLaurel = Read<int32_t>(reply, "lose_laurel");
            data->ClientVersion = Read<std::string>(reply, "last_client_version");
            // The junior defence team's equipment finds its same-suit neighbours worn by the same hero; an item
            // the equipment table lacks makes the reply unreadable.
            arena_reply::PrepareTeamEquipment(
                *data->PlayerDetailInfo, std::to_string(static_cast<int32_t>(GdsEnumArenaTeamId::JuniorArenaTeam)));
        }))
        return;
    // Assigned only after the whole reply has been read and the equipment prepared, so a failed
    // reply keeps the previous opponent. The success data points to the same object, so a change
    // made through one is visible through the other.
    CommonData::TempChallengePlayerInfo = data->PlayerDetailInfo;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}
