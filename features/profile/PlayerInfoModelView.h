#pragma once
// The player information screen's tabs and its opening parameter.

#include <cstdint>
#include <string>

#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class PlayerInfoModelView : public ModelViewBase {
public:
    // Tab value t belongs to the tab button and panel at index t - 1.
    enum class TabType : int32_t { None = 0, PlayerInformationDisplay = 1, SettingDisPlay = 2, AboutDisplay = 3 };
};

class PlayerInfoViewParam : public UiViewParam {
public:
    PlayerInfoModelView::TabType OpenPageType = PlayerInfoModelView::TabType::None;
    // Open the account-binding pop-up as soon as the parameter is taken.
    bool ClickBindingAccountBtnRightNow = false;

    std::string ToViewDataLog() override { return std::to_string(static_cast<int32_t>(OpenPageType)); }
};
