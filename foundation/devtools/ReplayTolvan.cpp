/*
 * Applies playSpeed before looking at the space key, so a changed value takes effect at the next
 * update, and does nothing while there is no current engine.
 */
#include "foundation/devtools/ReplayTolvan.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

void ReplayTolvan::OnUpdate() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine->SetTimeScale(playSpeed);
    if (engine->GetInput().GetKeyUp(engine::KeyCode::Space)) Tolvan();
}

void ReplayTolvan::Tolvan() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const std::string scene = engine->ActiveSceneName();
    if (!scene.empty()) engine->LoadScene(scene);
}
