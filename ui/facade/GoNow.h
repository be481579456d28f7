#pragma once
// Deep links: GoNowJump carries the player to a jump entry's target. It switches between the city and the map
// through the main HUD, moves the city or map camera to a building or a province, opens the target's screen or
// presses its button, and shows the jump mask for as long as this takes. Targets that check a lock first show
// a notice tip instead. The component has one instance in the scene; each jump is a routine on it, and a new
// jump stops the running one and goes on under the same mask.
//
// The HUD, map, PVE hub and building operations are slots of JumpTargets. The season-difficulty command is
// built through the command catalogue ("save_season_difficulty" with time, player, season id and mode).
// A jump that needs the City or the Map scene, started in another scene, closes its mask at once: only the
// HUD's toggle changes between the two, so its scene wait would never end.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Event.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class UserData;

class GoNow : public engine::Component {
public:
    // Every jump passes these to its scene and camera waits; the camera wait gives up after CameraWaitLimit
    // seconds of real time.
    static constexpr double SceneWaitTime = 0.5;
    static constexpr double CameraWaitTime = 0.75;
    static constexpr double CameraWaitLimit = 5.0;
    // Game seconds between finding a challenge event's hub entry and triggering it.
    static constexpr double ChallengeEventDelay = 0.25;

    static inline engine::Ref<GoNow> _instance;

    // The jump mask, set in the scene.
    engine::NodeRef Mask;

    // Shows the mask and jumps; nothing (logged) without an instance.
    static void GoNowJump(const ViewJump& viewJump);
    // Stops every routine of the component, then starts the jump of that kind. A kind outside the JumpType
    // values is an ArgumentOutOfRangeException.
    void GoNowJumpInstance(const ViewJump& viewJump);

    void OpenMask();
    void CloseMask();
    // Whether the history book's open condition passes for the player.
    static bool CheckHistory();

    bool CityCameraIsMoving() const { return _cityCameraIsMoving; }
    bool MapCameraIsMoving() const { return _mapCameraIsMoving; }

    // The function pressed by a research jump for a building kind; a kind outside -1 to 12 is an
    // ArgumentOutOfRangeException.
    static GdsEnumBuildingFunction ResearchFunction(BuildingEnum kind);

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine JumpView(std::string viewId, std::optional<std::string> data);
    engine::Routine JumpStage(std::optional<std::string> stageId, std::optional<std::string> marker);
    engine::Routine JumpBuilding(std::string buildingType, GdsEnumBuildingFunction function, bool research);
    engine::Routine JumpQuest(std::optional<std::string> eventId);
    engine::Routine JumpProvince();
    engine::Routine JumpHistoryStage();
    engine::Routine JumpCity();

    // Runs a jump; one that fails closes the mask before its error reaches the engine's log.
    engine::Routine Guarded(engine::Routine jump);
    // Opens the HUD and waits until its node is known and active; _hud stays empty when no UI manager is there.
    engine::Routine OpenHud();
    void SwitchScene();
    // Opens the HUD, switches from the City and waits for the Map; ends early, _hud empty, without a HUD.
    engine::Routine ToMap();
    engine::Routine WaitForScene(double time, SceneEnum sceneEnum);
    engine::Routine WaitForCamera(double time);
    // Waits one frame, then closes the mask.
    engine::Routine End();
    // Closes the mask and answers true when the HUD did not open.
    bool NoHud();
    // Closes the mask and answers true when the current scene is neither the City nor the Map.
    bool LeaveOutsideCityAndMap();
    // Executes the season-difficulty command when season 1 is not stored in that mode.
    static void MakeSureSeasonOneMode(const std::shared_ptr<UserData>& user, GdsEnumStageMode mode);
    // The view jump's action for the names that no other jump takes over.
    void ViewAction(const std::string& viewId, const std::optional<std::string>& data);

    void CityCameraMoveFinish() { _cityCameraIsMoving = false; }
    void MapCameraMoveFinish() { _mapCameraIsMoving = false; }

    bool _cityCameraIsMoving = false;
    bool _mapCameraIsMoving = false;
    engine::NodeRef _hud;
    bool _hudAnswered = false;
    Event<>::Subscription _cityCameraSubscription;
    Event<>::Subscription _mapCameraSubscription;
};
