#pragma once
// The co-op map scene as the screen tests over it need it: a scene root "Gve" with the map's manager and a camera
// carrying both touch controllers, bound to the manager; no season map is loaded.

#include "features/coop/coop/GveMapViewManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchInputController.h"

namespace coop_scene {

// The manager; its touch camera controller is manager->TouchCamera.
inline GveMapViewManager* AddMapManager(engine::Engine& engine) {
    engine::Node* scene = engine.ActiveScene()->CreateRoot("Gve");
    engine::Node* camera = scene->CreateChild("Camera");
    auto* touchCamera = camera->AddComponent<engine::TouchCameraController>();
    auto* touchInput = camera->AddComponent<engine::TouchInputController>();
    auto* manager = scene->AddComponent<GveMapViewManager>();
    manager->TouchCamera = touchCamera;
    manager->TouchInput = touchInput;
    return manager;
}

}  // namespace coop_scene
