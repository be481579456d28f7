#pragma once
// The root node of a game scene. When it starts it registers with the scene controller and hides its node, so
// a freshly loaded scene stays hidden until a switch selects it.

#include <vector>

#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class SceneRootObj : public engine::Component {
public:
    // Set in scene data; the cameras may be absent (empty).
    ::SceneEnum SceneEnum = ::SceneEnum::City;
    std::vector<engine::Ref<engine::Camera>> SceneCameras;

    // Enables or disables every camera of the scene.
    void SetCamerasActive(bool active);

protected:
    void OnStart() override;
};
