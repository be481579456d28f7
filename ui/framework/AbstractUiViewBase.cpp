#include "ui/framework/AbstractUiViewBase.h"

#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Layout.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

std::string RegisteredViewPath(std::string_view name) { return UiManager::GetPathByName(name).value_or(std::string()); }

UiLayerEnum RegisteredViewLayer(std::string_view name, UiLayerEnum fallback) {
    const PathAndLayer* entry = UiManager::GetPathAndLayer(name);
    return entry ? entry->Layer : fallback;
}

void UiViewComponent::CloseMethod() {
    BaseModelView().ClearData();
    StartupHooks::PlayCloseViewSound();
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(ViewName(), ViewLayer(), false);
}

void UiViewComponent::DisposeMethod() {
    engine::Node* node = GetNode();
    UiLayer::RemoveFromLayer(node->Name());
    if (engine::Engine* engine = node->GetEngine()) engine->Destroy(node);
}

void UiViewComponent::RebuildLayout() {
    for (const engine::NodeRef& ref : NodesNeedRebuildLayout) {
        engine::Node* node = ref.Get();
        if (!node) continue;
        // The first pass sizes what fits its content after its group placed it; the second places it again
        // with those sizes, so nested layouts settle inside one call.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
    }
}

void UiViewComponent::OnEnable() {
    BeforeBaseOnEnable();
    for (const engine::Ref<engine::Button>& ref : CloseButtons) {
        engine::Button* button = ref.Get();
        if (!button) continue;
        // Bound through a reference, so a click after the screen is gone does nothing.
        EventToken token = button->onClick.AddListener([self = engine::Ref<UiViewComponent>(this)] {
            if (UiViewComponent* view = self.Get()) view->CloseMethod();
        });
        closeListeners_.emplace_back(ref, token);
    }
    ViewBaseComponent::OnEnable();
    AfterBaseOnEnable();
}

void UiViewComponent::OnDisable() {
    BeforeBaseOnDisable();
    for (auto& [ref, token] : closeListeners_)
        if (engine::Button* button = ref.Get()) button->onClick.RemoveListener(token);
    closeListeners_.clear();
    ViewBaseComponent::OnDisable();
    AfterBaseOnDisable();
}
