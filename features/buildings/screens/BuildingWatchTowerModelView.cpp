/*
 * Derives the watch tower's displayed state from the building record, the user's storage and the
 * current time. Each update recomputes the stock from the last collection time rather than
 * counting up, and a successful local "push_ad_prize" command triggers another change event while
 * the model is active.
 */
#include "features/buildings/screens/BuildingWatchTowerModelView.h"

#include <algorithm>
#include <memory>

#include "features/buildings/commands/BuildingCollectCommand.h"
#include "foundation/I18N.h"
#include "gamedata/settings/ExtraAttrItem.h"
#include "net/AbstractCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

namespace {

// What the tower holds after `elapsed` seconds at `perHour`, capped at its capacity (truncating division).
int64_t Held(int64_t accumulated, int64_t elapsed, int32_t perHour, int32_t capacity) {
    // For example, 100 held, 5400 seconds at 200 per hour and a capacity of 350 gives 100 + 300 =
    // 400, capped to 350. Multiplying before dividing keeps the part hours: 5400 / 3600 first
    // would count only one hour.
    return std::min<int64_t>(accumulated + elapsed * perHour / 3600, capacity);
}

}  // namespace

void BuildingWatchTowerModelView::Activate() {
    BuildingModelViewBase::Activate();
    if (!_commandToken)
        _commandToken = AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // The name is compared as an optional, so a command without a name does not match.
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess &&
                    command.Name() == std::optional<std::string>("push_ad_prize"))
                    ForceInvokeDataChangeEvent();
            });
}

void BuildingWatchTowerModelView::Deactivate() {
    // Must be detached here because the handler captures this model.
    if (_commandToken) AbstractCommand::ExecuteSuccessEvent.Remove(_commandToken);
    _commandToken = 0;
    BuildingModelViewBase::Deactivate();
}

void BuildingWatchTowerModelView::UpdateInternalDataIfUserDataReady() {
    BuildingModelViewBase::UpdateInternalDataIfUserDataReady();
    const std::shared_ptr<::UserData> user = UserData();
    // Without a building or a user the earlier values stay as they were.
    if (!BuildingData || !user) return;
    const ::BuildingData& tower = *BuildingData;
    const int64_t now = UserDataUpdateManager::Time;
    TitleStr = I18N::GetString("ui_watch_tower_lvl", {Level});
    FoodTimeNum = BuildingCollectCommand::GetExtraAttr(tower, ExtraAttrEnum::FoodProduction);
    IronTimeNum = BuildingCollectCommand::GetExtraAttr(tower, ExtraAttrEnum::IronProduction);
    FoodTimeNumMax = BuildingCollectCommand::GetExtraAttr(tower, ExtraAttrEnum::FoodCapacity);
    IronTimeNumMax = BuildingCollectCommand::GetExtraAttr(tower, ExtraAttrEnum::IronCapacity);
    const int64_t elapsed = now - tower.ResourceCollectTime;
    FoodTimeNumCurrent = Held(tower.AccumulateFood, elapsed, FoodTimeNum, FoodTimeNumMax);
    IronTimeNumCurrent = Held(tower.AccumulateIron, elapsed, IronTimeNum, IronTimeNumMax);
    FoodEnum = PlayerResourceEnum::Food;
    IronEnum = PlayerResourceEnum::Iron;
    const auto [ready, left] = tower.CheckWatchTowerTime(now);
    // Concerns the user's storage, not the tower, and needs both resources at their limit: food
    // 500/500 with iron 300/500 is not full, so a ready tower can still be collected.
    IsFull = user->Food >= user->MaxFood && user->Iron >= user->MaxIron;
    if (ready) {
        CanCollect = !IsFull;
        if (!IsFull) return;
    } else {
        CanCollect = false;
    }
    // Reached while the tower is still waiting, or when it is ready but the storage is full.
    NextCollectTime = left;
}
