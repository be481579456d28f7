#include "ui/framework/AbstractUiViewBase.h"

#include <cstddef>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Layout.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"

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
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
        // Then every rectangle of the subtree, in pre-order, so nested layouts settle inside one call.
        std::vector<engine::Node*> subtree{node};
        for (size_t i = 0; i < subtree.size(); ++i) {
            std::vector<engine::Node*> children = subtree[i]->Children();
            subtree.insert(subtree.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(), children.end());
        }
        for (engine::Node* each : subtree)
            if (each->ActiveInHierarchy()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*each);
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
