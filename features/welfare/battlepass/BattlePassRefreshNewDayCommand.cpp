/*
 * Builds a request that leaves the day number out and, in the local change, stores that day and
 * the next refresh time in the player state.
 */
#include "features/welfare/battlepass/BattlePassRefreshNewDayCommand.h"

#include "foundation/Utility.h"
#include "player/UserData.h"

BattlePassRefreshNewDayCommand::BattlePassRefreshNewDayCommand(int64_t time, std::shared_ptr<::Data> data, int32_t day)
    : AbstractUserCommand(time, std::move(data)), Day(day) {}

nlohmann::ordered_json BattlePassRefreshNewDayCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

void BattlePassRefreshNewDayCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset comes first, so the change information is cleared even when there is no player state.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->RefreshBattlePassDay = Day;
    user->RefreshBattlePassTime = Foundation::Utility::GetZeroOnOrAfter(Time);
}
