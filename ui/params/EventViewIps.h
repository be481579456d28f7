#pragma once
// The event hub's parameter: the kind of event and the event it opens at.

#include <cstdint>
#include <string>

#include "ui/params/ParamRecord.h"

enum class EventType : int32_t {
    ScheduledTask = 0,
    EventDraw = 1,
    SeasonEvent = 2,
    Hopscotch = 3,
    Sign = 4,
    ExchangeShop = 5,
    ArmsRace = 6,
};

struct EventViewIps : ParamRecord {
    static constexpr const char* ViewName = "EventView";

    EventViewIps() = default;
    EventViewIps(::EventType eventType, std::string id) : EventType(eventType), Id(std::move(id)) {}

    ::EventType EventType = ::EventType::ScheduledTask;
    std::string Id;
};
