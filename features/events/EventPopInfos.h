#pragma once
// The forced pop-up kind of the scheduled events: a newly created scheduled event.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

// Ordered after the other event previews by the event record's Order + 200.
class ScheduledTaskPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ScheduledTaskPopupView";
    static constexpr int32_t OrderOffset = 200;
    explicit ScheduledTaskPopInfo(std::string scheduledTaskId);

protected:
    std::any ScreenParam() const override { return _scheduledTaskId; }

private:
    std::string _scheduledTaskId;
};

// Adds the kind above to ForcePopupKinds under its class name.
void RegisterEventPopupKinds();
