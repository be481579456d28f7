#pragma once
// The mall's cycle-package page: its day, week and month tabs. This is the part the talent tip's route to the
// store needs; the cards and their purchases are built with the shop screens.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class CyclePackagePage : public engine::Component {
public:
    engine::Ref<engine::Button> DayPageButton;
    engine::Ref<engine::Button> WeekPageButton;
    engine::Ref<engine::Button> MonthPageButton;

    // Each selects its period ("0" day, "1" week, "2" month): its own tab not interactable, the others so.
    void DayPageButtonClick() { SelectTab("0"); }
    void WeekPageButtonClick() { SelectTab("1"); }
    void MonthPageButtonClick() { SelectTab("2"); }
    const std::string& CyclePackageType() const { return _cyclePackageType; }

    static void RegisterType();

private:
    void SelectTab(const std::string& type);

    std::string _cyclePackageType = "0";
};
