#pragma once
// The forced pop-up kind of an arms race: its invitation screen, at the start-of-race class's priority.

#include <string>

#include "ui/forcepopup/ScreenPopInfo.h"

class ArmRacePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "ArmRacePopUp";
    explicit ArmRacePopInfo(std::string armsRaceId);

protected:
    std::any ScreenParam() const override { return _armsRaceId; }

private:
    std::string _armsRaceId;
};
