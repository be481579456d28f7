/*
 * Moves and zooms the campaign map camera in answer to events from the province views and the HUD.
 * Focusing a province saves the current position and size, switches the touch controls off and
 * zooms in; leaving it tweens back to the saved values and switches the controls on again. Deep
 * links and the titan marker use a plain move, held inside the touch camera's bounds. The saved
 * values and the zoom-out tween are the state these handlers share, so the order in which they are
 * read and replaced matters.
 */
#include "features/campaign/map/MapCamera.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/hud/HudView.h"
#include "foundation/Messenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/facade/JumpTargets.h"

namespace {

constexpr const char* OpenMapSceneCondition = "openMapScene";

// Does nothing when no titan marker is currently set.
void SetTitanMarkerActive(bool active) {
    if (engine::Node* marker = TitanPositionOnMapView::CurTitanTransform.Get()) marker->SetActive(active);
}

}  // namespace

// The event is static and outlives any one camera, so its listeners have to be cleared explicitly.
void MapCamera::ResetStaticFields() { CameraMoveFinishEvent.Clear(); }

void MapCamera::OnCreate() {
    engine::Camera* camera = Camera.Get();
    if (!camera) return;
    engine::Node* node = camera->GetNode();
    cameraNode_ = node;
    // Gives a zoom-out that comes before any focus a valid place to return to.
    returnPosition_ = node->Rect().Position();
    touchCamera_ = node->GetComponent<engine::TouchCameraController>();
    touchInput_ = node->GetComponent<engine::TouchInputController>();
    // Wide enough to show MinWidthCameraSize to each side on any screen shape, never below the minimum height.
    const engine::Rect pixels = camera->PixelRect();
    // The width is scaled by the screen's height-to-width ratio. If the minimum width were 6 and
    // the minimum height 8, a 1080 by 1920 screen would give 6 / 1080 * 1920, about 10.7, while a
    // 1920 by 1080 screen would give about 3.4 and so use 8. A zero pixel width would divide by
    // zero, so it keeps the minimum height.
    provinceZoomSize_ = MinHeightCameraSize;
    if (pixels.width > 0)
        provinceZoomSize_ = std::max(MinHeightCameraSize, MinWidthCameraSize / pixels.width * pixels.height);
}

void MapCamera::OnEnable() {
    focusSubscription_ = ProvinceView::SeasonProvinceFocusEvent.Subscribe(
        [this](int32_t season, int32_t province, engine::Vector2 centre) {
            OnSeasonProvinceFocusEvent(season, province, centre);
        });
    moveSubscription_ = ProvinceView::CameraMoveToProvinceEvent.Subscribe(
        [this](engine::Vector2 centre, bool goNow) { CameraMoveToProvince(centre, goNow); });
    hudModeSubscription_ =
        HudView::HudModeChangeEvent.Subscribe([this](bool toProvince) { OnHudModeChangeEvent(toProvince); });
    titanSubscription_ = HudView::TitanFocusEvent.Subscribe([this] { OnTitanFocusEvent(); });
    // A scene that loads hidden is enabled for the frame before its root hides itself: the tutorial hears that
    // the map is open at the next update, and only if the camera is still enabled then.
    tellTutorial_ = true;
}

void MapCamera::OnUpdate() {
    if (!tellTutorial_) return;
    // Cleared before sending, so the tutorial is told once for each time the camera is enabled.
    tellTutorial_ = false;
    // A message nobody listens to is not sent.
    if (Messenger::ListenerCount(TutorialGuideEvent) > 0)
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, OpenMapSceneCondition, nullptr);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SeasonMapOpen);
}

void MapCamera::OnDisable() {
    // Withdraws an announcement still waiting for its update, which keeps a scene that hides
    // itself at once from being reported as open.
    tellTutorial_ = false;
    focusSubscription_.Reset();
    moveSubscription_.Reset();
    hudModeSubscription_.Reset();
    titanSubscription_.Reset();
}

engine::Vector3 MapCamera::CameraPosition() const {
    engine::Node* node = CameraNode();
    return node ? node->Rect().Position() : engine::Vector3{};
}

void MapCamera::SetControllersEnabled(bool touchCamera, bool touchInput) const {
    if (engine::TouchCameraController* controller = touchCamera_.Get()) controller->SetEnabled(touchCamera);
    if (engine::TouchInputController* controller = touchInput_.Get()) controller->SetEnabled(touchInput);
}

// Builds a completion callback that holds references to the two controllers and not to this
// object, so it can run after the MapCamera is gone. Touch input is always switched on; the
// argument decides the touch camera alone.
std::function<void()> MapCamera::ControllersOn(bool touchCamera) const {
    return [touchCameraRef = touchCamera_, touchInputRef = touchInput_, touchCamera] {
        if (engine::TouchCameraController* controller = touchCameraRef.Get()) controller->SetEnabled(touchCamera);
        if (engine::TouchInputController* controller = touchInputRef.Get()) controller->SetEnabled(true);
    };
}

// Returns null without a camera node, so callers check CameraNode first. The tween reads and
// writes through a reference: if the node disappears midway, the getter yields zero and the setter
// does nothing.
engine::TweenPtr MapCamera::MoveTween(engine::Vector3 end) const {
    engine::Node* node = CameraNode();
    if (!node) return nullptr;
    engine::NodeRef ref(node);
    auto tween =
        engine::Tweens::To<engine::Vector3>([ref] { return ref ? ref.Get()->Rect().Position() : engine::Vector3{}; },
                                            [ref](const engine::Vector3& position) {
                                                if (engine::Node* n = ref.Get()) n->Rect().SetPosition(position);
                                            },
                                            end, CameraTweenDuration);
    tween->SetTarget(node);
    return tween;
}

// Follows the same pattern as MoveTween for the orthographic size, and is null when there is no
// camera.
engine::TweenPtr MapCamera::SizeTween(float end) const {
    engine::Camera* camera = Camera.Get();
    if (!camera) return nullptr;
    engine::Ref<engine::Camera> ref(camera);
    auto tween = engine::Tweens::To<float>([ref] { return ref ? ref.Get()->orthographicSize : 0.0f; },
                                           [ref](const float& size) {
                                               if (engine::Camera* c = ref.Get()) c->orthographicSize = size;
                                           },
                                           end, CameraTweenDuration);
    tween->SetTarget(camera);
    return tween;
}

void MapCamera::OnSeasonProvinceFocusEvent(int32_t season, int32_t province, engine::Vector2 focusCenter) {
    engine::Camera* camera = Camera.Get();
    if (!camera || !CameraNode()) return;
    // A focus during the overview zoom stops that zoom where it stands, so it cannot turn the controls back on.
    if (zoomOutTween_ && zoomOutTween_->IsActive()) zoomOutTween_->Kill(false);
    zoomOutTween_ = nullptr;
    SetTitanMarkerActive(false);
    SetControllersEnabled(false, false);
    // Saved before the move starts, because this is where OnHudModeChangeEvent brings the camera
    // back to.
    returnPosition_ = CameraPosition();

    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    // The camera's own z is kept; the focus centre supplies x and y only.
    sequence->Append(MoveTween({focusCenter.x, focusCenter.y, returnPosition_.z}));
    // Runs after the move has ended, and only the first province of season 1 reports the tutorial
    // step.
    sequence->AppendCallback([season, province] {
        if (season == 1 && province == 1)
            BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ProvinceOpen);
    });

    // The size must be read before the zoom begins to change it. The zoom is not part of the
    // sequence, so it runs alongside the move with the same duration.
    returnSize_ = camera->orthographicSize;
    SizeTween(provinceZoomSize_);
}

void MapCamera::OnHudModeChangeEvent(bool toProvince) {
    // Zooming in is handled by the focus event, so only the way back to the overview is treated
    // here.
    if (toProvince) return;
    engine::Camera* camera = Camera.Get();
    if (!camera || !CameraNode()) return;

    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    sequence->Append(MoveTween(returnPosition_));
    // The marker was hidden on focus and reappears once the camera has returned.
    sequence->AppendCallback([] { SetTitanMarkerActive(true); });

    // No zoom happened yet: the overview keeps the current size.
    if (returnSize_ < std::numeric_limits<float>::min()) returnSize_ = camera->orthographicSize;
    engine::TweenPtr zoom = SizeTween(returnSize_);
    zoom->OnComplete(ControllersOn(true));
    // Kept so that a new focus can stop this zoom before its completion switches the controls back
    // on.
    zoomOutTween_ = zoom;
}

void MapCamera::CameraMoveToProvince(engine::Vector2 focusCenter, bool goNow) {
    if (!CameraNode()) return;
    // Unlike a province focus, this move is limited to the map's bounds and leaves the zoom as it
    // is.
    const engine::Vector2 target = GetLimitPos(focusCenter);
    returnPosition_ = CameraPosition();
    engine::TweenPtr move = MoveTween({target.x, target.y, returnPosition_.z});
    // A deep link keeps the camera fixed for what it does next.
    move->OnComplete([controllersOn = ControllersOn(!goNow)] {
        // The controls are set before the events go out, so a listener that changes them has the
        // last word.
        controllersOn();
        CameraMoveFinishEvent.Invoke();
        JumpTargets::MapCameraMoveFinishEvent.Invoke();
    });
}

void MapCamera::OnTitanFocusEvent() {
    engine::Node* marker = TitanPositionOnMapView::CurTitanTransform.Get();
    if (!marker || !CameraNode()) return;
    const engine::Vector3 markerPosition = marker->Rect().Position();
    const engine::Vector2 target = GetLimitPos({markerPosition.x, markerPosition.y});
    const engine::Vector3 current = CameraPosition();
    if (current == engine::Vector3{target.x, target.y, 0}) return;
    // The checks above come first because only the completed move switches the controls back on;
    // returning after this line would leave them off.
    SetControllersEnabled(false, false);
    engine::TweenPtr move = MoveTween({target.x, target.y, current.z});
    move->OnComplete(ControllersOn(true));
}

// Keeps a point inside the touch camera's boundary, shrunk by the overdrag margin on each side.
// Without a touch camera the point comes back unchanged.
engine::Vector2 MapCamera::GetLimitPos(engine::Vector2 point) const {
    const engine::TouchCameraController* area = touchCamera_.Get();
    if (!area) return point;
    const float margin = area->camOverdragMargin;
    // Upper end first, then the lower one, so that an empty range gives its lower end.
    auto limit = [margin](float value, float low, float high) {
        // With a range of 0 to 10 and a margin of 1, 12 becomes 9 and -3 becomes 1. With a range
        // of 0 to 1 the ends cross at 0 and 1, and every value gives 1.
        return std::max(std::min(value, high - margin), low + margin);
    };
    return {limit(point.x, area->boundaryMin.x, area->boundaryMax.x),
            limit(point.y, area->boundaryMin.y, area->boundaryMax.y)};
}
