#include "features/shop/package/CyclePackagePage.h"

#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void CyclePackagePage::SelectTab(const std::string& type) {
    _cyclePackageType = type;
    const std::pair<engine::Ref<engine::Button>*, const char*> tabs[] = {
        {&DayPageButton, "0"}, {&WeekPageButton, "1"}, {&MonthPageButton, "2"}};
    for (const auto& [button, tab] : tabs)
        if (engine::Button* b = button->Get()) b->interactable = type != tab;
}

void CyclePackagePage::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("CyclePackagePage")) return;
    auto& type =
        engine::ComponentRegistry::Instance().Register<CyclePackagePage>("CyclePackagePage", engine::PhaseNone);
    engine::AddField(type, "DayPageButton", &CyclePackagePage::DayPageButton);
    engine::AddField(type, "WeekPageButton", &CyclePackagePage::WeekPageButton);
    engine::AddField(type, "MonthPageButton", &CyclePackagePage::MonthPageButton);
}
