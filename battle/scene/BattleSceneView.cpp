#include "battle/scene/BattleSceneView.h"

void BattleSceneView::ResetStaticFields() {
    BattleLogUrl.clear();
    ReplayBattleLog.clear();
    InBattleReplay = false;
}
