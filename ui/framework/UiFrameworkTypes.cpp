/*
 * Registers the framework's component types with their update phases and serialised fields, and
 * wires the player-state holder's refresh hook to the model views' static event. Neither function
 * calls the other.
 */
#include "ui/framework/UiFrameworkTypes.h"

#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"

void RegisterUiFrameworkTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // UiLayer is registered first and stands for the whole set, so a repeated call changes
    // nothing.
    if (registry.Find("UiLayer")) return;
    auto& layer = registry.Register<UiLayer>("UiLayer", engine::PhaseNone);
    AddField(layer, "UiLayerEnum", &UiLayer::uiLayerEnum);
    auto& manager = registry.Register<UiManager>("UiManager", engine::PhaseUpdate);
    AddField(manager, "AsynchronousWaitingMask", &UiManager::AsynchronousWaitingMask);
    AddField(manager, "CommonMaskTemplate", &UiManager::CommonMaskTemplate);
    registry.Register<AnyDataChangeListener>("AnyDataChangeListener", engine::PhaseNone);
    auto& respond = registry.Register<ViewRespondListener>("ViewRespondListener", engine::PhaseUpdate);
    AddField(respond, "_clearErrorInterval", &ViewRespondListener::_clearErrorInterval);
}

void InstallForcePostDataChangeHook() {
    // The event is raised when the hook runs, so it reaches the model views subscribed at that
    // moment.
    UserDataUpdateManager::Hooks::ForcePostDataChange = [] { ModelViewBase::ForcePostDataChangeEvent.Invoke(); };
}
