#include "battle/scene/BattleSceneView.h"

void BattleSceneView::ResetStaticFields() {
    SetFightDataAction.Clear();
    BattleLogUrl.clear();
    ReplayBattleLog.clear();
    EnableEvent.Clear();
    ReplayBattleEvent.Clear();
    BattleReplayResourceReady = false;
    InBattleReplay = false;
    BeforeQuitFromBattleReplayEvent.Clear();
    QuitFromReplayEvent.Clear();
}
