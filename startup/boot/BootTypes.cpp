/*
 * Fills the engine's component registry with the start-up component types: each type goes in under
 * a string name with an update phase, and selected members are then attached to the returned
 * record. The names are plain strings, so renaming a class or member in C++ leaves them as they
 * are, and they must keep matching the scene data.
 */
#include "startup/boot/BootTypes.h"

#include "platform/engine/ComponentFields.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/UpdateFrame.h"
#include "startup/reload/DetectServerMaintenance.h"
#include "startup/reload/RegularCheckNewBundles.h"
#include "startup/reload/ReloadForLongTimeNotOperate.h"
#include "startup/reload/ReloadManager.h"

void RegisterBootTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& controller = registry.Register<GameController>("GameController", engine::PhaseNone);
    // The private-style _content is not exposed; FindRoot fills it from GameTransform.
    engine::AddField(controller, "GameTransform", &GameController::GameTransform);
    engine::AddField(controller, "LoadingViewPath", &GameController::LoadingViewPath);
    engine::AddMethod(controller, "ReloadFinish", &GameController::ReloadFinish);
    // No fields are attached, since the scene controller keeps its state in statics.
    registry.Register<SceneController>("SceneController", engine::PhaseNone);
    auto& root = registry.Register<SceneRootObj>("SceneRootObj", engine::PhaseNone);
    engine::AddField(root, "SceneEnum", &SceneRootObj::SceneEnum);
    engine::AddField(root, "SceneCameras", &SceneRootObj::SceneCameras);
    // PhaseUpdate is asked for by this type and by the idle check below; the other types here
    // register with PhaseNone.
    auto& fps = registry.Register<UpdateFrame>("UpdateFrame", engine::PhaseUpdate);
    engine::AddField(fps, "MText", &UpdateFrame::MText);
    auto& reload = registry.Register<ReloadManager>("ReloadManager", engine::PhaseNone);
    engine::AddField(reload, "LoadSceneName", &ReloadManager::LoadSceneName);
    auto& idle = registry.Register<ReloadForLongTimeNotOperate>("ReloadForLongTimeNotOperate", engine::PhaseUpdate);
    engine::AddField(idle, "NotOperateInterval", &ReloadForLongTimeNotOperate::NotOperateInterval);
    registry.Register<DetectServerMaintenance>("DetectServerMaintenance", engine::PhaseNone);
    auto& bundles = registry.Register<RegularCheckNewBundles>("RegularCheckNewBundles", engine::PhaseNone);
    engine::AddField(bundles, "CheckInterval", &RegularCheckNewBundles::CheckInterval);
}
