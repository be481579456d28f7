#pragma once
// The base of every HUD event entry: the event it stands for, and the press that opens the event hub on it.

#include <string>

#include "platform/engine/Component.h"
#include "ui/params/EventViewIps.h"

class EventEntryButton : public engine::Component {
public:
    // The event's id (named apart from the engine object's own id).
    std::string EventId;
    EventType Type = EventType::ScheduledTask;

    void SetId(EventType type, std::string id) {
        Type = type;
        EventId = std::move(id);
    }
    // The normal button sound, then "EventView" on this entry's event.
    void ButtonClick();

    static void RegisterType();
};
