#pragma once
// The war map's camera, ground and scouts. The camera moves and zooms to a selected city, zooms back when the
// selection is cleared and clears the selection when the player drags or pinches the map; the touch
// controllers on its node pan and zoom by touch. A tap on the ground clears the selection. The scouter makes
// the figures that march from an attacker's city to the defender's.

#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliancewar/map/GvgMapSettings.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TouchInputController.h"

class Clickable;
class GvgTeamView;

class GvgCamera : public engine::Component {
public:
    static constexpr const char* SizeTweenId = "GvgCameraSize";
    static constexpr const char* MoveTweenId = "GvgCameraMove";

    engine::Ref<engine::TouchCameraController> MobileTouchCamera;
    engine::Ref<engine::TouchInputController> TouchInput;

    // The live camera; null while none exists. The static operations do nothing then.
    static GvgCamera* Instance() { return _instance.Get(); }
    static void SetCameraSizeSetting(const AllianceWarCameraSetting& setting);
    // Tweens the orthographic size over the duration (0 or less: at once).
    static void SetCameraSize(float size, float duration);
    // Tweens size and position (x and y; z stays the camera's own) over the duration; finishAction runs when
    // the move ends.
    static void SetCameraSizeAndMove(engine::Vector3 position, float size, float duration,
                                     std::function<void()> finishAction = nullptr);
    // Clears the touch controller's drag and pinch states and recomputes its camera boundaries.
    static void SetMobileTouchCameraRefresh();

    void FocusEvent(GvgTeamView* view);
    engine::Camera* Camera() const { return _camera.Get(); }
    bool DuringMove() const { return _duringMove; }

    static void ResetStaticFields() { _instance = nullptr; }
    static void RegisterType();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void SizeTween(float size, float duration, std::function<void()> onEnd);

    static inline engine::Ref<GvgCamera> _instance;
    engine::Ref<engine::Camera> _camera;
    AllianceWarCameraSetting _cameraSetting;
    float _originalZ = 0;
    bool _duringMove = false;
    bool _needChangeCameraSize = false;
    engine::Vector3 _lastPosition;
    float _lastCameraSize = 0;
    EventToken focusToken_ = 0;
};

class GvgGround : public engine::Component {
public:
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick(Clickable* clickable);
    engine::Ref<Clickable> _clickable;
    EventToken clickToken_ = 0;
};

class GvgScouter : public engine::Component {
public:
    static constexpr const char* MarchStartSound = "AllianceWarMarchStart";
    static constexpr const char* MarchEndSound = "AllianceWarMarchEnd";

    engine::NodeRef ScouterTemplate;
    std::vector<std::string> AnimationAngles;  // suffixes of the eight directions
    float FollowCameraZ = 0;

    // Makes one scout that marches from start to end and returns the march's duration; 0 without a scouter.
    static float March(engine::Vector3 start, engine::Vector3 end, bool blue, bool cameraTrack);
    // The facing of a march: 0 along +x, counting counter-clockwise in steps of 45 degrees.
    static int32_t Direction(engine::Vector2 delta);
    // The march's length for a distance under the march setting.
    static float Duration(float distance, const AllianceWarMarchSetting& setting);

    static GvgScouter* Instance() { return _instance.Get(); }
    size_t ScoutCount() const;
    static void ResetStaticFields() { _instance = nullptr; }
    static void RegisterType();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine DelayDoFadeRoutine(engine::NodeRef scout, float delay, float fadeTime, bool blue);

    static inline engine::Ref<GvgScouter> _instance;
    std::vector<engine::NodeRef> _scouterHashSet;
};
