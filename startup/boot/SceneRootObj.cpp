/*
 * Hands the scene's root to the scene controller, which later shows or hides its node and toggles
 * its cameras.
 */
#include "startup/boot/SceneRootObj.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/boot/SceneController.h"

void SceneRootObj::SetCamerasActive(bool active) {
    for (const auto& camera : SceneCameras)
        if (engine::Camera* c = camera.Get()) c->SetEnabled(active);
}

void SceneRootObj::OnStart() {
    if (SceneController* controller = SceneController::Instance())
        controller->AddSceneRootObj(SceneEnum, this);
    else
        engine::Log::Error("SceneRootObj " + GetNode()->Path() + ": no scene controller to register with.");
    // Comes after registering, because SwitchToScene reaches the hidden node through the
    // controller's map.
    GetNode()->SetActive(false);
}
