#pragma once
// The main screen "Hud" on the Base layer over the City and Map scenes. This is the part the start-up road
// needs: the screen opens when the game is entered and, while the version check found a newer client, shows
// the update notice, whose button offers the store page.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"

#include "features/hud/HudModelView.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/AbstractUiViewBase.h"

class MapStarProgressPanel;

class HudView : public AbstractUiViewBase<HudModelView> {
public:
    static constexpr const char* Name = "Hud";

    engine::Ref<engine::Button> UpdateNoticeButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Base); }

    // Shows the update notice only when this client is not the latest version.
    void UpdateNoticeCheck(bool isLatest);
    // The update dialogue: its button opens the store page in the browser.
    void UpdateNoticeButtonClick();
    // The store button: the click sound, then the mall on its cycle-package page. Also pressed from elsewhere.
    static void StoreButtonClick();

    static void Register();

    // The map's mode switch: true when the HUD enters the province mode, false when it leaves it.
    static inline Event<bool> HudModeChangeEvent;
    // The titan button asks the map camera to move onto the titan marker.
    static inline Event<> TitanFocusEvent;
    // The return-to-map button hides the glow of the map's current plots.
    static inline Event<> CloseMapGlow;
    static void ResetStaticFields();

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;

private:
    EventToken updateNoticeToken_ = 0;

    // Modes and scene switching
public:
    // Values of the animator integer "State": the look of the HUD.
    static constexpr int32_t City = 0;
    static constexpr int32_t Map = 1;
    static constexpr int32_t Province = 2;
    static constexpr int32_t MovingBuilding = 3;
    static constexpr int32_t Quest = 4;
    static constexpr int32_t QuestStage = 5;
    static constexpr int32_t StateHash = engine::Animator::StringToHash("State");

    engine::Ref<engine::Button> MapButton;
    engine::Ref<engine::Button> CityButton;
    engine::Ref<engine::Button> ReturnToMapButton;
    engine::Ref<engine::Button> TitanAppearButton;
    engine::Ref<engine::Animator> Animator;
    engine::NodeRef ProvinceContent;
    engine::Ref<::MapStarProgressPanel> MapStarProgressPanel;

    // A scene the player returns to, from the error handling, battle failures and the season-event pop-up.
    static inline Event<::SceneEnum> HudChangeSceneEvent;

    // Sets "State" and remembers it as the last look.
    void SetAnimatorState(int32_t state);
    // The model's scene, then the Map look for any scene but City and the City look for City.
    void SwitchToCityOrMap(::SceneEnum scene);
    // Called by the animator's City/Map transition: the scene controller follows the model's scene.
    void SwitchToScene(int32_t unused);
    // The City and Map buttons.
    void CityMapButtonClick();
    // Entering (true) or leaving (false) the focused province.
    void SetHudMode(bool toProvince);
    void SeasonProvinceFocusEvent(int32_t season, int32_t province, engine::Vector2 centre);
    void ReturnToMapButtonClick();
    void TitanAppearButtonClick();
    // A scene request from outside; throws ArgumentOutOfRangeException for a scene the HUD does not handle.
    void HudChangeScene(::SceneEnum scene);
    // The back key on the map.
    void QuitInMapScene();
    void ProvinceSwitchToCity();
    // Goes to the city and, once its building views exist, looks at the building and clicks it.
    void ProvinceJumpToCityAndClickBuilding(const std::string& buildingId);
    void JumpToBuildingAndClick(const std::string& buildingId);
    void ProvinceBackToCityDirect();
    void OtherToCity();
    void CitySwitchToProvince();
    void CitySwitchToProvinceFocus(const std::string& stageId);
    void IntoMovingBuilding(const std::string& buildingId);
    void CancelMovingBuilding();
    // Shows the titan button on the map once the titan's marker exists and the titan can be attacked.
    void RefreshTitanView();
    void RefreshMapStarProgress();

    int32_t LastState() const { return _lastState; }
    engine::Node* ProvinceInfoView() const { return _provinceInfoView.Get(); }
    const std::string& ProvinceInfoViewPath() const { return _provinceInfoViewPath; }

private:
    static void RegisterModeFields(engine::ComponentType& type);
    static void ResetModeStaticFields();
    void ModesOnEnable();
    void ModesOnDisable();
    engine::Routine RefreshTitanViewRoutine();
    engine::Routine ProvinceJumpToCityAndClickBuildingRoutine(std::string buildingId);

    int32_t _lastState = City;
    // Set by no operation yet; when set the province focus uses the quest looks.
    bool _isInQuest = false;
    engine::NodeRef _provinceInfoView;
    std::string _provinceInfoViewPath;
    // Tells a late title template that a newer focus (or none) took over.
    uint64_t _provinceInfoTicket = 0;
    engine::RoutineHandle _refreshTitanBtnCor;
    engine::RoutineHandle _jumpToBuildingCor;
    // Undo the mode subscriptions and button handlers made on enabling.
    std::vector<std::function<void()>> _modeRemovers;
};

// Registers the HUD's screen types.
void RegisterHudTypes();
// Fills the lower layers' slots with the HUD's mode operations.
void RegisterHudModeHooks();
