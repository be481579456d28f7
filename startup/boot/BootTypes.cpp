#include "startup/boot/BootTypes.h"

#include "platform/engine/ComponentFields.h"
#include "startup/boot/GameController.h"

void RegisterBootTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    auto& controller = registry.Register<GameController>("GameController", engine::PhaseNone);
    engine::AddField(controller, "GameTransform", &GameController::GameTransform);
    engine::AddField(controller, "LoadingViewPath", &GameController::LoadingViewPath);
    engine::AddMethod(controller, "ReloadFinish", &GameController::ReloadFinish);
}
