/*
 * Empties the shared static slots and drops the handlers of both camera events, so targets
 * installed by one test do not reach the next; a new slot or event needs its line here too.
 */
#include "ui/facade/JumpTargets.h"

void JumpTargets::Clear() {
    CityMapButtonClick = nullptr;
    CityQuestButtonClick = nullptr;
    HistoryButtonClick = nullptr;
    AllianceButtonClick = nullptr;
    CameraMoveToProvince = nullptr;
    CameraMoveToCurrentProvince = nullptr;
    RefreshViewData = nullptr;
    PlotViewCount = nullptr;
    OnPlotViewClick = nullptr;
    PvePlotOpenState = nullptr;
    GetChallengeEventItemById = nullptr;
    TriggerEvent = nullptr;
    GetChallengeBattleStatus = nullptr;
    BuildingView = nullptr;
    BuildingClick = nullptr;
    CityCameraClickEvent = nullptr;
    PressPopupButton = nullptr;
    CityCameraMoveFinishEvent.Clear();
    MapCameraMoveFinishEvent.Clear();
}
