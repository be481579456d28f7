/*
 * Turns the battle just fought into a replay. The coroutine resets the board, passes the held log
 * to the battle scene and keeps the common mask up until the scene is ready, so `close` runs only
 * once the replay can take over the screen.
 */
#include "features/eventtower/TowerBattleReplay.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/board/GateView.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/scene/BattleSceneView.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/DataLogUtility.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace tower_battle_replay {

engine::Routine Replay(std::string resultViewName, std::function<void()> close, std::any resultParam) {
    if (!GateView::BattleResetEvent.Empty()) GateView::BattleResetEvent.Invoke();
    // A log already held is kept, so pressing replay again from the reopened result screen plays
    // the same battle.
    if (!CommonData::InReplayBattleLog) CommonData::InReplayBattleLog = BattleUiModelView::GetBattleLog();
    const std::shared_ptr<BattleLog> log = CommonData::InReplayBattleLog;
    if (!BattleSceneView::ReplayBattleEvent.Empty()) {
        nlohmann::ordered_json json = nullptr;
        if (log) json = *log;
        // The lambda copies its values because it may run long after this coroutine has ended.
        BattleSceneView::ReplayBattleEvent.Invoke(json.dump(), [resultViewName, resultParam] {
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(resultViewName, resultParam);
        });
    }
    ViewHelper::ShowCommonMask(true);
    // Checked at once, then once per frame.
    while (!BattleSceneView::BattleReplayResourceReady) co_await engine::NextFrame();
    DataLogUtility::UpdateWatchBattleReplayLog(WatchBattleReplayLog(log ? log->FightType : 0));
    ViewHelper::ShowCommonMask(false);
    if (close) close();
}

}  // namespace tower_battle_replay
