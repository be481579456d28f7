/*
 * Applies the arenas' timed and pushed changes directly to the player state. Each command fetches
 * the user through UserData() and changes nothing when there is none. OriginalArenaRecords holds
 * the records by id and ArenaRecords groups them by arena id, so whoever changes the first must
 * bring the second in line. The end of a tournament builds and executes a clearing command on the
 * spot, so both ways of dropping records lead through RemoveArenaRecords.
 */
#include "features/arena/ArenaAutoCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// Empties the team under the key when the map holds it; an empty key names none.
void ClearTeamIn(Dict<TeamData>* teams, const std::string& key) {
    if (key.empty() || !teams) return;
    if (TeamData* team = teams->get(key)) team->ClearTeam();
}

// An absent dictionary becomes a null pointer, which ClearTeamIn accepts as nothing to clear.
Dict<TeamData>* ArenaTeamsOf(UserData& user) { return user.ArenaTeams ? &*user.ArenaTeams : nullptr; }

}  // namespace

void RemoveArenaRecords(UserData& user, const std::function<bool(const ArenaRecord&)>& matches) {
    if (user.OriginalArenaRecords) {
        // The ids are collected first and erased afterwards, so the map does not change while the
        // loop walks it. Null records are never passed to the predicate and stay in the map.
        std::vector<std::string> dropped;
        for (const auto& [id, record] : *user.OriginalArenaRecords)
            if (record && matches(*record)) dropped.push_back(id);
        for (const std::string& id : dropped) user.OriginalArenaRecords->erase(id);
    }
    // Runs even when nothing matched or the map is absent, so callers can rely on the index being
    // rebuilt after each call.
    user.InitArenaRecords();
}

ClearArenaRecordAutoCommand::ClearArenaRecordAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                         std::string arenaId, GdsEnumArenaType arenaType)
    : ArenaAutoCommand(time, std::move(data)), ArenaId(std::move(arenaId)), ArenaType(arenaType) {}

void ClearArenaRecordAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    RemoveArenaRecords(*user, [this](const ArenaRecord& record) { return record.ArenaId == ArenaId; });
    // For the other arena types the work ends with the records; the tournament's teams are emptied
    // by TournamentEndAutoCommand.
    if (ArenaType != GdsEnumArenaType::Senior) return;
    ClearTeamIn(ArenaTeamsOf(*user), user->RankArenaDefenceTeamId);
    ClearTeamIn(user->SpecialTeamsOf(GdsEnumSpecialTeamType::RankArena), user->RankArenaAttackTeamId);
    user->RankArenaCleared = true;
}

void ResetRankArenaFightTimeAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const GdsRankingArena* arena =
        user->RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user->RankArenaId) : nullptr;
    if (arena) user->RankArenaFightTimes = arena->DailyFreeFights;
    // Counts from the previous reset instant, not from the execution time, so a late execution
    // does not shift the daily hour: 1000 becomes 87400. It also runs when the table lacks the
    // arena, so the timer moves on while the fights stay as they were.
    user->RankArenaFightTime = base::WrapAdd(user->RankArenaFightTime, ResetInterval);
}

void RecoverTournamentFightTimesAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->GdsTournamentSetting) return;
    const GdsTournamentSetting& setting = *user->GdsTournamentSetting;
    // The offset of the recovery instant from the fight start, as a 32-bit number of seconds.
    const auto offset =
        static_cast<int32_t>(base::WrapSub(user->TournamentFightTimesRecoverTime, user->TournamentFightStartTime));
    const std::vector<int32_t>& keys = setting.RecoverTimeKeys();
    // Finds the key equal to the current offset and moves to the one after it. With keys 100, 200,
    // 300 and a fight start of 1000, a recovery time of 1200 gives offset 200, so the next instant
    // becomes 1300. The bound stops before the last key, which has no successor, so offset 300
    // matches nothing.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i] != offset) continue;
        // A next key of 0 would point the recovery back at the fight start.
        if (keys[i + 1] == 0) return;
        user->TournamentFightTimesRecoverTime = base::WrapAdd(user->TournamentFightStartTime, int64_t{keys[i + 1]});
        // Looked up by the offset just reached, not by the next key: in the example the value
        // under 200. Without an entry the fights left stay unchanged.
        if (const int32_t* fights = setting.RecoverPeriod.get(offset)) user->TournamentFightTimes = *fights;
        return;
    }
}

void TournamentBeginAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->TournamentFailTimes = 0;
    user->TournamentFightTimes = 0;
    user->TournamentFightTimesRecoverTime = 0;
    user->NeedExecuteTournamentStartAutoCommand = false;
}

void TournamentEndAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->TournamentEnd = true;
    ClearTeamIn(ArenaTeamsOf(*user), user->TournamentDefenceTeamId);
    ClearTeamIn(user->SpecialTeamsOf(GdsEnumSpecialTeamType::Tournament), user->TournamentAttackTeamId);
    // Only the first tournament arena's records go.
    auto first =
        std::ranges::find_if(user->ArenaRecords, [](const auto& group) { return group.first.starts_with("3_"); });
    if (first == user->ArenaRecords.end()) return;
    // The constructor takes the arena id by value, so the command owns a copy that stays valid
    // while the rebuild replaces the group it came from. The Tournament type keeps the command
    // away from the ranked arena's teams.
    std::make_shared<ClearArenaRecordAutoCommand>(Time, Data, first->first, GdsEnumArenaType::Tournament)->Execute();
}

PushArenaRecordCommand::PushArenaRecordCommand(int64_t time, std::shared_ptr<::Data> data,
                                               std::optional<ArenaRecord> record)
    : ArenaAutoCommand(time, std::move(data)), Record(std::move(record)) {}

void PushArenaRecordCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!Record) {
        engine::Log::Error("PushArenaRecordCommand: the push holds no readable record; nothing changes");
        return;
    }
    // One shared copy goes into both maps, so they refer to the same object, while the command's
    // own Record stays as it was.
    auto record = std::make_shared<ArenaRecord>(*Record);
    if (!user->OriginalArenaRecords) user->OriginalArenaRecords.emplace();
    user->OriginalArenaRecords->insert_or_assign(record->Id, record);
    // Adds the record to its group directly instead of rebuilding the whole index. An id already
    // present in a map has its entry replaced, so the same push executed twice leaves one record.
    user->ArenaRecords[record->ArenaId].insert_or_assign(record->Id, record);
}
