#pragma once
// The operations of the HUD, the campaign map, the PVE hub, the city buildings and the battle flow that the deep
// links call. Those modules stand above ui, so each fills its slots from its registration function. A slot left
// empty answers "no view", "locked" or does nothing, so a jump takes its no-target path and closes its mask. The
// soft reload keeps the slots; tests install recording targets and call Clear afterwards.
//
// Views handed out by a slot (a province view, a plot list, a building view, a hub entry) are the feature's
// components, kept by the jump as weak references and handed back to the slots that act on them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Event.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ChallengeBattleStage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

class UserData;

struct JumpTargets {
    using View = engine::Component*;

    // ---- The main HUD, given the HUD screen's node.
    // Toggles between the City and the Map scene.
    static inline std::function<void(engine::Node* hud)> CityMapButtonClick;
    // Opens "PveListView".
    static inline std::function<void(engine::Node* hud)> CityQuestButtonClick;
    // Opens "HistoryView".
    static inline std::function<void(engine::Node* hud)> HistoryButtonClick;
    // The alliance button: the alliance screen, the creation screen or the locked notice.
    static inline std::function<void()> AllianceButtonClick;

    // ---- The campaign map.
    // Moves the map camera to the province (the deep link's move) and gives its province view, or none.
    static inline std::function<View(int32_t season, int32_t province, bool byGoNow)> CameraMoveToProvince;
    // The same for the province of the next stage to play.
    static inline std::function<View(bool byGoNow)> CameraMoveToCurrentProvince;
    static inline std::function<void(View provinceView)> RefreshViewData;
    // The province view's stage plot views, in stage order: their number, and the click of one by index
    // (selects the stage and opens "StageDetailPage").
    static inline std::function<int32_t(View provinceView)> PlotViewCount;
    static inline std::function<void(View provinceView, int32_t index)> OnPlotViewClick;

    // ---- The battle flow: the open state of a campaign province (no stage) or of one of its stages.
    static inline std::function<PvePlotOpenEnum(UserData* user, int32_t season, int32_t province,
                                                std::optional<int32_t> stage, GdsEnumStageMode mode)>
        PvePlotOpenState;

    // ---- The PVE hub.
    // The hub's entry view of a challenge event, or none.
    static inline std::function<View(const std::string& eventId)> GetChallengeEventItemById;
    // Opens the event (or its opening story); nothing when it cannot open.
    static inline std::function<void(View entry)> TriggerEvent;
    // 0 before the challenge battle opens, 1 while its fights run, 2 after them; empty: 0.
    static inline std::function<int32_t()> GetChallengeBattleStatus;

    // ---- The city buildings.
    // The view of a building by its id, or none.
    static inline std::function<View(const std::string& buildingId)> BuildingView;
    // The building's click: the camera moves to it and, with select, selects it on arrival and shows its pop-up.
    static inline std::function<void(View buildingView, bool select)> BuildingClick;
    // The city camera's move to a building, selecting it on arrival only with select.
    static inline std::function<void(View buildingView, bool select)> CityCameraClickEvent;
    // Presses the button of that function on the building's shown pop-up; false when there is none.
    static inline std::function<bool(View buildingView, GdsEnumBuildingFunction function)> PressPopupButton;

    // Raised by the city camera and by the map camera when a move ends.
    static inline Event<> CityCameraMoveFinishEvent;
    static inline Event<> MapCameraMoveFinishEvent;

    // Empties every slot and event (tests).
    static void Clear();
};
