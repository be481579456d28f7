// The streak counters of finished fights, the bounty orders and the world boss in the player state.

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

namespace {

// The fight types run from None (0) to DailyQuest (17).
constexpr int32_t LastFightType = static_cast<int32_t>(FightType::DailyQuest);

// Counts losses in a row: a win sets the streak back to 0 and a loss adds one.
void CountStreak(bool won, int32_t& failedStreak) { failedStreak = won ? 0 : base::WrapAdd(failedStreak, 1); }

}  // namespace

// Books a finished fight into the counters of its type. Valid types without a case are accepted
// and change nothing, while a value outside the enum's range throws before any counter is touched.
void UserData::UpdateFightData(const FightSettlement& settlement) {
    const int32_t type = static_cast<int32_t>(settlement.FightType);
    if (type < 0 || type > LastFightType)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "FightType");
    const bool won = settlement.IsWin;
    switch (settlement.FightType) {
        case FightType::Pve:
            CountStreak(won, PveFailedStreak);
            break;
        case FightType::Arena:
            // Arena keeps both streaks, and each result resets the opposite one. Win, win, loss
            // gives 3 fights, 2 wins, a winning streak of 0 and a failed streak of 1.
            ArenaTimes = base::WrapAdd(ArenaTimes, 1);
            if (won) {
                ArenaWinTimes = base::WrapAdd(ArenaWinTimes, 1);
                ArenaWinningStreak = base::WrapAdd(ArenaWinningStreak, 1);
                ArenaFailedStreak = 0;
            } else {
                ArenaFailedStreak = base::WrapAdd(ArenaFailedStreak, 1);
                ArenaWinningStreak = 0;
            }
            break;
        case FightType::ChallengeBattle:
            CountStreak(won, ChallengeBattleFailedStreak);
            break;
        case FightType::TrainTower:
            CountStreak(won, TrainTowerFailedStreak);
            break;
        case FightType::Romance:
            CountStreak(won, RomanceFailedStreak);
            break;
        default:
            break;
    }
}

Dict<WantedData> UserData::ReadWanteds(std::string_view jsonStr) {
    // Parsing runs with exceptions off, so bad text comes back as a discarded value and is turned
    // into the reader's own error on the next line.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(jsonStr, nullptr, false);
    if (parsed.is_discarded()) throw record_json::JsonReadError("wanteds", "the text is not JSON");
    Dict<WantedData> wanteds;
    record_json::AtPath("wanteds", [&] { record_json::ReadChecked(parsed, wanteds); });
    return wanteds;
}

// Merges the orders under the keys of the JSON object; orders not named in the text stay. Reading
// comes first, so text that fails to parse leaves the dictionary untouched.
void UserData::UpdateWanted(std::string_view jsonStr) {
    Dict<WantedData> wanteds = ReadWanteds(jsonStr);
    if (!WantedDictionary) WantedDictionary.emplace();
    for (auto& [key, wanted] : wanteds) WantedDictionary->insert_or_assign(key, std::move(wanted));
}

// Like UpdateWanted, except that each order is stored under its own Id and the JSON key is
// ignored.
void UserData::UpdateWantedReplace(std::string_view jsonStr) {
    Dict<WantedData> wanteds = ReadWanteds(jsonStr);
    if (!WantedDictionary) WantedDictionary.emplace();
    for (auto& [key, wanted] : wanteds) WantedDictionary->insert_or_assign(wanted.Id, std::move(wanted));
}

void UserData::SetWorldBossEnergy(int32_t value) { WorldBossEnergy = std::max(value, 0); }

// Stores the boss info and picks the current time window. A JSON null keeps the earlier data, and
// info without windows replaces the info but keeps the earlier window.
void UserData::InitWorldBossData(const nlohmann::ordered_json& jObject) {
    if (jObject.is_null()) return;
    auto info = std::make_shared<::WorldBossInfo>();
    record_json::ReadChecked(jObject, *info);
    WorldBossInfo = info;
    if (!info->StateDataList || info->StateDataList->empty()) return;
    const auto& windows = *info->StateDataList;
    // If the first window's view ends at 200 and the second's fight starts at 150, the second is
    // chosen; with a start at 250 the first stays. A null first window gives way to a second one
    // that is present.
    std::shared_ptr<::WorldBossStateData> chosen = windows[0];
    // The second window is current once the first's view reaches past the second's fight start.
    if (windows.size() >= 2 && windows[1] && (!chosen || chosen->ViewEndTime > windows[1]->FightStartTime))
        chosen = windows[1];
    // When no usable window was found, the previous one remains.
    if (chosen) WorldBossStateData = std::move(chosen);
}
