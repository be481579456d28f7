/*
 * Keeps a static map from scene to root and moves visibility between those roots.
 * LoadingSceneRoutine brings a scene in, its root then registers through AddSceneRootObj, and
 * SwitchToScene looks through the map to show it. A scene therefore has to be loaded and its root
 * started before a switch can make it visible. The camera methods use the same map with
 * CurrentSceneState, so they follow the latest switch.
 */
#include "startup/boot/SceneController.h"

#include <exception>
#include <string>

#include "base/Exceptions.h"

#include "foundation/PlinthUtils.h"
#include "foundation/messenger/NewMessenger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/StartupHooks.h"

const char* SceneController::SceneName(::SceneEnum scene) {
    switch (scene) {
        case ::SceneEnum::City:
            return "City";
        case ::SceneEnum::Map:
            return "Map";
        case ::SceneEnum::Battle:
            return "Battle";
        case ::SceneEnum::Quest:
            return "Quest";
        case ::SceneEnum::Loading:
            return "Loading";
        case ::SceneEnum::Gve:
            return "Gve";
        case ::SceneEnum::GVG:
            return "GVG";
    }
    // Reached only by a value outside the cases above.
    return "";
}

std::map<::SceneEnum, engine::Ref<SceneRootObj>>& SceneController::Roots() {
    // Built on first use, so it does not depend on the initialisation order of statics in other
    // files.
    static std::map<::SceneEnum, engine::Ref<SceneRootObj>> roots;
    return roots;
}

SceneRootObj* SceneController::RootOf(::SceneEnum scene) {
    // Uses find rather than operator[], so a lookup does not add an empty entry.
    auto it = Roots().find(scene);
    return it == Roots().end() ? nullptr : it->second.Get();
}

void SceneController::SwitchToScene(::SceneEnum scene) {
    if (engine::Engine* engine = engine::Engine::Current())
        engine->GetApplication().SetSleepTimeout(scene == ::SceneEnum::Battle ? engine::Application::NeverSleep
                                                                              : engine::Application::SystemSetting);
    // Both states change before any event is raised, so subscribers already read the new scene.
    // Going from City to Map leaves LastScene at City and CurrentSceneState at Map.
    LastScene = CurrentSceneState;
    CurrentSceneState = scene;
    StartupHooks::UnSelectAllBuildings();
    if (!BeforeSceneChangeEvent.Empty()) {
        // A subscriber's exception is reported and skips the subscribers after it; the switch goes on.
        try {
            BeforeSceneChangeEvent.Invoke(scene);
        } catch (const std::exception& e) {
            StartupHooks::ReportError(e.what(), {}, LogKind::Exception);
        } catch (...) {
            StartupHooks::ReportError("Unknown exception", {}, LogKind::Exception);
        }
    }
    // Roots change before the broadcast below, so its listeners find the target already shown. If
    // the target has no root, the registered ones are all hidden.
    for (auto& [rootScene, root] : Roots())
        if (SceneRootObj* r = root.Get()) r->GetNode()->SetActive(rootScene == scene);
    PlinthUtils::Utility::SetActiveSceneByName(SceneName(scene));
    // Coming back to the map from a battle does not call the province camera handler.
    if (scene == ::SceneEnum::Map && LastScene != ::SceneEnum::Battle && ProvinceViewCameraEvent)
        ProvinceViewCameraEvent();
    NewMessenger::Broadcast(TriggerEventType::SceneChange, SceneChangeTriggerEventItem(scene));
    if (!AfterSceneChangeEvent.Empty()) AfterSceneChangeEvent.Invoke();
}

void SceneController::BackToLastScene() {
    // After Map to Battle this returns to Map and leaves LastScene at Battle, so a second call
    // goes to Battle again. Equal states mean there is nowhere to go back to.
    if (LastScene != CurrentSceneState) SwitchToScene(LastScene);
}

void SceneController::AddSceneRootObj(::SceneEnum scene, SceneRootObj* root) {
    auto& roots = Roots();
    if (auto it = roots.find(scene); it != roots.end()) {
        // A root that registers twice is not hidden by its own second call.
        if (SceneRootObj* old = it->second.Get(); old && old != root) old->GetNode()->SetActive(false);
        it->second = root;
        return;
    }
    roots.emplace(scene, root);
}

// The scene is taken by value, so it stays valid in the coroutine while the load is pending.
// Without an engine the routine ends at once and loads nothing.
IteratorRoutine SceneController::LoadingSceneRoutine(::SceneEnum scene) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) co_return;
    // Side by side with the scenes already loaded, activated on load; the engine's scene loads take no
    // priority, so the game scenes' high one is not passed on.
    engine::SceneOperation load = engine->LoadSceneAsync(SceneName(scene));
    co_yield load;
    // A scene that does not load fails the routine rather than ending it as if it had.
    if (load.Failed())
        throw InvalidOperationException(std::string("The scene ") + SceneName(scene) +
                                        " cannot be loaded: " + load.Error());
}

void SceneController::WhenNormalLayerViewChange(bool active) {
    if (SceneRootObj* root = RootOf(CurrentSceneState)) root->SetCamerasActive(active);
}

const std::vector<engine::Ref<engine::Camera>>* SceneController::GetCurrentSceneCameras() {
    SceneRootObj* root = RootOf(CurrentSceneState);
    // Points into the root component, so it must not be kept beyond that root's life.
    return root ? &root->SceneCameras : nullptr;
}

void SceneController::ResetStaticFields() {
    CurrentSceneState = ::SceneEnum::City;
    LastScene = ::SceneEnum::City;
    ProvinceViewCameraEvent = nullptr;
    BeforeSceneChangeEvent.Clear();
    AfterSceneChangeEvent.Clear();
    Roots().clear();
}
