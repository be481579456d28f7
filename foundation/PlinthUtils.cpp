#include "foundation/PlinthUtils.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace PlinthUtils {

bool Utility::SetActiveSceneByName(std::string_view sceneName) {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->SetActiveScene(sceneName);
}

void Utility::QuitGame() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetApplication().Quit();
}

}  // namespace PlinthUtils
