/*
 * Returns the code of the first check that fails: settings, then level, then time window.
 */
#include "player/TournamentChecks.h"

#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "player/UserData.h"

namespace {
constexpr int32_t LevelTooLowCode = 100;
constexpr int32_t OutsideViewCode = 1405;
}  // namespace

int32_t GetTournamentCommonResultCode(const UserData& userData, int64_t time) {
    if (!userData.GdsTournamentSetting) return OutsideViewCode;
    if (userData.Level < userData.GdsTournamentSetting->UnlockLevel) return LevelTooLowCode;
    // Both bounds pass: with a window of 1000 to 2000, time 2000 gives 0 and 2001 gives 1405.
    if (time < userData.TournamentViewStartTime || time > userData.TournamentViewEndTime) return OutsideViewCode;
    return 0;
}
