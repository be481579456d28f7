#include "foundation/PlinthUtils.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"

namespace PlinthUtils {

bool Utility::SetActiveSceneByName(std::string_view sceneName) {
    engine::Engine* engine = engine::Engine::Current();
    return engine && engine->SetActiveScene(sceneName);
}

void Utility::QuitGame() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetApplication().Quit();
}

engine::Node* Utility::InstantiateTemplate(
    const std::string& path, bool active, const std::string& name,
    const std::function<const engine::Template*(const std::string&)>& instantiateFunc) {
    const engine::Template* source = instantiateFunc ? instantiateFunc(path) : nullptr;
    engine::Engine* engine = engine::Engine::Current();
    if (!source || !source->Root() || !engine || !engine->ActiveScene()) return nullptr;
    // Copied as an inert tree first, so an inactive instance never runs its activation.
    std::unique_ptr<engine::Node> copy =
        engine::CloneTree(*source->Root(), name.empty() ? source->Root()->Name() + " (Copy)" : name);
    copy->SetActive(active);
    return engine->ActiveScene()->AddRoot(std::move(copy));
}

void Utility::InstantiateTemplateAsyncTest(const std::string& path, std::function<void(engine::Node*)> action,
                                           bool active, const std::string& name) {
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadCompleteOwnerLater<engine::Template>(
            [action = std::move(action), active, name](const std::string& address, const engine::Template* asset,
                                                       const AssetBundleManager::AddDelegatorAction& addDelegator) {
                engine::Node* node =
                    asset ? InstantiateTemplate(address, active, name, [asset](const std::string&) { return asset; })
                          : nullptr;
                if (node && addDelegator) addDelegator(node);
                if (action) action(node);
            }));
}

}  // namespace PlinthUtils
