/*
 * Works out the figures behind the revive offer on the defeat page. An update reads the player's
 * gems and the battle's revive count, prices the next revive through ReviveCost, and derives from
 * that both affordability and whether the button shows.
 */
#include "features/campaign/result/StageDefeatPageModelView.h"

#include <limits>

#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

int32_t StageDefeatPageModelView::ReviveCost(int32_t reviveNumber) {
    const GdsSetting* setting = GdsManager::GdsSetting();
    if (!setting || !setting->BattleSetting) {
        // No price list: no revive is offered rather than a free one.
        engine::Log::Error("StageDefeatPageModelView: the battle settings are missing; no revive is offered");
        // This exceeds MaxReviveGems, so ShowReviveButton becomes false.
        return std::numeric_limits<int32_t>::max();
    }
    return setting->BattleSetting->GetPveReviveGemCost(reviveNumber);
}

void StageDefeatPageModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    // Without user data the player counts as holding 0 gems; larger totals are capped, as a plain
    // narrowing would distort them.
    const int64_t gems = user ? user->GetGem() : 0;
    HoldingGems =
        gems > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(gems);
    NeedGems = ReviveCost(AbstractBattleCommand::BattleData().ReviveNumber);
    _hasEnoughGems = HoldingGems >= NeedGems;
    ShowReviveButton = NeedGems <= MaxReviveGems;
}

bool StageDefeatPageModelView::HasEnoughGems() {
    UpdateInternalData();
    return _hasEnoughGems;
}
