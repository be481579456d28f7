/*
 * Prices a revive from ReviveCount, checks the player's gems and spends them. GetResultCode stores
 * the price that ServerClientCommonUpdateData later takes, so the check has to run first.
 */
#include "battle/flow/PveReviveConsumeGemCommand.h"

#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

int32_t PveReviveConsumeGemCommand::ReviveCount = 0;

PveReviveConsumeGemCommand::PveReviveConsumeGemCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

void PveReviveConsumeGemCommand::ResetStaticFields() { ReviveCount = 0; }

nlohmann::ordered_json PveReviveConsumeGemCommand::RequestData() const {
    return nlohmann::ordered_json::array({std::string(WireName), GetCommonRequestParam()});
}

int32_t PveReviveConsumeGemCommand::GetResultCode() {
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    // Without settings the price is 0. It is stored even when the check then fails, so Price() can
    // still report it.
    _reviveConsumeGemNumber =
        setting && setting->BattleSetting ? setting->BattleSetting->GetPveReviveGemCost(ReviveCount) : 0;
    const std::shared_ptr<::UserData> user = UserData();
    // Gems equal to the price suffice: at a price of 50, 50 gems pass and 49 give 103. A missing
    // user gives the same code.
    if (!user || user->GetGem() < _reviveConsumeGemNumber) return NotEnoughGemsCode;
    return 0;
}

void PveReviveConsumeGemCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData())
        user->ConsumeGem(_reviveConsumeGemNumber, PlatformType::Android);
}
