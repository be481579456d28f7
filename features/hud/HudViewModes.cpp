// The HUD's looks (city, map, focused province, building move) and the switches between the City and Map
// scenes, driven by the HUD's own buttons and by the static events of the map, the stage pages, the tutorial,
// the city and the error handling.

#include <memory>
#include <string>
#include <utility>

#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "features/alliance/model/AllianceData.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/city/MovingBuildingView.h"
#include "features/buildings/screens/NotEnoughResourcesView.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/hud/HudView.h"
#include "features/hud/MapStarProgressPanel.h"
#include "features/tutorial/TutorialEventListener.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RespondFeatureHooks.h"

namespace {

// How long the titan routine waits between looks for the titan's marker on the map.
constexpr double kTitanMarkerPollSeconds = 2.0;

// Switches the button's whole node rather than the button component, and skips a reference that
// resolves to nothing.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(shown);
}

// The HUD screen on its layer, when it is open.
HudView* OpenHud() {
    UiManager* manager = UiManager::Instance();
    IView* view = manager ? manager->GetInStackUi(HudView::Name) : nullptr;
    return view ? dynamic_cast<HudView*>(view) : nullptr;
}

HudView* HudOf(engine::Node* node) { return node ? node->GetComponent<HudView>() : nullptr; }

// Subscribes a handler and returns the matching removal, which owns the subscription: dropping it unsubscribes
// too, so a HUD destroyed while still enabled leaves no handler behind.
template <class E, class H>
std::function<void()> Join(E& event, H handler) {
    // std::function needs a copyable callable, so the subscription sits in a shared_ptr. Copies of
    // the remover share one subscription, which ends at the first Reset or when the last copy is
    // dropped.
    auto subscription = std::make_shared<typename E::Subscription>(event.Subscribe(std::move(handler)));
    return [subscription] { subscription->Reset(); };
}

}  // namespace

// Records the state in _lastState even when there is no animator. HudChangeScene, QuitInMapScene
// and the titan checks choose their way by _lastState, and ModesOnEnable replays it.
void HudView::SetAnimatorState(int32_t state) {
    if (engine::Animator* animator = Animator.Get()) animator->SetInteger(StateHash, state, "State");
    _lastState = state;
}

void HudView::SwitchToCityOrMap(::SceneEnum scene) {
    // The model gets the scene before the animator gets its state, because the animator's
    // transition calls SwitchToScene, which reads the scene back from the model.
    ModelView().SetSceneEnum(scene);
    SetAnimatorState(scene != ::SceneEnum::City ? Map : City);
}

// The argument is ignored and the target comes from the model, so the model must hold the wanted
// scene before the animator reaches this call.
void HudView::SwitchToScene(int32_t /*unused*/) { SceneController::SwitchToScene(ModelView().SceneEnum()); }

// Serves both the map and the city button: the direction comes from the model's switch, not from
// the button pressed. Callers that want a certain scene, such as HudChangeScene, must therefore
// check where the HUD stands first. It also ends the quest look.
void HudView::CityMapButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    _isInQuest = false;
    HudModelView& model = ModelView();
    model.SwitchCityMapScene();
    SetAnimatorState(model.SceneEnum() != ::SceneEnum::City ? Map : City);
    // While the tutorial is guiding, the open normal and pop-up views are left in place.
    if (!TutorialManager::IsGuiding)
        if (UiManager* manager = UiManager::Instance()) manager->ClearAllNormalAndPopUpView();
    // Listeners get true whichever way the scene was switched.
    HudModeChangeEvent.Invoke(true);
}

// Moves between the overview look and the focused look, with _isInQuest choosing the pair: Map and
// Province, or Quest and QuestStage. With the flag set, false therefore gives Quest, not Map.
void HudView::SetHudMode(bool toProvince) {
    ::MapStarProgressPanel* panel = MapStarProgressPanel.Get();
    if (!toProvince && panel) panel->GetNode()->SetActive(false);
    if (_isInQuest)
        SetAnimatorState(toProvince ? QuestStage : Quest);
    else
        SetAnimatorState(toProvince ? Province : Map);
    if (toProvince) {
        SetShown(TitanAppearButton, false);
    } else {
        // The state has been set above, and the routine shows the button only when _lastState is
        // Map, so a return to Quest does not bring it up. An inactive HUD starts no routine.
        if (ModelView().SceneEnum() == ::SceneEnum::Map && GetNode()->ActiveInHierarchy())
            StartRoutine(RefreshTitanViewRoutine());
        if (panel) panel->ResetAnimState();
    }
    HudModeChangeEvent.Invoke(toProvince);
}

// The panel takes no use of the focus centre.
void HudView::SeasonProvinceFocusEvent(int32_t season, int32_t province, engine::Vector2 /*centre*/) {
    // The former title goes at once, before it is known whether a new one will load, so it cannot
    // stay beside another province's data.
    if (engine::Node* old = _provinceInfoView.Get()) GetEngine()->Destroy(old);
    _provinceInfoView = nullptr;
    // The number rises on every focus, even in a quest or without a record, which makes pending
    // loads stale. If one focus takes ticket 4 and the next takes 5, the first load finds 5 on the
    // HUD, not its own 4, and creates nothing.
    const uint64_t ticket = ++_provinceInfoTicket;
    // In a quest neither the title nor the star panel is set up; only the look changes below.
    if (!_isInQuest) {
        if (const GdsProvince* record = GdsProvince::GetGdsProvince(season, province)) {
            _provinceInfoViewPath = record->StageListTitleTemplate;
            if (!_provinceInfoViewPath.empty())
                AssetBundleManager::LoadAsync<engine::Template>(
                    _provinceInfoViewPath,
                    AssetBundleManager::LoadComplete<engine::Template>(
                        [self = engine::Ref<HudView>(this), ticket](const std::string&,
                                                                    const engine::Template* loaded) {
                            // The load can finish after the HUD is gone, so the callback holds an
                            // engine reference and resolves it here instead of capturing a bare
                            // this.
                            HudView* hud = self.Get();
                            // A failed load, or a newer focus since, leaves no title.
                            if (!hud || !loaded || hud->_provinceInfoTicket != ticket) return;
                            engine::Node* parent = hud->ProvinceContent.Get();
                            if (!parent) return;
                            hud->_provinceInfoView = hud->GetEngine()->Instantiate(*loaded, parent);
                        }),
                    this);
        }
        if (::MapStarProgressPanel* panel = MapStarProgressPanel.Get()) panel->InitPanel(season, province);
    }
    SetHudMode(true);
}

// Leaves _isInQuest as it is, so Province leads back to Map and QuestStage back to Quest.
// HudChangeScene relies on this as the first of its steps.
void HudView::ReturnToMapButtonClick() {
    CloseMapGlow.Invoke();
    StartupHooks::PlayNormalButtonClick();
    SetHudMode(false);
}

void HudView::TitanAppearButtonClick() { TitanFocusEvent.Invoke(); }

// Reaches the asked scene by replaying the button clicks a player would need from _lastState.
// Nothing happens when the model already has that scene, or when the current look has no branch
// for it.
void HudView::HudChangeScene(::SceneEnum scene) {
    if (scene == ModelView().SceneEnum()) return;
    auto questEntry = [this] {
        if (JumpTargets::CityQuestButtonClick) JumpTargets::CityQuestButtonClick(GetNode());
    };
    switch (scene) {
        case ::SceneEnum::City:
            if (_lastState == Map || _lastState == Quest) {
                CityMapButtonClick();
            } else if (_lastState == Province || _lastState == QuestStage) {
                // A focused look needs two steps. From QuestStage the first sets Quest, and the
                // second clears the quest flag and switches the scene.
                ReturnToMapButtonClick();
                CityMapButtonClick();
            }
            return;
        case ::SceneEnum::Map:
            if (_lastState == City) {
                CityMapButtonClick();
            } else if (_lastState == Quest) {
                // The quest entry is a hook that may be unset, in which case this step is skipped
                // and the scene switch still follows.
                questEntry();
                CityMapButtonClick();
            } else if (_lastState == QuestStage) {
                ReturnToMapButtonClick();
                questEntry();
                CityMapButtonClick();
            }
            return;
        // Battle and Loading are valid values that leave the HUD's look alone; a value outside the
        // four named scenes throws.
        case ::SceneEnum::Battle:
        case ::SceneEnum::Loading:
            return;
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'sceneEnum')", "sceneEnum");
    }
}

// Goes back one level per call: Province to Map, QuestStage to Quest, and either overview through
// the city/map switch. Leaving a focused province for the city thus takes two calls. In the City
// look it does nothing.
void HudView::QuitInMapScene() {
    if (_lastState == Map || _lastState == Quest)
        CityMapButtonClick();
    else if (_lastState == Province || _lastState == QuestStage)
        ReturnToMapButtonClick();
}

void HudView::ProvinceSwitchToCity() {
    // Runs first because it hides the star panel and sets an overview look; the City state below
    // must come after it to be the one that stays.
    SetHudMode(false);
    ModelView().SetSceneEnum(::SceneEnum::City);
    SetAnimatorState(City);
    SceneController::SwitchToScene(::SceneEnum::City);
}

void HudView::ProvinceJumpToCityAndClickBuilding(const std::string& buildingId) {
    // Stops a jump that is still waiting, so only the latest building asked for gets opened.
    _jumpToBuildingCor.Stop();
    _jumpToBuildingCor = StartRoutine(ProvinceJumpToCityAndClickBuildingRoutine(buildingId));
}

// The id is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first co_await.
engine::Routine HudView::ProvinceJumpToCityAndClickBuildingRoutine(std::string buildingId) {
    if (UiManager* manager = UiManager::Instance()) {
        manager->ClearAllNormalAndPopUpView();
        manager->ClearUi(UiLayerEnum::Popup);
    }
    ProvinceSwitchToCity();
    while (BuildingView::BuildingViewDictionary().empty()) co_await engine::NextFrame();
    // The loop above ends as soon as one building view is registered, or at once if some already
    // are. This extra frame passes before the id is looked up.
    co_await engine::NextFrame();
    JumpToBuildingAndClick(buildingId);
    // Runs after the jump whether or not the building was found, since a failed lookup only logs a
    // warning.
    ViewHelper::HideUi("CommonDialogue");
}

void HudView::JumpToBuildingAndClick(const std::string& buildingId) {
    auto& views = BuildingView::BuildingViewDictionary();
    auto found = views.find(buildingId);
    // An unknown id and an entry whose view no longer exists both give null and end in the same
    // warning.
    BuildingView* view = found == views.end() ? nullptr : found->second.Get();
    if (!view) {
        engine::Log::Warning("HudView: no building view for the building id '" + buildingId + "'");
        return;
    }
    view->LookedAt();
}

// Changes the model and the look without calling SceneController itself, and without the
// SetHudMode step that ProvinceSwitchToCity takes.
void HudView::ProvinceBackToCityDirect() {
    ModelView().SetSceneEnum(::SceneEnum::City);
    SetAnimatorState(City);
}

void HudView::OtherToCity() {
    // The event can arrive in any scene; outside the Map there is nothing to leave, so the city is
    // not switched to again.
    if (ModelView().SceneEnum() == ::SceneEnum::Map) ProvinceSwitchToCity();
}

void HudView::CitySwitchToProvince() {
    // As in ProvinceSwitchToCity, the overview step comes first and the explicit state below
    // overrides it, so the result is Map even if SetHudMode chose Quest.
    SetHudMode(false);
    ModelView().SetSceneEnum(::SceneEnum::Map);
    SetAnimatorState(Map);
    SceneController::SwitchToScene(::SceneEnum::Map);
}

void HudView::CitySwitchToProvinceFocus(const std::string& /*stageId*/) { CitySwitchToProvince(); }

void HudView::IntoMovingBuilding(const std::string& /*buildingId*/) {
    // Bypasses SetAnimatorState on purpose of state: _lastState keeps the look from before the
    // move, so scene changes never meet MovingBuilding through this path.
    if (engine::Animator* animator = Animator.Get()) animator->SetInteger(StateHash, MovingBuilding, "State");
}

void HudView::CancelMovingBuilding() {
    if (engine::Animator* animator = Animator.Get()) animator->SetInteger(StateHash, City, "State");
}

// Hides the button and stops the wait unless both the model's scene and the look are Map.
// Otherwise it starts a routine only if the held one is not running, so repeated refreshes do not
// pile up waits.
void HudView::RefreshTitanView() {
    if (ModelView().SceneEnum() != ::SceneEnum::Map || _lastState != Map) {
        _refreshTitanBtnCor.Stop();
        _refreshTitanBtnCor = engine::RoutineHandle();
        SetShown(TitanAppearButton, false);
        return;
    }
    if (!_refreshTitanBtnCor.IsRunning() && GetNode()->ActiveInHierarchy())
        _refreshTitanBtnCor = StartRoutine(RefreshTitanViewRoutine());
}

// Ends at once without an alliance, leaving the button unchanged. Otherwise it waits for the
// titan's marker, which may take any number of polls, so the button can appear up to one poll
// interval after the marker does.
engine::Routine HudView::RefreshTitanViewRoutine() {
    if (!UserDataUpdateManager::AllianceInstance) co_return;
    while (!TitanPositionOnMapView::CurTitanTransform.Get()) co_await engine::WaitForSeconds(kTitanMarkerPollSeconds);
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    // Scene, look and alliance may all have changed during the wait, so they are tested here and
    // not only before the routine started.
    SetShown(TitanAppearButton, ModelView().SceneEnum() == ::SceneEnum::Map && alliance &&
                                    alliance->CheckTitanAvailable() && _lastState == Map);
    _refreshTitanBtnCor = engine::RoutineHandle();
}

void HudView::RefreshMapStarProgress() {
    if (::MapStarProgressPanel* panel = MapStarProgressPanel.Get()) panel->RefreshEffectClip();
}

void HudView::ModesOnEnable() {
    // Clears earlier registrations first, so enabling twice does not make one click or event act
    // twice.
    ModesOnDisable();
    auto click = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        const EventToken token = PlinthUtils::Utility::AddButtonClickListener(button, std::move(action));
        // The remover keeps its own copies of the button reference and the token, because it runs
        // long after this lambda's arguments are gone.
        _modeRemovers.push_back([button, token] { PlinthUtils::Utility::RemoveButtonClickListener(button, token); });
    };
    click(MapButton, [this] { CityMapButtonClick(); });
    click(CityButton, [this] { CityMapButtonClick(); });
    click(ReturnToMapButton, [this] { ReturnToMapButtonClick(); });
    click(TitanAppearButton, [this] { TitanAppearButtonClick(); });
    // Replays the remembered look so the animator agrees with _lastState after the HUD was
    // disabled.
    SetAnimatorState(_lastState);
    _modeRemovers.push_back(
        Join(ProvinceView::SeasonProvinceFocusEvent, [this](int32_t season, int32_t province, engine::Vector2 centre) {
            SeasonProvinceFocusEvent(season, province, centre);
        }));
    _modeRemovers.push_back(Join(MovingBuildingView::CancelMovingBuilding, [this] { CancelMovingBuilding(); }));
    _modeRemovers.push_back(
        Join(BuildingView::IntoMovingBuildingEvent, [this](const std::string& id) { IntoMovingBuilding(id); }));
    // The stage win page's camera event has one handler: the HUD assigns itself instead of adding itself.
    StageWinPageView::CameraAnimationEvent = [self = engine::Ref<HudView>(this)](bool toProvince) {
        // This handler is a plain assigned function with no subscription to end it, so it resolves
        // the HUD on each call and does nothing once the HUD is gone.
        if (HudView* hud = self.Get()) hud->SetHudMode(toProvince);
    };
    _modeRemovers.push_back([] { StageWinPageView::CameraAnimationEvent = nullptr; });
    _modeRemovers.push_back(Join(StageWinPageView::ProvinceToCityJumpEvent,
                                 [this](const std::string& id) { ProvinceJumpToCityAndClickBuilding(id); }));
    _modeRemovers.push_back(Join(TutorialEventListener::ChangeSceneEvent, [this] { ProvinceBackToCityDirect(); }));
    _modeRemovers.push_back(Join(UiManager::QuitInMapSceneEvent, [this] { QuitInMapScene(); }));
    _modeRemovers.push_back(Join(HudChangeSceneEvent, [this](::SceneEnum scene) { HudChangeScene(scene); }));
    _modeRemovers.push_back(Join(NotEnoughResourcesView::IsToCity, [this] { OtherToCity(); }));
}

// Runs the removers and then drops them, so a further call finds an empty list. ModesOnEnable
// depends on that, as it calls this even on the first enable.
void HudView::ModesOnDisable() {
    for (auto& remove : _modeRemovers) remove();
    _modeRemovers.clear();
    _refreshTitanBtnCor.Stop();
    _refreshTitanBtnCor = engine::RoutineHandle();
}

void HudView::RegisterModeFields(engine::ComponentType& type) {
    using T = HudView;
    engine::AddField(type, "MapButton", &T::MapButton);
    engine::AddField(type, "CityButton", &T::CityButton);
    engine::AddField(type, "ReturnToMapButton", &T::ReturnToMapButton);
    engine::AddField(type, "TitanAppearButton", &T::TitanAppearButton);
    engine::AddField(type, "Animator", &T::Animator);
    engine::AddField(type, "ProvinceContent", &T::ProvinceContent);
    engine::AddField(type, "MapStarProgressPanel", &T::MapStarProgressPanel);
    // The template's animator calls these from its City/Map transition and may bind the city-to-map ways.
    type.methods.push_back({"SwitchToScene", [](engine::Component& c) { static_cast<T&>(c).SwitchToScene(0); }});
    engine::AddMethod(type, "CitySwitchToProvince", &T::CitySwitchToProvince);
}

// The event is static and outlives a single HUD, so its handlers have to be dropped separately.
void HudView::ResetModeStaticFields() { HudChangeSceneEvent.Clear(); }

void RegisterHudModeHooks() {
    RespondFeatureHooks::HudChangeSceneEvent = [](::SceneEnum scene) {
        if (!HudView::HudChangeSceneEvent.Empty()) HudView::HudChangeSceneEvent.Invoke(scene);
    };
    BattleFeatureHooks::HudSwitchToCityOrMap = [](::SceneEnum scene) {
        // The battle code passes no HUD, so the open one is looked up at each call; with none open
        // the request is dropped.
        if (HudView* hud = OpenHud()) hud->SwitchToCityOrMap(scene);
    };
    JumpTargets::CityMapButtonClick = [](engine::Node* hud) {
        if (HudView* view = HudOf(hud)) view->CityMapButtonClick();
    };
}
