#pragma once
// Switches between the game scenes (City, Map, Battle, Gve, GVG), which are loaded side by side and stay
// loaded: a switch shows the target scene's root, hides the others, makes the target the engine's active scene
// and tells the rest of the client. All state is static; the component is the scene's access point.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/RoutineUtils.h"
#include "foundation/SceneSingleton.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"

class SceneRootObj;

class SceneController : public SceneSingleton<SceneController> {
public:
    // The engine scene (and, after "Scenes/", the catalogue address) of each scene.
    static const char* SceneName(::SceneEnum scene);

    static inline ::SceneEnum CurrentSceneState = ::SceneEnum::City;
    static inline ::SceneEnum LastScene = ::SceneEnum::City;
    // One handler, assigned (not added) by the province map while it is shown.
    static inline std::function<void()> ProvinceViewCameraEvent;
    static inline Event<::SceneEnum> BeforeSceneChangeEvent;
    static inline Event<> AfterSceneChangeEvent;

    // The only way the client changes scenes.
    static void SwitchToScene(::SceneEnum scene);
    static void BackToLastScene();
    // Called on the instance by each root when it starts; a second root for a scene hides a living first one.
    void AddSceneRootObj(::SceneEnum scene, SceneRootObj* root);
    // Loads "Scenes/" + the scene's name beside the others; ends once it is loaded.
    static IteratorRoutine LoadingSceneRoutine(::SceneEnum scene);
    // The UI manager's word on whether the scene cameras should draw.
    static void WhenNormalLayerViewChange(bool active);
    // The cameras of the current scene's root; null when that scene has no root.
    static const std::vector<engine::Ref<engine::Camera>>* GetCurrentSceneCameras();
    // The registered root of a scene, or null.
    static SceneRootObj* RootOf(::SceneEnum scene);

    static void ResetStaticFields();

private:
    static std::map<::SceneEnum, engine::Ref<SceneRootObj>>& Roots();
};
