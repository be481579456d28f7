/*
 * Checks and applies a tournament sign-up against the season times and settings held in the user
 * data. TournamentApplyTime links the two halves: the local change writes it, and the next check
 * compares it with the season's window to spot a repeat.
 */
#include "features/arena/TournamentApplyCommand.h"

#include <vector>

#include "base/Wrapping.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "player/UserData.h"

nlohmann::ordered_json TournamentApplyCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

int32_t TournamentApplyCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->GdsTournamentSetting) return OutsideApplyWindow;
    if (user->Level < user->GdsTournamentSetting->UnlockLevel) return LevelTooLow;
    if (Time < user->TournamentViewStartTime || Time > user->TournamentFightStartTime) return OutsideApplyWindow;
    // With a window from 1000 to 5000, a sign-up at 2000 gives 1404, while one at 400 belongs to
    // an earlier season and passes.
    if (user->TournamentViewStartTime < user->TournamentApplyTime &&
        user->TournamentApplyTime < user->TournamentFightStartTime)
        return AlreadyApplied;
    return 0;
}

void TournamentApplyCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->GdsTournamentSetting) return;
    user->TournamentApplyTime = Time;
    // The stock is replaced, not added to, so fights left from before do not carry over.
    user->TournamentFightTimes = user->GdsTournamentSetting->DailyChance;
    const std::vector<int32_t>& keys = user->GdsTournamentSetting->RecoverTimeKeys();
    // A fight start of 5000 with a first key of 300 gives 5300.
    user->TournamentFightTimesRecoverTime =
        base::WrapAdd<int64_t>(user->TournamentFightStartTime, keys.empty() ? 0 : keys.front());
}
