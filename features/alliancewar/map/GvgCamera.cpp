/*
 * Drives the war map's view from the selection and animates marches on it. A focus change reaches
 * FocusEvent, which starts a size tween and a move tween; OnUpdate compares the camera with a
 * remembered position and size and clears the selection when the player has departed from them.
 * Both tweens carry fixed ids, so a newer request replaces the running one. For a march, one tween
 * carries and finally destroys the figure while a routine fades it, and a tracked march writes the
 * camera's position directly.
 */
#include "features/alliancewar/map/GvgCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamMenuView.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/Clickable.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"

// ---- Camera ----------------------------------------------------------------------------------------------------

void GvgCamera::SetCameraSizeSetting(const AllianceWarCameraSetting& setting) {
    // Later focus changes and zoom-outs read the new setting; a tween already running keeps the
    // size and duration it started with.
    if (GvgCamera* camera = Instance()) camera->_cameraSetting = setting;
}

void GvgCamera::SizeTween(float size, float duration, std::function<void()> onEnd) {
    engine::Camera* camera = _camera.Get();
    // Without a camera the request is dropped and onEnd never runs, so callers must not rely on it
    // to undo state.
    if (!camera) return;
    // Killed before either branch: an older tween left alive would overwrite an immediate size on
    // its next step.
    engine::Tweens::KillById(SizeTweenId);
    if (duration <= 0) {
        camera->orthographicSize = size;
        // In the immediate case onEnd runs inside this call, before the caller's next statement.
        if (onEnd) onEnd();
        return;
    }
    // The tween's lambdas hold a reference they can test instead of a bare pointer, because the
    // camera may be destroyed before the tween ends.
    engine::Ref<engine::Camera> target(camera);
    engine::Tweens::To<float>([target] { return target ? target->orthographicSize : 0.0f; },
                              [target](const float& value) {
                                  if (engine::Camera* c = target.Get()) c->orthographicSize = value;
                              },
                              size, duration)
        ->SetId(SizeTweenId)
        .SetTarget(camera)
        .OnComplete(std::move(onEnd));
}

void GvgCamera::SetCameraSize(float size, float duration) {
    if (GvgCamera* camera = Instance()) camera->SizeTween(size, duration, nullptr);
}

void GvgCamera::SetCameraSizeAndMove(engine::Vector3 position, float size, float duration,
                                     std::function<void()> finishAction) {
    GvgCamera* self = Instance();
    if (!self || !self->_camera) return;
    self->SizeTween(size, duration, nullptr);
    engine::Node* node = self->_camera->GetNode();
    // The end z is the one stored in OnCreate, not the current one, so a move also brings the
    // camera back from the FollowCameraZ depth a tracked march leaves it at.
    const engine::Vector3 end{position.x, position.y, self->_originalZ};
    engine::Tweens::KillById(MoveTweenId);
    if (duration <= 0) {
        node->Rect().SetPosition(end);
        if (finishAction) finishAction();
        return;
    }
    engine::NodeRef target(node);
    engine::Tweens::To<engine::Vector3>([target] { return target ? target->Rect().Position() : engine::Vector3{}; },
                                        [target](const engine::Vector3& value) {
                                            if (engine::Node* n = target.Get()) n->Rect().SetPosition(value);
                                        },
                                        end, duration)
        ->SetId(MoveTweenId)
        .SetTarget(node)
        .OnComplete(std::move(finishAction));
}

void GvgCamera::SetMobileTouchCameraRefresh() {
    GvgCamera* self = Instance();
    if (!self) return;
    if (engine::TouchInputController* input = self->TouchInput.Get()) input->ResetTouchState();
    if (engine::TouchCameraController* area = self->MobileTouchCamera.Get()) area->CalcCameraBoundaries();
}

void GvgCamera::OnCreate() {
    // The most recently created camera becomes the one the static operations act on.
    _instance = this;
    _camera = GetComponent<engine::Camera>();
    // References filled in by the template win; only empty ones are looked up on this node.
    if (!MobileTouchCamera) MobileTouchCamera = GetComponent<engine::TouchCameraController>();
    if (!TouchInput) TouchInput = GetComponent<engine::TouchInputController>();
    const engine::Vector3 position = GetNode()->Rect().Position();
    _originalZ = position.z;
    _lastPosition = position;
    // The baselines must match the real camera before the first OnUpdate. With the size left at 0
    // and a camera of size 5, that update would take the difference for a zoom and clear the
    // selection.
    if (_camera) _lastCameraSize = _camera->orthographicSize;
}

void GvgCamera::OnEnable() {
    // A token of 0 means not subscribed, so enabling twice adds one listener. The listener holds a
    // bare this, which is why OnDisable has to remove it.
    if (!focusToken_) focusToken_ = GvgTeamView::FocusChangeEvent.Add([this](GvgTeamView* view) { FocusEvent(view); });
}

void GvgCamera::OnDisable() {
    if (focusToken_) GvgTeamView::FocusChangeEvent.Remove(focusToken_);
    focusToken_ = 0;
}

void GvgCamera::OnDestroy() {
    // A newer camera may already have taken the reference over, and destroying the old one must
    // not clear it.
    if (_instance.Get() == this) _instance = nullptr;
}

void GvgCamera::FocusEvent(GvgTeamView* view) {
    if (!view) {
        // The zoom-out is only requested here. OnUpdate starts it once the pointer is up, so it
        // does not work against a drag or pinch still under way.
        _needChangeCameraSize = true;
        return;
    }
    // A new focus cancels the zoom-out a deselection left pending, which would otherwise clear it again.
    _needChangeCameraSize = false;
    engine::Camera* camera = _camera.Get();
    // This check must come before _duringMove is set: without a camera SetCameraSizeAndMove drops
    // its callback, and that callback is what resets the flag.
    if (!camera) return;
    // Set before the move starts, since a duration of 0 runs the callback inside the call; setting
    // it afterwards would leave it true and switch off OnUpdate's checks.
    _duringMove = true;
    const engine::Vector3 city = view->GetNode()->Rect().Position();
    GvgTeamMenuView::SetPosition(city);
    const float duration = _cameraSetting.FocusToFreeDuration;
    SetCameraSizeAndMove(city, _cameraSetting.CameraFocusSize, duration, [this] {
        _duringMove = false;
        // Taking the arrival point as the new baseline keeps the focus move itself from being
        // counted as a drag.
        if (_camera) _lastPosition = _camera->GetNode()->Rect().Position();
    });
    // The size tween of the move: its end is the size the player's zoom is measured against.
    if (duration <= 0) {
        _lastCameraSize = camera->orthographicSize;
    } else {
        // This replaces the size tween SetCameraSizeAndMove has just started under the same id,
        // with the same target and duration but with a callback. It therefore has to follow that
        // call.
        SizeTween(_cameraSetting.CameraFocusSize, duration, [this] {
            if (_camera) _lastCameraSize = _camera->orthographicSize;
        });
    }
}

void GvgCamera::OnUpdate() {
    engine::Camera* camera = _camera.Get();
    engine::Engine* engine = GetEngine();
    if (!camera || !engine) return;
    const engine::Input& input = engine->GetInput();
    if (_needChangeCameraSize && !input.PointerHeld()) {
        _needChangeCameraSize = false;
        SizeTween(_cameraSetting.CameraFreeSize, _cameraSetting.FocusToFreeDuration, nullptr);
    }
    const engine::Vector3 position = camera->GetNode()->Rect().Position();
    // Each press restarts the measurement, so a drag is judged from where the camera stood when
    // the pointer went down. This happens even during a focus move, as it precedes the return
    // below.
    if (input.PointerDown()) {
        _lastPosition = position;
        _lastCameraSize = camera->orthographicSize;
    }
    if (_duringMove) return;
    const engine::Vector3 moved = position - _lastPosition;
    // The squared distance is compared, so the limit is a shift of 0.00001: moving 0.001 along x
    // gives 0.000001, well above it. The baseline stays put while the pointer is held, so slow
    // movement adds up.
    if (input.PointerHeld() && moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= 1e-10f) {
        GvgTeamView::ClearSelection();
        return;
    }
    // The tolerance is the smallest positive float, so practically any departure from the
    // remembered size counts, with or without a held pointer.
    if (std::fabs(camera->orthographicSize - _lastCameraSize) > std::numeric_limits<float>::denorm_min())
        GvgTeamView::ClearSelection();
}

void GvgCamera::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgCamera")) return;
    // PhaseUpdate goes with the OnUpdate override; the ground and the scouter have none and
    // register with PhaseNone.
    auto& type = registry.Register<GvgCamera>("GvgCamera", engine::PhaseUpdate);
    engine::AddField(type, "MobileTouchCamera", &GvgCamera::MobileTouchCamera);
    engine::AddField(type, "TouchInput", &GvgCamera::TouchInput);
}

// ---- Ground ----------------------------------------------------------------------------------------------------

void GvgGround::OnEnable() {
    // The event is shared by all Clickables, so OnClick also hears taps on other objects and has
    // to filter them.
    if (!clickToken_) clickToken_ = Clickable::ClickEvent.Add([this](Clickable* clickable) { OnClick(clickable); });
}

void GvgGround::OnDisable() {
    if (clickToken_) Clickable::ClickEvent.Remove(clickToken_);
    clickToken_ = 0;
}

void GvgGround::OnClick(Clickable* clickable) {
    // The node's own Clickable is looked up on the first click and sought again on later ones
    // while none is found.
    if (!_clickable) _clickable = GetComponent<Clickable>();
    // A tap on another Clickable, or one made over the UI, leaves the selection as it is.
    if (!clickable || clickable != _clickable.Get() || !Clickable::NotPointerOverUi()) return;
    GvgTeamView::ClearSelection();
}

void GvgGround::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("GvgGround")) registry.Register<GvgGround>("GvgGround", engine::PhaseNone);
}

// ---- Scouts ----------------------------------------------------------------------------------------------------

int32_t GvgScouter::Direction(engine::Vector2 delta) {
    const float angle = PlinthUtils::Utility::Angle360(delta);
    // Half-sectors of 22.5 degrees are paired so that each facing is centred on its direction. An
    // angle of 30 gives k = 1 and facing 1; 350 gives k = 15, then 8, which the remainder wraps to
    // 0.
    const int32_t k = static_cast<int32_t>(std::floor(angle / 22.5f));
    return ((k + 1) / 2) % 8;
}

float GvgScouter::Duration(float distance, const AllianceWarMarchSetting& setting) {
    // A speed of 0 or less would never arrive: the longest march.
    float duration =
        setting.AnimationPlaySpeed > 0 ? distance / setting.AnimationPlaySpeed : setting.AnimationMaxPlayTime;
    // The minimum is applied last and wins if the limits conflict. With speed 2 and limits of 1
    // and 4, a distance of 10 takes 4 rather than 5, and a distance of 1 takes 1 rather than 0.5.
    duration = std::min(duration, setting.AnimationMaxPlayTime);
    return std::max(duration, setting.AnimationMinPlayTime);
}

size_t GvgScouter::ScoutCount() const {
    // Entries whose node is gone can stay in the list until a march ends, so only references that
    // still resolve are counted.
    return static_cast<size_t>(std::count_if(_scouterHashSet.begin(), _scouterHashSet.end(),
                                             [](const engine::NodeRef& n) { return n.Get(); }));
}

float GvgScouter::March(engine::Vector3 start, engine::Vector3 end, bool blue, bool cameraTrack) {
    GvgScouter* self = Instance();
    engine::Engine* engine = self ? self->GetEngine() : nullptr;
    engine::Node* source = self ? self->ScouterTemplate.Get() : nullptr;
    if (!engine || !source) {
        engine::Log::Error("GvgScouter: no scouter or scout template for a march");
        return 0;
    }
    if (blue) StartupHooks::PlayBaseSound(MarchStartSound);
    const engine::Vector2 delta{end.x - start.x, end.y - start.y};
    const int32_t direction = Direction(delta);
    engine::Node* scout = engine->Instantiate(*source, self->GetNode());
    self->_scouterHashSet.emplace_back(scout);
    // The copy is switched on explicitly, so the template itself can be kept inactive.
    scout->SetActive(true);
    // With too few suffixes the animation name is just the colour word, instead of reading past
    // the end of the list.
    const std::string suffix = static_cast<size_t>(direction) < self->AnimationAngles.size()
                                   ? self->AnimationAngles[direction]
                                   : std::string();
    if (engine::SkeletonPlayer* skeleton = scout->GetComponentInChildren<engine::SkeletonPlayer>()) {
        // An animation name rejected with ArgumentException is logged and the march goes on, so
        // its duration and cleanup still hold.
        try {
            skeleton->SetAnimation(0, std::string(blue ? "Blue" : "Red") + suffix, true);
        } catch (const ArgumentException& e) {
            engine::Log::Error(std::string("GvgScouter: ") + e.what());
        }
    }
    // The tween's getter reads the node's position as its starting value, so the scout must be
    // placed first.
    scout->Rect().SetPosition(start);
    const AllianceWarMarchSetting setting =
        GvgSceneManager::Instance() ? GvgSceneManager::Instance()->AllianceWarMarchSetting : AllianceWarMarchSetting{};
    // The distance covers x and y only; a difference in z does not lengthen the march.
    const float duration = Duration(delta.Magnitude(), setting);
    engine::NodeRef target(scout);
    const float followZ = self->FollowCameraZ;
    auto tween =
        engine::Tweens::To<engine::Vector3>([target] { return target ? target->Rect().Position() : engine::Vector3{}; },
                                            [target](const engine::Vector3& value) {
                                                if (engine::Node* n = target.Get()) n->Rect().SetPosition(value);
                                            },
                                            end, duration);
    tween->SetEase(engine::Ease::Linear).SetTarget(scout);
    if (cameraTrack)
        tween->OnUpdate([target, followZ] {
            // The camera is looked up at every step, so the march carries on if it is replaced or
            // destroyed on the way.
            engine::Node* n = target.Get();
            GvgCamera* camera = GvgCamera::Instance();
            if (!n || !camera || !camera->Camera()) return;
            const engine::Vector3 at = n->Rect().Position();
            camera->Camera()->GetNode()->Rect().SetPosition({at.x, at.y, followZ});
        });
    engine::Ref<GvgScouter> owner(self);
    // Scout and scouter can each vanish before the march ends, so both are checked separately.
    // Expired entries are dropped along with this scout's own.
    tween->OnComplete([owner, target] {
        engine::Node* n = target.Get();
        if (GvgScouter* scouter = owner.Get())
            std::erase_if(scouter->_scouterHashSet, [n](const engine::NodeRef& r) { return !r || r.Get() == n; });
        if (n && n->GetEngine()) n->GetEngine()->Destroy(n);
    });
    // The fade is fitted to end with the march: a duration of 5 with a TransparentDuration of 1
    // waits 4 and fades for 1, while a duration of 0.5 waits 0 and fades for 0.5.
    const float delay = std::max(0.0f, duration - setting.TransparentDuration);
    self->StartRoutine(self->DelayDoFadeRoutine(target, delay, duration - delay, blue));
    return duration;
}

engine::Routine GvgScouter::DelayDoFadeRoutine(engine::NodeRef scout, float delay, float fadeTime, bool blue) {
    co_await engine::WaitForSeconds(delay);
    // The end sound of a blue march therefore starts with the fade, not on arrival.
    if (blue) StartupHooks::PlayBaseSound(MarchEndSound);
    engine::Engine* engine = GetEngine();
    const double began = engine ? engine->RealtimeSinceStartup() : 0.0;
    while (true) {
        // A fade of no length makes the scout transparent at once.
        const float alpha = fadeTime > 0 && engine
                                ? 1.0f - static_cast<float>(engine->RealtimeSinceStartup() - began) / fadeTime
                                : -1.0f;
        // The scout is resolved anew each frame because the march tween may destroy it before the
        // fade has finished.
        if (engine::Node* node = scout.Get())
            if (engine::SkeletonPlayer* skeleton = node->GetComponentInChildren<engine::SkeletonPlayer>())
                skeleton->color = engine::Color{1, 1, 1, std::max(alpha, 0.0f)};
        // Checked after the colour is written, so the last pass leaves the scout at alpha 0. With
        // a fadeTime of 1, 0.25 seconds gives 0.75; 1.1 seconds gives -0.1, which is drawn as 0
        // and ends the routine.
        if (alpha < 0) co_return;
        co_await engine::NextFrame();
    }
}

void GvgScouter::OnCreate() { _instance = this; }

// Disabling the scouter ends its marches early by destroying the figures; the tween callbacks test
// their references before touching a scout.
void GvgScouter::OnDisable() {
    engine::Engine* engine = GetEngine();
    for (const engine::NodeRef& scout : _scouterHashSet)
        if (engine::Node* node = scout.Get(); node && engine) engine->Destroy(node);
    _scouterHashSet.clear();
}

void GvgScouter::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GvgScouter")) return;
    auto& type = registry.Register<GvgScouter>("GvgScouter", engine::PhaseNone);
    engine::AddField(type, "ScouterTemplate", &GvgScouter::ScouterTemplate);
    engine::AddField(type, "AnimationAngles", &GvgScouter::AnimationAngles);
    engine::AddField(type, "FollowCameraZ", &GvgScouter::FollowCameraZ);
}
