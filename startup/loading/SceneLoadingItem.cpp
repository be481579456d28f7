/*
 * Loads the scenes one after another, then sends its notices and only afterwards switches scene
 * and opens the HUD. Listeners therefore run when all five scenes are loaded but before this step
 * has switched to the City, and must not count on the HUD being open.
 */
#include "startup/loading/SceneLoadingItem.h"

#include "foundation/Messenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "startup/boot/GameController.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"

IteratorRoutine SceneLoadingItem::ActualLoadingRoutine() {
    for (::SceneEnum scene : GameScenes) co_yield SceneController::LoadingSceneRoutine(scene);
    // The message table treats a broadcast nobody hears as an error; before the tutorial listens nobody does.
    if (Messenger::ListenerCount(TutorialGuideEvent) > 0)
        Messenger::Broadcast<std::string, TutorialGuideCondition>(TutorialGuideEvent, LoadingEndTrigger, nullptr);
    if (GameController::EnterGameAction.Count() > 0) GameController::EnterGameAction.Invoke();
    SceneController::SwitchToScene(::SceneEnum::City);
    StartupHooks::ShowUi(HudViewName);
}

void SceneLoadingItem::Register() { RegisterStep<SceneLoadingItem>("SceneLoadingItem"); }
