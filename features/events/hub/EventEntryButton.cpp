/*
 * Opens the event hub on the entry's own event when pressed, and registers the component once.
 */
#include "features/events/hub/EventEntryButton.h"

#include <memory>

#include "platform/engine/ComponentRegistry.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"

void EventEntryButton::ButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // Without a UiManager the press ends after the sound.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(Type, EventId));
}

void EventEntryButton::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Other registrations call this too, so a repeated call must do nothing.
    if (registry.Find("EventEntryButton")) return;
    registry.Register<EventEntryButton>("EventEntryButton", engine::PhaseNone);
}
