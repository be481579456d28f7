#pragma once
// Keeps a perspective camera in step with the zoom of the orthographic camera that the touch camera moves: at
// its starting distance from the plane z = 0 it sees the height the orthographic camera shows.

#include "base/Event.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ParallaxCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> MainCam;
    engine::Ref<engine::Camera> ParallaxCam;

    float StartDistance() const { return _startDis; }
    // The perspective camera's vertical field of view from the orthographic camera's size.
    void UpdateFieldOfView();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _startDis = 0.0f;
    EventToken changedToken_ = 0;
};
