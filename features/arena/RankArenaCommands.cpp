/*
 * Turns the player's ranked arena id into its table record and bases the checks and local changes
 * of both commands on that record. The data command may start the mission task during its local
 * change; its reply later fills a ResponseData and CommonData before the success event goes out.
 * The purchase command takes the number of purchases already made as the position of the next
 * price: GetResultCode checks that price, and ServerClientCommonUpdateData pays it and then raises
 * the count.
 */
#include "features/arena/RankArenaCommands.h"

#include <memory>

#include "base/Wrapping.h"
#include "gamedata/records/arena/GdsRankingArena.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

using query_reply::Read;

namespace {

// The player's ranked arena record; null without one, and for an id the table no longer holds (after a table
// reload), which then counts as no ranked arena rather than throwing out of a button press.
const GdsRankingArena* PlayersRankingArena(const UserData& user) {
    return user.RankArenaId ? OptionalRecord(GdsManager::IdRankingArenaDictionary, *user.RankArenaId) : nullptr;
}

}  // namespace

void GetRankArenaDataCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    const GdsRankingArena* arena = user ? PlayersRankingArena(*user) : nullptr;
    if (!arena) return;
    // A player without an ActiveTasks map counts as not holding the task, so the creation command
    // is executed for them too.
    if (user->ActiveTasks && user->ActiveTasks->contains(arena->ArenaMissionId)) return;
    // The task command's own rule check decides whether it goes out.
    ExecutePlayerCommand<int64_t, std::shared_ptr<::Data>, std::string>("create_active_task", Time, Data,
                                                                        arena->ArenaMissionId);
}

void GetRankArenaDataCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto data = std::make_shared<ResponseData>();
    // The bare return inside the lambda ends only the reading, so a reply without inheritance
    // still succeeds. CommonData is written after the whole read, so a reply that fails halfway
    // leaves the old score and rank in place.
    if (!query_reply::ReadOrFail(*this, [&] {
            data->CurrentArenaRank = Read<std::string>(reply, "current_arena_rank");
            data->HighestArenaRank = Read<std::string>(reply, "highest_arena_rank");
            data->CurrentScore = Read<int32_t>(reply, "current_score");
            data->CurrentSeason = Read<int32_t>(reply, "current_season");
            data->TriggerRankInherit = Read<bool>(reply, "trigger_rank_inherit");
            if (!data->TriggerRankInherit) return;
            data->LastSeasonRank = Read<std::string>(reply, "last_season_rank");
            data->LastSeasonScore = Read<int32_t>(reply, "last_season_score");
        }))
        return;
    CommonData::RankArenaScore = data->CurrentScore;
    CommonData::RankingArenaRank = data->CurrentArenaRank;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(data));
}

int32_t BuyRankArenaFightTimesCommand::GetRankArenaCommandResultCode(const ::UserData& userData) {
    const GdsRankingArena* arena = PlayersRankingArena(userData);
    if (!arena) return RankArenaCode::RankArenaNotAvailable;
    // Check takes a non-const user, hence the cast. An arena without an unlock cost is open and
    // gives 0.
    return arena->UnlockCost ? arena->UnlockCost->Check(const_cast<::UserData*>(&userData), nullptr) : 0;
}

int32_t BuyRankArenaFightTimesCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return RankArenaCode::RankArenaNotAvailable;
    if (const int32_t code = GetRankArenaCommandResultCode(*user)) return code;
    // The record cannot be null here, because the check above returns 1401 for that case.
    const GdsRankingArena& arena = *PlayersRankingArena(*user);
    const int32_t bought = user->RankArenaBuyTimes;
    if (bought >= arena.MaxBuyTimes()) return RankArenaCode::BuyRankArenaFightTimesOverMaxTimes;
    // A negative count (a broken mirror) prices nothing rather than reading before the list.
    if (bought < 0) return 0;
    // With a MaxBuyTimes() of 3, a count of 2 checks the third price, while a count of 3 has
    // already returned 1402. A null price costs nothing.
    const std::shared_ptr<Cost>& price = arena.DailyFightPrices[static_cast<size_t>(bought)];
    return price ? price->Check(user.get(), nullptr) : 0;
}

void BuyRankArenaFightTimesCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    const GdsRankingArena* arena = user ? PlayersRankingArena(*user) : nullptr;
    if (!arena) return;
    // The count from before this purchase picks the price and is the base of the new count: at 1,
    // entry 1 is paid, DailyFightsPriceTimes is added once and the count becomes 2.
    const int32_t bought = user->RankArenaBuyTimes;
    if (bought >= 0 && bought < arena->MaxBuyTimes())
        if (const std::shared_ptr<Cost>& price = arena->DailyFightPrices[static_cast<size_t>(bought)])
            ResAndItemCost(user.get(), *price, 1);
    user->RankArenaFightTimes = base::WrapAdd(user->RankArenaFightTimes, arena->DailyFightsPriceTimes);
    user->RankArenaBuyTimes = base::WrapAdd(bought, 1);
}
