/*
 * Swaps the glow instance by destroying the old one at once and loading its successor
 * asynchronously, with a request counter deciding which arrival may be placed.
 */
#include "ui/widgets/CommonHeroEffectLightComponent.h"

#include "base/EnumNames.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace {

// Uses the node's own engine when it has one, otherwise the current engine.
void DestroyNode(engine::Node* node) {
    engine::Engine* engine = node->GetEngine() ? node->GetEngine() : engine::Engine::Current();
    engine->Destroy(node);
}

}  // namespace

void CommonHeroEffectLightComponent::ShowHeroEffectLight(ElementEnum element) {
    if (engine::Node* effect = _effect.Get()) DestroyNode(effect);
    _effect = nullptr;
    _assetsPath = std::string(PathRoot) + base::EnumToString(element);
    // The callback keeps its own number: after calls 1 and 2, an arrival for 1 finds _request at 2
    // and destroys its instance, whichever load ends first.
    const uint64_t request = ++_request;
    engine::Ref<CommonHeroEffectLightComponent> self(this);
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        _assetsPath,
        [self, request](engine::Node* instance) {
            if (!instance) return;
            CommonHeroEffectLightComponent* component = self.Get();
            if (!component || component->_request != request) {
                DestroyNode(instance);
                return;
            }
            component->_effect = instance;
            PlinthUtils::Utility::SetParentAndInitialize(*instance, component->Content.Get(), {0.0f, 0.0f, 0.0f});
        },
        true, "");
}
