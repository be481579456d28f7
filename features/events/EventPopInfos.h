#pragma once
// The forced pop-up kinds of the scheduled events and the casual modes: a newly created scheduled event and an
// arms race.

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

class ArmRacePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ArmRacePopUp";
    explicit ArmRacePopInfo(std::string armsRaceId);

protected:
    std::any ScreenParam() const override { return _armsRaceId; }

private:
    std::string _armsRaceId;
};

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterEventPopupKinds();
