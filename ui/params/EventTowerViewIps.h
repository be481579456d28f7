#pragma once
// The event tower screen's parameter: the tower it shows.

#include <string>

#include "ui/params/ParamRecord.h"

struct EventTowerViewIps : ParamRecord {
    static constexpr const char* ViewName = "EventTowerView";
    std::string EventTowerId;
    std::string ToViewDataLog() override { return EventTowerId; }
};
