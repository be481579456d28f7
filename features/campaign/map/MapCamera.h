#pragma once
// Scripted moves of the campaign map's camera, over the player's touch control: the zoom onto a focused
// province, the return to the overview when the HUD leaves the province mode, the move onto a province (the
// jumps to the current province and the deep links) and the move onto the alliance titan's marker. Every move
// and zoom lasts CameraTweenDuration and uses the tween runner's default ease. The touch controls stay off from
// the start of a province zoom until the overview zoom ends, during a titan move, and after a go-now province
// move until a later move turns them on.

#include <cstdint>
#include <functional>

#include "base/Event.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/TouchInputController.h"
#include "platform/engine/tween/Tween.h"

class MapCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> Camera;
    float CameraTweenDuration = 0.5f;
    // Half-width in world units that the province zoom shows at least.
    float MinWidthCameraSize = 0.0f;
    // Smallest orthographic size of the province zoom.
    float MinHeightCameraSize = 0.0f;

    // Raised when a province move ends; the deep links wait for it.
    static inline Event<> CameraMoveFinishEvent;

    void OnSeasonProvinceFocusEvent(int32_t season, int32_t province, engine::Vector2 focusCenter);
    // Back to the overview when the HUD leaves the province mode; nothing when it enters it.
    void OnHudModeChangeEvent(bool toProvince);
    void CameraMoveToProvince(engine::Vector2 focusCenter, bool goNow);
    void OnTitanFocusEvent();
    // The point clamped into the touch camera's area, its over-drag margin kept inside; an empty range gives its
    // lower end. The point itself without a touch camera controller.
    engine::Vector2 GetLimitPos(engine::Vector2 point) const;

    float ProvinceZoomSize() const { return provinceZoomSize_; }
    float ReturnSize() const { return returnSize_; }
    engine::Vector3 ReturnPosition() const { return returnPosition_; }

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Node* CameraNode() const { return cameraNode_.Get(); }
    engine::Vector3 CameraPosition() const;
    void SetControllersEnabled(bool touchCamera, bool touchInput) const;
    // Turns the touch input controller on, and the touch camera controller on or off, when called later (the
    // controllers are held weakly).
    std::function<void()> ControllersOn(bool touchCamera) const;
    // A move of the camera node to `end` over CameraTweenDuration; null without a camera node.
    engine::TweenPtr MoveTween(engine::Vector3 end) const;
    // The orthographic size tween to `end` over CameraTweenDuration; null without a camera.
    engine::TweenPtr SizeTween(float end) const;

    engine::NodeRef cameraNode_;
    engine::Ref<engine::TouchCameraController> touchCamera_;
    engine::Ref<engine::TouchInputController> touchInput_;
    engine::Vector3 returnPosition_;
    float provinceZoomSize_ = 0.0f;
    float returnSize_ = 0.0f;
    engine::TweenPtr zoomOutTween_;
    bool tellTutorial_ = false;

    Event<int32_t, int32_t, engine::Vector2>::Subscription focusSubscription_;
    Event<engine::Vector2, bool>::Subscription moveSubscription_;
    Event<bool>::Subscription hudModeSubscription_;
    Event<>::Subscription titanSubscription_;
};
