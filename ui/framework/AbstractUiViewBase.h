#pragma once
// Base of every screen: a view that the UI manager opens and closes by name, with close buttons, back-key
// handling, closing into the manager's cache and disposal. UiViewComponent holds the behaviour over the
// untyped model view; AbstractUiViewBase<TModelView> adds the typed one.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/IView.h"
#include "ui/framework/ViewBase.h"

class UiViewComponent : public ViewBaseComponent, public IView {
public:
    // Buttons that close the screen, and nodes whose layout RebuildLayout rebuilds (both from the template).
    std::vector<engine::Ref<engine::Button>> CloseButtons;
    std::vector<engine::NodeRef> NodesNeedRebuildLayout;

    engine::Node* ViewObject() const override { return GetNode(); }
    bool DontCloseSceneCamera() const override { return false; }
    bool CanBeClosedByEscapeBtn() const override { return canBeClosedByEscapeBtn_; }
    void SetCanBeClosedByEscapeBtn(bool value) override { canBeClosedByEscapeBtn_ = value; }
    // An action bound to the screen's own CloseMethod.
    std::function<void()> BeClosedByEscapeBtnEvent() override {
        return [ref = engine::Ref<UiViewComponent>(this)] {
            if (UiViewComponent* view = ref.Get()) view->CloseMethod();
        };
    }
    // Clears the model view's data, plays the close sound and hides the screen into the manager's cache.
    void CloseMethod() override;
    // Forgets the node's name in the UI-node registry and destroys the node.
    void DisposeMethod() override;
    void SetData(const std::any& /*param*/) override {}

    // Rebuilds the layout of each node of NodesNeedRebuildLayout at once.
    void RebuildLayout();

protected:
    virtual void BeforeBaseOnEnable() {}
    virtual void AfterBaseOnEnable() {}
    virtual void BeforeBaseOnDisable() {}
    virtual void AfterBaseOnDisable() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    bool canBeClosedByEscapeBtn_ = true;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> closeListeners_;
};

template <class TModelView>
class AbstractUiViewBase : public ViewBase<TModelView, UiViewComponent> {};

// The template address and layer the screen registry gives a screen name; an unregistered name has no address
// and the fallback layer.
std::string RegisteredViewPath(std::string_view name);
UiLayerEnum RegisteredViewLayer(std::string_view name, UiLayerEnum fallback);

// Registers a screen's component type with the view interface and the fields every screen has; the screen's
// own fields are added to the returned type.
template <class T>
engine::ComponentType& RegisterScreenType(const char* name) {
    auto& type = engine::ComponentRegistry::Instance().Register<T>(name, engine::PhaseEndOfFrame);
    engine::AddInterface<IView>(type, "IView");
    engine::AddField(type, "CloseButtons", &UiViewComponent::CloseButtons);
    engine::AddField(type, "NodesNeedRebuildLayout", &UiViewComponent::NodesNeedRebuildLayout);
    return type;
}
