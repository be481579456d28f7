// The ranked arena and the tournament in the player state: the season windows chosen by the kingdom's area,
// the answers the arena screens read, the timers of the tick and the arena records grouped by arena.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/CommonData.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

constexpr std::string_view kResetRankArenaFightTime = "reset_rank_arena_fight_time";
constexpr std::string_view kClearArenaRecord = "clear_arena_record";
constexpr std::string_view kRecoverTournamentFightTimes = "recover_tournament_fight_times";
constexpr std::string_view kTournamentBegin = "tournament_begin";
constexpr std::string_view kTournamentEnd = "tournament_end";

// Both ends are exclusive: with 100 and 200, the times 101 to 199 pass while 100 and 200 fail. A
// window whose two ends are both still 0 therefore holds no time at all.
bool Between(int64_t low, int64_t time, int64_t high) { return low < time && time < high; }

// The operating area of the player's kingdom; none without a kingdom record.
std::optional<std::string> KingdomArea(const UserData& user) {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user.KingdomId);
    if (!kingdom) return std::nullopt;
    return kingdom->OpArea;
}

// The first record of the table, in table order, whose area list holds the area.
template <class T, class Areas>
const T* FirstServing(const std::unique_ptr<GdsDataDictionary<T>>& table, const std::string& area, Areas areas) {
    if (!table) return nullptr;
    for (const std::string& id : table->Keys()) {
        const T* record = OptionalRecord(table, id);
        if (!record) continue;
        const auto& list = record->*areas;
        // The first match wins, so when two records list the same area, their order in the table
        // decides which one is served.
        if (std::ranges::find(list, area) != list.end()) return record;
    }
    return nullptr;
}

// Appends the command, or skips it with one logged error when no feature registered a builder.
void AppendAuto(std::string_view name, int64_t time, std::shared_ptr<UserData> self,
                std::vector<std::shared_ptr<AbstractCommand>>& commands) {
    if (auto command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>>(name, time, std::move(self)))
        commands.push_back(std::move(command));
}

}  // namespace

// The screen answers compare against UpdateTime rather than reading the server clock, so they
// change only when UpdateTime or the window does.
bool UserData::RankArenaCanView() const { return Between(RankArenaViewStartTime, UpdateTime, RankArenaViewEndTime); }

bool UserData::RankArenaCanFight() const { return Between(RankArenaFightStartTime, UpdateTime, RankArenaFightEndTime); }

// Joins the start of the fight window to the end of the view window, so the answer can stay true
// after RankArenaCanFight has turned false.
bool UserData::RankArenaCanShowRewardButton() const {
    return Between(RankArenaFightStartTime, UpdateTime, RankArenaViewEndTime);
}

// An apply time before the view start belongs to an earlier season and counts as not applied. With
// view start 100 and fight start 200, a player at time 150 may apply if the last apply time is 40,
// but not if it is 120.
bool UserData::TournamentCanApply() const {
    return Between(TournamentViewStartTime, UpdateTime, TournamentFightStartTime) &&
           TournamentApplyTime < TournamentViewStartTime;
}

// The setting is tested first because FailTimes is read through it and RefreshTournamentData can
// leave it null. The last condition demands an application made inside this season's view-to-fight
// window, so one from an earlier season does not count.
bool UserData::TournamentCanFight() const {
    return GdsTournamentSetting && TournamentFightTimes > 0 && TournamentFailTimes < GdsTournamentSetting->FailTimes &&
           Between(TournamentFightStartTime, UpdateTime, TournamentFightEndTime) &&
           Between(TournamentViewStartTime, TournamentApplyTime, TournamentFightStartTime);
}

void UserData::RefreshRankArenaData() {
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const std::optional<std::string> area = KingdomArea(*this);
    const GdsRankingArena* arena =
        area ? FirstServing(GdsManager::IdRankingArenaDictionary, *area, &GdsRankingArena::OpAreaList) : nullptr;
    // With no area or no arena serving it, every field keeps its earlier value.
    if (!arena) return;
    RankArenaId = arena->Id;
    int32_t index = -1;
    int64_t next = 0;
    // The index and next refresh time go into locals first, so the season fields change only once
    // a season has been found.
    const auto season = RankingArenaTimeSchedule::GetNearestSchedule(arena->Schedules, now, index, next);
    if (!season) return;
    RankArenaSeasonIndex = index;
    RankArenaViewStartTime = season->ViewTimeStart;
    RankArenaFightStartTime = season->FightTimeStart;
    RankArenaFightEndTime = season->FightTimeEnd;
    RankArenaViewEndTime = season->ViewTimeEnd;
    RankArenaSpecialRuleId = season->SpecialRuleId;
    NextRankArenaRefreshTime = next;
    RankArenaAttackTeamId = "0";
    RankArenaDefenceTeamId = "1";
}

void UserData::RefreshTournamentData(bool localRefresh) {
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const std::optional<std::string> area = KingdomArea(*this);
    // Unlike the ranked arena, the setting is overwritten even when nothing serves the area; the
    // null then makes TournamentCanFight answer false.
    GdsTournamentSetting =
        area ? FirstServing(GdsManager::IdTournamentSettingDictionary, *area, &GdsTournamentSetting::OpArea) : nullptr;
    // Cleared ahead of the early returns, so a refresh that finds no setting or season leaves no
    // begin command pending.
    NeedExecuteTournamentStartAutoCommand = false;
    TournamentEnd = false;
    if (!GdsTournamentSetting) return;
    MaxTournamentFightTimes = GdsTournamentSetting->DailyChance;
    int32_t index = -1;
    int64_t next = 0;
    const auto season = RankingArenaTimeSchedule::GetNearestSchedule(GdsTournamentSetting->Schedule, now, index, next);
    if (!season) return;
    TournamentViewStartTime = season->ViewTimeStart;
    TournamentFightStartTime = season->FightTimeStart;
    TournamentFightEndTime = season->FightTimeEnd;
    TournamentViewEndTime = season->ViewTimeEnd;
    TournamentSpecialRuleId = season->SpecialRuleId;
    NextTournamentRefreshTime = next;
    TournamentAttackTeamId = "0";
    TournamentDefenceTeamId = "3";
    // Without recovery keys the recovery time has nothing to move to and stays.
    const std::vector<int32_t>& keys = GdsTournamentSetting->RecoverTimeKeys();
    // Only a recovery time from before this fight window is moved; a later one stays, so
    // refreshing mid-season does not rewind it. With fight start 1000, first key 300 and an old
    // time of 900, it becomes 1300.
    if (TournamentFightTimesRecoverTime < TournamentFightStartTime && !keys.empty())
        TournamentFightTimesRecoverTime = base::WrapAdd(TournamentFightStartTime, int64_t{keys.front()});
    // A refresh from the tick always arms the begin command, while any other arms it only if the
    // view window has not started yet. TournamentEnd is set when the window has already closed,
    // which holds back the end command.
    NeedExecuteTournamentStartAutoCommand = localRefresh || now < TournamentViewStartTime;
    TournamentEnd = TournamentViewEndTime < now;
}

void UserData::CheckRankArena(int64_t time) {
    if (!RankArenaId) return;
    if (RankArenaFightTime < time)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>(kResetRankArenaFightTime, time, SharedSelf());
    // Must run before the refresh below, which can replace RankArenaViewEndTime with another
    // season's end. For arena id "7" the key passed is "1_7".
    if (!RankArenaCleared && RankArenaViewEndTime < time)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string, GdsEnumArenaType>(
            kClearArenaRecord, time, SharedSelf(), "1_" + *RankArenaId, GdsEnumArenaType::Senior);
    // A next refresh time of 0 means none is scheduled; without that test, any positive time would
    // trigger a refresh.
    if (NextRankArenaRefreshTime != 0 && NextRankArenaRefreshTime < time) RefreshRankArenaData();
}

void UserData::CheckTournament(int64_t time) {
    // Tested before the refresh, while the fight window and recovery time are still those of the
    // current season.
    if (Between(TournamentFightStartTime, time, TournamentFightEndTime) && TournamentFightTimesRecoverTime < time)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>(kRecoverTournamentFightTimes, time, SharedSelf());
    if (NextTournamentRefreshTime != 0 && NextTournamentRefreshTime < time) RefreshTournamentData(true);
}

void UserData::ProcessTournamentBeginAutoCommand(int64_t time,
                                                 std::vector<std::shared_ptr<AbstractCommand>>& commands) {
    // Commands are only appended here, not executed, and begin goes ahead of end when both are
    // due. The tests against 0 keep an unset window from looking like one long past.
    if (NeedExecuteTournamentStartAutoCommand && TournamentViewStartTime != 0 && TournamentViewStartTime < time)
        AppendAuto(kTournamentBegin, time, SharedSelf(), commands);
    if (!TournamentEnd && TournamentViewEndTime != 0 && TournamentViewEndTime < time)
        AppendAuto(kTournamentEnd, time, SharedSelf(), commands);
}

void UserData::InitArenaRecords() {
    // The groups are rebuilt from nothing, so records gone from the originals disappear, and
    // without originals the result is empty.
    ArenaRecords = {};
    if (!OriginalArenaRecords) return;
    for (const auto& [id, record] : *OriginalArenaRecords) {
        if (!record) continue;
        ArenaRecords[record->ArenaId].insert_or_assign(id, record);
    }
}

// Copies only the flag into the existing groups, matching by record id. Records added to the
// originals since InitArenaRecords do not appear here, and grouped ones no longer found there keep
// their old flag.
void UserData::RefreshArenaRecordsFlags() {
    if (!OriginalArenaRecords) return;
    for (auto& [arenaId, group] : ArenaRecords)
        for (auto& [id, record] : group) {
            const std::shared_ptr<ArenaRecord>* original = OriginalArenaRecords->get(id);
            if (record && original && *original) record->Flag = (*original)->Flag;
        }
}

// Reads the originals rather than the groups, so it does not depend on InitArenaRecords. The type
// is matched by its number at the start of the arena id: for a type of value 1, "1_7" is taken and
// "2_7" is not.
std::vector<std::string> UserData::GetNewArenaRecordsToCommand(GdsEnumArenaType arenaType) const {
    std::vector<std::string> ids;
    if (!OriginalArenaRecords) return ids;
    const std::string prefix = std::to_string(static_cast<int32_t>(arenaType));
    for (const auto& [id, record] : *OriginalArenaRecords)
        if (record && record->Flag == CommonData::NewFlag && record->ArenaId.starts_with(prefix)) ids.push_back(id);
    return ids;
}
