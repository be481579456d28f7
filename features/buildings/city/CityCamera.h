#pragma once
// The city's camera controller: a tapped building outside the screen's safe rectangle (the part the HUD
// leaves free) is brought just inside it by a camera move, and selected once the camera stands still. The
// player's panning stays off after a move that ends in a selection until the selection is cleared.

#include "base/Event.h"
#include "foundation/SceneSingleton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/TouchInputController.h"

class BuildingView;

class CityCamera : public SceneSingleton<CityCamera> {
public:
    // At every step of a camera move; the building views re-place their widgets.
    static inline Event<> CameraMoveEvent;
    // When a tap has been handled: at the end of a move, or at once without one.
    static inline Event<> CameraMoveFinishEvent;

    engine::Ref<engine::Camera> Camera;
    // Seconds of a camera move.
    float MoveInterval = 0.0f;

    void ClickEvent(BuildingView* buildingView, bool selectWhenMoveFinish);
    void SelectedOrWillSelectedChanged();

    engine::TouchInputController* TouchCamera() const { return _touchCamera.Get(); }

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NodeRef _cameraTransform;
    engine::Ref<engine::TouchInputController> _touchCamera;
    Event<BuildingView*, bool>::Subscription clickSubscription_;
    Event<>::Subscription selectionSubscription_;
};
