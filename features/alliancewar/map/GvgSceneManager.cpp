/*
 * Runs the war map from loading to removal and answers the war's events. Entry goes from
 * EnterWarMapRoutine through LoadResourceRoutine to PreloadResource, then to the HUD, the scene
 * switch and LoadMap; a return from battle rebuilds the map from the template still held.
 * ResourceUnit is that template and _gvg the map built from it, and ClearMap drops both on
 * disable. The subscription to player changes lasts from creation to destruction, the other three
 * only while enabled.
 */
#include "features/alliancewar/map/GvgSceneManager.h"

#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarInfo.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"

using L = ModelViewRespondListener;

namespace {

constexpr const char* AllianceViewName = "AllianceView";
constexpr const char* SettlementViewName = "AllianceWarSettlementView";
// Key under which DetectAllianceWarPopup looks for a pending settlement in the user's ForcePopDic.
constexpr int32_t AllianceWarForcePop = 2;

}  // namespace

// Loads the map and HUD templates side by side and checks once a frame until both are there or one
// has failed. Only the map template is handed to the manager.
engine::Routine GvgSceneManager::LoadResourceRoutine(engine::Component* owner, ::SceneEnum sceneEnum) {
    // Remembered so that CheckRefreshGvgGroupView can switch back to this scene in the gap period.
    GvgHudView::LastScene = sceneEnum;
    co_await engine::NextFrame();
    auto map = std::make_shared<MapUnit>(MapTemplatePath, owner, AssetBundleManager::UnloadEnum::NotAuto);
    auto hud = std::make_shared<MapUnit>(RegisteredViewPath(GvgHudView::Name), owner,
                                         AssetBundleManager::UnloadEnum::WithDelegator);
    // A template that fails to load ends the routine without a map.
    auto failed = std::make_shared<bool>(false);
    const std::string mapPath = map->ResourcePath;
    const std::string hudPath = hud->ResourcePath;
    // Subscribed before the loads start, so an early failure is not missed. The event carries only
    // a name, hence the comparison with the two paths.
    auto failure = AssetBundleManager::LoadFailedEvent.Subscribe([failed, mapPath, hudPath](const std::string& name) {
        if (name == mapPath || name == hudPath) *failed = true;
    });
    map->Load();
    hud->Load();
    co_await engine::NextFrame();
    while ((!map->Loaded || !hud->Loaded) && !*failed) co_await engine::NextFrame();
    if (*failed) {
        engine::Log::Error("GvgSceneManager: the war map's templates did not load");
        co_return;
    }
    // Looked up after the waits, as the manager may have gone meanwhile. Then nobody takes the
    // template over, and it is unloaded here.
    if (GvgSceneManager* manager = Instance()) {
        manager->PreloadResource(std::move(map));
    } else {
        engine::Log::Error("GvgSceneManager: no war map scene to hand the map template to");
        map->Unload();
    }
}

// Lowers the common mask on each way out, so a failed entry does not leave the screen covered.
engine::Routine GvgSceneManager::EnterWarMapRoutine(engine::Component* page) {
    if (!Instance()) {
        engine::Log::Error("GvgSceneManager: no war map scene to enter");
        ViewHelper::ShowCommonMask(false);
        co_return;
    }
    co_await LoadResourceRoutine(page, SceneController::CurrentSceneState);
    // The load routine returns no result; whether there is a template to build from shows in
    // ResourceUnit.
    if (!Instance() || !Instance()->ResourceUnit) {
        ViewHelper::ShowCommonMask(false);
        co_return;
    }
    // The old windows are cleared before the HUD is shown, or the clearing could take the HUD with
    // it.
    if (UiManager* manager = UiManager::Instance()) {
        manager->ClearAllNormalAndPopUpView();
        manager->ShowUi(GvgHudView::Name, std::make_shared<GvgHudViewIps>(true));
    }
    SceneController::SwitchToScene(::SceneEnum::GVG);
    if (GvgSceneManager* manager = Instance()) manager->LoadMap();
    ViewHelper::ShowCommonMask(false);
}

// Takes over the template. The previous one is unloaded only if it is a different unit and no map
// built from a template is standing.
void GvgSceneManager::PreloadResource(std::shared_ptr<MapUnit> resource) {
    // A template handed over again replaces the one held.
    if (ResourceUnit && ResourceUnit != resource && !_gvg) ResourceUnit->Unload();
    ResourceUnit = std::move(resource);
}

// Does nothing until PreloadResource has delivered a template. The camera gets its settings before
// it is given a size.
void GvgSceneManager::LoadMap() {
    if (!ResourceUnit) return;
    CreateMap();
    GvgCamera::SetCameraSizeSetting(AllianceWarCameraSetting);
    GvgCamera::SetCameraSize(AllianceWarCameraSetting.CameraFarSize, 0);
}

// Builds a fresh map under MapRoot. If anything needed is missing, it logs and returns before
// touching the map that stands.
void GvgSceneManager::CreateMap() {
    engine::Engine* engine = GetEngine();
    engine::Node* root = MapRoot.Get();
    if (!engine || !root || !ResourceUnit || !ResourceUnit->Resource) {
        engine::Log::Error("GvgSceneManager: the war map template or its root is missing");
        return;
    }
    // Destroyed at once, so the old and the new map do not stand under the root together.
    if (engine::Node* old = _gvg.Get()) engine->DestroyImmediate(old);
    engine::Node* map = engine->Instantiate(*ResourceUnit->Resource, root);
    map->Rect().localScale = {1, 1, 1};
    map->Rect().SetLocalPosition({0, 0, 0});
    _gvg = map;
}

// The map goes before the template it was built from. A second call finds no ResourceUnit and
// returns.
void GvgSceneManager::ClearMap() {
    if (!ResourceUnit) return;
    if (engine::Node* map = _gvg.Get())
        if (engine::Engine* engine = GetEngine()) engine->DestroyImmediate(map);
    _gvg = nullptr;
    ResourceUnit->Unload();
    ResourceUnit = nullptr;
}

// Rebuilds the map after a fight and places the camera at targetPos: at roaming size if all were
// killed, otherwise at the size for a selected city.
void GvgSceneManager::BattleSceneToAllianceWarScene(AllianceWarFightResult result, engine::Vector3 targetPos) {
    if (!ResourceUnit) return;
    CreateMap();
    GvgCamera::SetCameraSizeSetting(AllianceWarCameraSetting);
    switch (result) {
        case AllianceWarFightResult::KillAll:
            GvgCamera::SetCameraSizeAndMove(targetPos, AllianceWarCameraSetting.CameraFreeSize, 0);
            break;
        case AllianceWarFightResult::HaveKillAnyOne:
            GvgCamera::SetCameraSizeAndMove(targetPos, AllianceWarCameraSetting.CameraFocusSize, 0);
            break;
        case AllianceWarFightResult::HaveNotKill:
            GvgCamera::SetCameraSizeAndMove(targetPos, AllianceWarCameraSetting.CameraFocusSize, 0);
            // Only this outcome makes the team fought last current again; without such a team the
            // selection is left alone.
            if (const auto& fought = GvgTeamModelView::LastNotNullGvgTeamData)
                GvgTeamView::SetCurrentGvgTeamData(fought->PlayerId);
            break;
    }
}

// Appends copies per player in order of arrival, which DeriveKeptDisplays relies on. Once
// GvgGroupView has refreshed with scene data, the flag is off and changes are ignored here.
void GvgSceneManager::PushAllianceWarPlayerEvent(const std::vector<TeamStatusChange>& changes) {
    if (!CachePushAllianceWarPlayerEventData) return;
    for (const TeamStatusChange& change : changes)
        PushInfoWhenDeActiveDictionary[change.PlayerId].push_back(std::make_shared<const TeamStatusChange>(change));
}

// Decides by the war's status what an automatic refresh does. One server time serves both the
// status and the command, so the two cannot disagree about the moment.
void GvgSceneManager::CheckRefreshGvgGroupView() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance) return;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    switch (alliance->GetAllianceWarStatus(now).first) {
        case AllianceWarStatus::Fighting:
            // The mask stays up until the scene data event reaches GetGvgSceneDataSuccess.
            ViewHelper::ShowCommonMask(true);
            std::make_shared<GetAllianceWarBattleSceneInfoCommand>(now, alliance)->Execute();
            return;
        // Leaves the map: back to the scene remembered on loading, the HUD closed, and the
        // alliance window opened on its war page.
        case AllianceWarStatus::GapPeriod:
            std::make_shared<RegisterAllianceWarPushCommand>(now, alliance, false)->Execute();
            SceneController::SwitchToScene(GvgHudView::LastScene);
            if (UiManager* manager = UiManager::Instance()) {
                manager->PopUi(GvgHudView::Name, UiLayerEnum::Normal);
                manager->ShowUi(AllianceViewName,
                                std::make_shared<AllianceViewIps>(AllianceViewPageType::GvgPanel, false));
            }
            return;
        // Any other status only requests the war info and stays on the map.
        default:
            std::make_shared<GetAllianceWarInfoCommand>(now, alliance)->Execute();
            return;
    }
}

void GvgSceneManager::GetGvgSceneDataSuccess() { ViewHelper::ShowCommonMask(false); }

// Opens the settlement if one is pending and the war is unlocked for both player and alliance. It
// may be called at any time, since missing data just ends it.
void GvgSceneManager::DetectAllianceWarPopup() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!alliance || !user || !alliance->GetData || !user->CheckPlayerUnlockAllianceWar() ||
        !alliance->CheckGvgUnlock())
        return;
    if (!user->ForcePopDic) return;
    const ForcePop* pop = user->ForcePopDic->get(AllianceWarForcePop);
    if (!pop) return;
    // The window gets its own copy, so it does not depend on the entry staying in ForcePopDic.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(SettlementViewName, std::make_shared<ForcePop>(*pop));
}

// Subscribes here and not in OnEnable, so that changes can be kept while the map is disabled.
void GvgSceneManager::OnCreate() {
    _instance = this;
    if (!pushToken_)
        pushToken_ = L::PushAllianceWarPlayerEvent.Add(
            [this](const std::vector<TeamStatusChange>& changes) { PushAllianceWarPlayerEvent(changes); });
}

void GvgSceneManager::OnEnable() {
    if (!refreshToken_) refreshToken_ = L::AllianceWarAutoRefreshEvent.Add([this] { CheckRefreshGvgGroupView(); });
    if (!sceneDataToken_) sceneDataToken_ = L::GetGvgSceneDataEvent.Add([this] { GetGvgSceneDataSuccess(); });
    if (!popupToken_) popupToken_ = L::PushAllianceWarForcePopupEvent.Add([this] { DetectAllianceWarPopup(); });
    // A settlement pushed while the map was still loading raised its event before this subscription; it is
    // still held (opening it deletes it), so it shows now.
    DetectAllianceWarPopup();
}

// Setting the tokens to 0 lets the next OnEnable subscribe again. The kept changes are dropped
// with the map, so the next visit starts with those that arrive after this point.
void GvgSceneManager::OnDisable() {
    if (refreshToken_) L::AllianceWarAutoRefreshEvent.Remove(refreshToken_);
    if (sceneDataToken_) L::GetGvgSceneDataEvent.Remove(sceneDataToken_);
    if (popupToken_) L::PushAllianceWarForcePopupEvent.Remove(popupToken_);
    refreshToken_ = sceneDataToken_ = popupToken_ = 0;
    ClearMap();
    PushInfoWhenDeActiveDictionary.clear();
}

void GvgSceneManager::OnDestroy() {
    if (pushToken_) L::PushAllianceWarPlayerEvent.Remove(pushToken_);
    pushToken_ = 0;
    // Cleared only if it still points here, since another manager's OnCreate may have replaced it.
    if (_instance.Get() == this) _instance = nullptr;
}

void GvgSceneManager::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgSceneManager")) return;
    using C = GvgSceneManager;
    auto& type = registry.Register<C>("GvgSceneManager", engine::PhaseNone);
    // The setting records are registered whole; without these lines they would keep their zero
    // defaults.
    engine::AddField(type, "AllianceWarMarchSetting", &C::AllianceWarMarchSetting);
    engine::AddField(type, "AllianceWarCameraSetting", &C::AllianceWarCameraSetting);
    engine::AddField(type, "AllianceWarKillAnimationSetting", &C::AllianceWarKillAnimationSetting);
    engine::AddField(type, "AllianceWarReviveAnimationSetting", &C::AllianceWarReviveAnimationSetting);
    engine::AddField(type, "AllianceWarHeroCardSetting", &C::AllianceWarHeroCardSetting);
    engine::AddField(type, "MapRoot", &C::MapRoot);
}
