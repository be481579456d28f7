/*
 * Builds the season map in the scene, moves the camera over it and keeps its provinces up to date.
 * The static co-op id, season id and camera target are the input: enabling the manager starts a
 * load, which either asks for the stages first or instantiates the season's template and
 * initialises it. The stages answer comes back as an event and either refreshes the map in place
 * or resumes the load. Provinces listen to pushed stage data themselves and redraw their lock and
 * reward points. Camera moves switch touch control off until their tween completes.
 */
#include "features/coop/coop/GveMapViewManager.h"

#include <algorithm>
#include <string_view>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GvePlotView.h"
#include "features/coop/coop/GveRewardPointViews.h"
#include "features/coop/coop/GveProvinceRewardViews.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/GveTimeAutoAllianceCommandBack.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using MV = ModelViewRespondListener;

// The held map of the co-op shown; null without an alliance mirror or a snapshot of the map.
GveData* ShownMap() {
    // The pointer leads into the alliance's own data, so it is looked up anew for each use rather
    // than stored.
    AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    if (!alliance || !GveMapViewManager::GveId) return nullptr;
    return alliance->FindGve(*GveMapViewManager::GveId);
}

void SendGetStages(const std::shared_ptr<AllianceData>& alliance) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The mask goes up before the request is sent; WhenGetMapSuccess takes it down when the answer
    // arrives.
    ViewHelper::ShowCommonMask(true);
    std::make_shared<GetGveStagesCommand>(Foundation::Utility::GetServerTimeStamp(), alliance, user ? user->Id : std::string(),
                                          GveMapViewManager::GveId.value_or(std::string()))
        ->Execute();
}

}  // namespace

// Afterwards no season is chosen, so LoadMap does nothing until one is set, and the first load
// then heads for the base camp.
void GveMapViewManager::ResetStaticFields() {
    GveSeasonId.reset();
    GveId.reset();
    CameraMoveToTarget = ::CameraMoveToTarget::BaseCamp;
    MoveToProvinceId.reset();
    MoveToStageId.reset();
    LastSceneEnum = SceneEnum::City;
}

// Static, so that callers without a manager at hand can use it; without an instance it does
// nothing. Each controller is optional and is switched on its own.
void GveMapViewManager::SetCameraCanMove(bool canMove) {
    GveMapViewManager* manager = Instance();
    if (!manager) return;
    if (engine::TouchCameraController* camera = manager->TouchCamera.Get()) camera->SetEnabled(canMove);
    if (engine::TouchInputController* input = manager->TouchInput.Get()) input->SetEnabled(canMove);
}

// True only when both controllers exist and are enabled. Since CameraMove disables them, the
// answer is false while the camera is travelling.
bool GveMapViewManager::CanClick() {
    GveMapViewManager* manager = Instance();
    if (!manager) return false;
    const engine::TouchCameraController* camera = manager->TouchCamera.Get();
    const engine::TouchInputController* input = manager->TouchInput.Get();
    return camera && input && camera->Enabled() && input->Enabled();
}

// The static functions reach the scene's controllers through this pointer.
void GveMapViewManager::OnCreate() { instance_ = this; }

void GveMapViewManager::OnEnable() {
    // All three subscriptions are made before LoadMap, because LoadMap may send the request whose
    // answer they wait for. The token checks keep a second enabling from subscribing twice.
    if (!allianceToken_)
        allianceToken_ = ViewRespondListener::AllianceInfoViewLoadingEvent.Add(
            [this](const std::shared_ptr<AllianceData>& alliance) { GetGveMapData(alliance); });
    if (!mapToken_) mapToken_ = MV::GetGveMapEvent.Add([this] { WhenGetMapSuccess(); });
    if (!endToken_)
        endToken_ =
            MV::GveStatusAutoChangeEvent.Add([this](const GveTimeAutoAllianceCommandBack& info) { GveEnd(info); });
    LoadMap();
}

void GveMapViewManager::OnDisable() {
    if (allianceToken_) ViewRespondListener::AllianceInfoViewLoadingEvent.Remove(allianceToken_);
    if (mapToken_) MV::GetGveMapEvent.Remove(mapToken_);
    if (endToken_) MV::GveStatusAutoChangeEvent.Remove(endToken_);
    // The handlers capture this manager, so they are removed before the map is torn down. The
    // static ids stay, and enabling again loads the same season.
    allianceToken_ = mapToken_ = endToken_ = 0;
    StopAllRoutines();
    ClearMap();
}

// Works in stages and may end early: without a season nothing happens, without a stage list the
// load turns into a request, and only with both the data and the template is the map built. The
// answer to the request enters here again.
void GveMapViewManager::LoadMap() {
    if (!GveSeasonId || GveSeasonId->empty()) return;
    const GveData* map = ShownMap();
    if (!map) {
        // Without the map's snapshot there is nothing to fetch the stages of.
        ClearMap();
        engine::Log::Warning("GveMapViewManager: the alliance holds no co-op map " + GveId.value_or(std::string()));
        return;
    }
    // A null StageData means the stages are not held yet. This is an expected state on a first
    // visit, so it is handled without a warning.
    if (!map->StageData) {
        // Removes the former map before the wait, so it does not stay on screen under the new
        // season's ids.
        ClearMap();
        GetGveMapData();
        return;
    }
    engine::Node* root = GveMapRoot.Get();
    // The template must be loaded and hold a resource before it is dereferenced below; a load that
    // fails this test instantiates nothing.
    if (!root || !MapResource || !MapResource->Loaded || !MapResource->Resource) {
        engine::Log::Warning("GveMapViewManager: the season map template is not loaded");
        return;
    }
    engine::Node* node = GetEngine()->Instantiate(*MapResource->Resource, root);
    // Position and scale are reset relative to the root, so the values saved in the template do
    // not shift or stretch the map.
    node->Rect().SetLocalPosition({0, 0, 0});
    node->Rect().localScale = {1, 1, 1};
    GveMapView* view = node->GetComponent<GveMapView>();
    // Stored before the check, so a template without the component leaves null here rather than
    // the pointer to an earlier map.
    _gveMapView = view;
    if (!view) {
        engine::Log::Warning("GveMapViewManager: the season map template has no GveMapView");
        return;
    }
    // Has to come before the camera target is handled: CameraMove switches control off for its
    // tween, and enabling after it would let touches interfere with the travel.
    SetCameraCanMove(true);
    if (engine::TouchCameraController* camera = TouchCamera.Get()) {
        // The map's edges become the camera's bounds before any move, because GetLimitPos clamps
        // the destination to the camera's limits.
        camera->boundaryMin = {view->Left, view->Bottom};
        camera->boundaryMax = {view->Right, view->Top};
        camera->CalcCameraBoundaries();
    }
    view->InitMap();
    // The target is read but not cleared, so a later load goes to the same place unless the static
    // has been changed or reset.
    switch (CameraMoveToTarget) {
        case ::CameraMoveToTarget::Stage:
            CameraMoveToStage(MoveToProvinceId.value_or(std::string()), MoveToStageId.value_or(std::string()));
            break;
        case ::CameraMoveToTarget::BaseCamp:
            CameraMoveToBaseCamp();
            break;
        // Leaves the camera where it is.
        case ::CameraMoveToTarget::Null:
            break;
    }
}

void GveMapViewManager::ClearMap() {
    // The view lives on a child of the root, so the pointer is dropped before the children are
    // destroyed.
    _gveMapView = nullptr;
    if (engine::Node* root = GveMapRoot.Get()) PlinthUtils::Utility::DestroyAllChildren(*root);
}

// Takes the player's own alliance without further checks; LoadMap calls it after finding the map
// in that same alliance.
void GveMapViewManager::GetGveMapData() { SendGetStages(UserDataUpdateManager::AllianceInstance); }

void GveMapViewManager::GetGveMapData(const std::shared_ptr<AllianceData>& allianceData) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The event brings whichever alliance's info is being loaded, and only the player's own leads
    // to a request. A member of "a1" for whom the info of "a2" loads sends nothing.
    if (!allianceData || !user || user->AllianceId.empty() || user->AllianceId != allianceData->Id) return;
    SendGetStages(allianceData);
}

void GveMapViewManager::WhenGetMapSuccess() {
    // Lowered before any branch, so no outcome leaves the mask over the screen.
    ViewHelper::ShowCommonMask(false);
    // A map already on screen is refreshed in place: no second template instance is created and
    // the camera does not jump.
    if (GveMapView* view = MapView()) {
        view->InitMap();
        return;
    }
    // An answer that left the map without a stage list (another map's, or one without stages) would otherwise
    // ask again on every answer.
    if (const GveData* map = ShownMap(); map && !map->StageData) {
        engine::Log::Warning("GveMapViewManager: the stages answer left no stage list for " +
                             GveId.value_or(std::string()));
        return;
    }
    // Reached when no map stands yet, which is the case after LoadMap had to ask for the stages
    // first.
    LoadMap();
}

// Leaves the map only when the co-op's setting is known, its ActiveType is "0" and the new status
// is NotOpened; any other status change passes without effect.
void GveMapViewManager::GveEnd(const GveTimeAutoAllianceCommandBack& info) {
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, info.GveId);
    if (!setting || setting->ActiveType != "0" || info.GveDataStatus != GveDataStatus::NotOpened) return;
    // Returns to the scene held in LastSceneEnum, which is City after a reset.
    SceneController::SwitchToScene(LastSceneEnum);
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // Both layers are emptied before the alliance view is shown, so that the clearing cannot take
    // the new view with it.
    manager->ClearUi(UiLayerEnum::Popup);
    manager->ClearUi(UiLayerEnum::Normal);
    manager->ShowUi("AllianceView", std::make_shared<AllianceViewIps>(AllianceViewPageType::GvePanel, false));
}

void GveMapViewManager::CameraMoveToBaseCamp() {
    GveMapView* view = MapView();
    ::GveBaseCampView* camp = view ? view->GetGveBaseCampView() : nullptr;
    // Without a map or a camp the camera stays put and touch control is not interrupted.
    if (!camp) return;
    const engine::Vector3 position = camp->GetNode()->Rect().Position();
    // Only x and y are passed on; CameraMove keeps the camera's own z.
    CameraMove({position.x, position.y});
}

void GveMapViewManager::CameraMoveToStage(const std::string& provinceId, const std::string& gveStageId) {
    GveMapView* view = MapView();
    // Each lookup depends on the one before: the map gives the province, the province gives the
    // plot. An unknown province or stage id ends the chain with null, and the camera does not
    // move.
    GveProvinceView* province = view ? view->GetGveProvinceView(provinceId) : nullptr;
    GvePlotView* plot = province ? province->GetGvePlotView(gveStageId) : nullptr;
    if (!plot) return;
    const engine::Vector3 position = plot->GetNode()->Rect().Position();
    CameraMove({position.x, position.y});
}

void GveMapViewManager::CameraMoveToProvinceReward(const std::string& gveProvinceId) {
    GveMapView* view = MapView();
    GveProvinceView* province = view ? view->GetGveProvinceView(gveProvinceId) : nullptr;
    ::GveProvinceRewardView* chest = province ? province->GetGveProvinceRewardView() : nullptr;
    // A province need not have a chest; without one there is no move.
    if (!chest) return;
    const engine::Vector3 position = chest->GetNode()->Rect().Position();
    CameraMove({position.x, position.y});
}

void GveMapViewManager::CameraMoveToFinalReward() {
    const GdsGveSeason* season =
        GveSeasonId ? OptionalRecord(GdsManager::IdGveSeasonDictionary, *GveSeasonId) : nullptr;
    if (!season) return;
    const std::string* finalId = nullptr;
    for (const std::string& id : season->GveProvinces) {
        const GdsGveProvince* province = OptionalRecord(GdsManager::IdGveProvinceDictionary, id);
        // The pointer refers to the id inside the season record, so nothing is copied. The loop
        // runs to the end, so with provinces p1, p2 and p3 of which p3 is final, p3 is taken; if
        // several were marked, the last would count.
        if (province && province->IsFinalProvince) finalId = &id;
    }
    GveMapView* view = MapView();
    // A season without a final province leaves finalId null, and then the map is not asked at all.
    GveProvinceView* province = finalId && view ? view->GetGveProvinceView(*finalId) : nullptr;
    ::GveFinalRewardView* point = province ? province->GetGveFinalRewardView() : nullptr;
    if (!point) return;
    const engine::Vector3 position = point->GetNode()->Rect().Position();
    CameraMove({position.x, position.y});
}

void GveMapViewManager::CameraMove(engine::Vector2 focusCenter) {
    engine::TouchCameraController* camera = TouchCamera.Get();
    // Returns before touch control is switched off, since without a tween nothing would switch it
    // on again.
    if (!camera) return;
    // The destination is clamped before the tween starts, so a target near the edge does not carry
    // the view past the map's bounds.
    const engine::Vector2 target = GetLimitPos(focusCenter);
    SetCameraCanMove(false);
    // The tween runs on after this function has returned, and the node may be destroyed meanwhile.
    // The callbacks therefore hold a reference they can test, not a raw pointer.
    engine::NodeRef ref(camera->GetNode());
    // The tween works on the whole position, so the present depth is passed as the end value to
    // keep it unchanged.
    const float z = camera->GetNode()->Rect().Position().z;
    auto move = engine::Tweens::To<engine::Vector3>(
        [ref] { return ref ? ref.Get()->Rect().Position() : engine::Vector3{}; },
        [ref](const engine::Vector3& position) {
            if (engine::Node* n = ref.Get()) n->Rect().SetPosition(position);
        },
        engine::Vector3{target.x, target.y, z}, CameraTweenDuration);
    move->SetTarget(camera->GetNode());
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    sequence->Append(move);
    // Gives touch control back. The callback captures nothing and finds the manager through the
    // static instance at that time.
    sequence->OnComplete([] { SetCameraCanMove(true); });
}

engine::Vector2 GveMapViewManager::GetLimitPos(engine::Vector2 v) const {
    const engine::TouchCameraController* camera = TouchCamera.Get();
    if (!camera) return v;
    // Keeps the target one margin inside the limits on both axes, which leaves the overdrag zone
    // for the player's own dragging.
    const float margin = camera->camOverdragMargin;
    const engine::Vector2 low = camera->CameraPositionMin();
    const engine::Vector2 high = camera->CameraPositionMax();
    auto limit = [margin](float value, float min, float max) {
        // With limits 0 and 100 and a margin of 5, 120 becomes 95, -3 becomes 5 and 50 stays. When
        // the range is narrower than two margins the lower side wins: with limits 0 and 8, a value
        // of 4 first becomes 3 and then 5.
        return std::max(min + margin, std::min(max - margin, value));
    };
    return {limit(v.x, low.x, high.x), limit(v.y, low.y, high.y)};
}

// ---- The season map.

void GveMapView::InitMap() {
    for (size_t i = 0; i < MapPath.size(); ++i) {
        // Paths and tiles are paired by index. Paths beyond the last tile are ignored, and an
        // empty tile slot is skipped without shifting the pairs after it.
        if (i >= MapSpriteRenderer.size()) break;
        engine::SpriteRenderer* tile = MapSpriteRenderer[i].Get();
        if (!tile) continue;
        // The sprite may arrive after the tile has been destroyed with its map, so the callback
        // checks this reference before writing.
        engine::Ref<engine::SpriteRenderer> ref(tile);
        GetSpriteUtil::GetSpriteAsync(
            MapPath[i],
            [ref](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::SpriteRenderer* renderer = ref.Get()) renderer->sprite = sprite;
            },
            tile);
    }
    for (const engine::Ref<GveProvinceView>& province : GveProvinceViews)
        if (GveProvinceView* view = province.Get()) view->InitProvince();
}

// Returns the first province with that id and skips empty slots; callers must expect null.
GveProvinceView* GveMapView::GetGveProvinceView(const std::string& provinceId) const {
    for (const engine::Ref<GveProvinceView>& province : GveProvinceViews)
        if (GveProvinceView* view = province.Get(); view && view->ProvinceId == provinceId) return view;
    return nullptr;
}

::GveBaseCampView* GveMapView::GetGveBaseCampView() const { return GveBaseCampView.Get(); }

// ---- One province.

::GveProvinceRewardView* GveProvinceView::GetGveProvinceRewardView() const { return GveProvinceRewardView.Get(); }
::GveFinalRewardView* GveProvinceView::GetGveFinalRewardView() const { return GveFinalRewardView.Get(); }

void GveProvinceView::OnEnable() {
    // The province listens on its own, so pushed stage data reaches it without passing through the
    // manager.
    if (!pushToken_)
        pushToken_ = MV::GvePushStageDataEvent.Add(
            [this](const std::vector<std::string>& ids) { RefreshGveStageStatus(ids); });
}

void GveProvinceView::OnDisable() {
    if (pushToken_) MV::GvePushStageDataEvent.Remove(pushToken_);
    pushToken_ = 0;
}

void GveProvinceView::InitProvince() {
    for (const engine::Ref<GvePlotView>& plot : GvePlotViews)
        if (GvePlotView* view = plot.Get()) view->InitPlot();
    _gdsGveProvince = OptionalRecord(GdsManager::IdGveProvinceDictionary, ProvinceId);
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    // Stays locked when there is no alliance or no co-op id. The value has to be set before
    // RefreshRegion, which draws from it.
    _unlock = alliance && GveMapViewManager::GveId &&
              alliance->GetProvinceUnlockStatus(*GveMapViewManager::GveId, ProvinceId);
    RefreshRewardPoints();
    RefreshRegion();
}

void GveProvinceView::RefreshRewardPoints() {
    if (::GveProvinceRewardView* chest = GveProvinceRewardView.Get()) chest->SetData();
    if (::GveFinalRewardView* point = GveFinalRewardView.Get()) point->SetData();
}

// The pushed ids are not looked at: every push renews the reward points of the whole province,
// whichever stages it names.
void GveProvinceView::RefreshGveStageStatus(const std::vector<std::string>&) {
    // Once unlocked, a province is not asked about again on pushes; only InitProvince computes the
    // state anew. While it is locked, each push checks again and redraws the region, which lifts
    // the mask when the condition is met.
    if (!_unlock) {
        const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
        _unlock = alliance && GveMapViewManager::GveId &&
                  alliance->GetProvinceUnlockStatus(*GveMapViewManager::GveId, ProvinceId);
        RefreshRegion();
    }
    RefreshRewardPoints();
}

void GveProvinceView::RefreshRegion() {
    using PlinthUtils::Utility;
    if (_unlock) {
        // The mask and the tip go together, and the condition text is not built for an open
        // province.
        Utility::SetNodeShow(LockTip, false);
        Utility::SetNodeShow(MaskPanel, false);
        return;
    }
    Utility::SetNodeShow(LockTip, true);
    std::string condition;
    const std::string andText = I18N::GetString("ui_and");
    const std::string orText = I18N::GetString("ui_gve_area_or");
    bool firstList = true;
    // The outer lists are alternatives, while the stages within one list are all required. With
    // the lists {A, B} and {C}, the text reads A, "and", B, "or", C, using the translated joining
    // words.
    for (const auto& list : AllianceData::GetProvinceUnlockStageIds(ProvinceId)) {
        if (!firstList) condition += orText;
        firstList = false;
        if (!list) continue;
        bool firstStage = true;
        for (const std::string& stageId : list->StageIds) {
            if (!firstStage) condition += andText;
            firstStage = false;
            const GdsGveStage* stage = OptionalRecord(GdsManager::IdGveStageDictionary, stageId);
            // The province id is passed along, so the stage is named with regard to this province.
            if (stage) condition += stage->GetStageName(ProvinceId);
        }
    }
    // The finished condition is inserted into the translated sentence as its single argument.
    if (engine::TextMesh* text = LockTipText.Get()) text->text = I18N::GetString("ui_gve_area_unlock", {condition});
    Utility::SetNodeShow(MaskPanel, true);
}

// Searches this province's plots only, so the caller has to pick the right province first.
GvePlotView* GveProvinceView::GetGvePlotView(const std::string& gveStageId) const {
    for (const engine::Ref<GvePlotView>& plot : GvePlotViews)
        if (GvePlotView* view = plot.Get(); view && view->StageId == gveStageId) return view;
    return nullptr;
}

void GveMapViewManager::RegisterType() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // The manager's name stands for all three types below, which are registered together.
    if (registry.Find("GveMapViewManager")) return;
    {
        using C = GveMapViewManager;
        auto& type = registry.Register<C>("GveMapViewManager", engine::PhaseNone);
        AddField(type, "GveMapRoot", &C::GveMapRoot);
        AddField(type, "Camera", &C::Camera);
        AddField(type, "TouchCamera", &C::TouchCamera);
        AddField(type, "TouchInput", &C::TouchInput);
        AddField(type, "CameraTweenDuration", &C::CameraTweenDuration);
    }
    {
        using C = GveMapView;
        auto& type = registry.Register<C>("GveMapView", engine::PhaseNone);
        // MapSpriteRenderer and MapPath belong together by position, so their entries must be in
        // the same order.
        AddField(type, "MapSpriteRenderer", &C::MapSpriteRenderer);
        AddField(type, "MapPath", &C::MapPath);
        AddField(type, "ProvinceContent", &C::ProvinceContent);
        AddField(type, "BaseCampContent", &C::BaseCampContent);
        // These four edges are what LoadMap turns into the camera's bounds.
        AddField(type, "Top", &C::Top);
        AddField(type, "Bottom", &C::Bottom);
        AddField(type, "Right", &C::Right);
        AddField(type, "Left", &C::Left);
        AddField(type, "SeasonId", &C::SeasonId);
        AddField(type, "GveBaseCampView", &C::GveBaseCampView);
        AddField(type, "GveProvinceViews", &C::GveProvinceViews);
    }
    {
        using C = GveProvinceView;
        auto& type = registry.Register<C>("GveProvinceView", engine::PhaseNone);
        AddField(type, "PlotContent", &C::PlotContent);
        AddField(type, "RewardContent", &C::RewardContent);
        AddField(type, "MaskPanel", &C::MaskPanel);
        AddField(type, "LockTip", &C::LockTip);
        AddField(type, "LockTipText", &C::LockTipText);
        AddField(type, "SeasonId", &C::SeasonId);
        // ProvinceId ties the province to its record, its unlock state and the lookup by id in the
        // map view.
        AddField(type, "ProvinceId", &C::ProvinceId);
        AddField(type, "GveProvinceRewardView", &C::GveProvinceRewardView);
        AddField(type, "GveFinalRewardView", &C::GveFinalRewardView);
        AddField(type, "GvePlotViews", &C::GvePlotViews);
    }
}
