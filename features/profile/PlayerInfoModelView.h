#pragma once
// The player information screen's tabs, its opening parameter, and the values it shows.

#include <cstdint>
#include <string>

#include "ui/framework/IView.h"
#include "ui/framework/ModelViewBase.h"

class PlayerInfoModelView : public ModelViewBase {
public:
    // Tab value t belongs to the tab button and panel at index t - 1.
    enum class TabType : int32_t { None = 0, PlayerInformationDisplay = 1, SettingDisPlay = 2, AboutDisplay = 3 };

    std::string UserName;
    int32_t Level = 0;
    // The experience of the level; 0 when the settings have no entry for it.
    float MaxExp = 0;
    float Exp = 0;
    // Exp / MaxExp, 0 without a MaxExp.
    float LevelSliderValue = 0;
    // Text key of the server's name.
    std::string SeverText;
    std::string AllianceName;

    TabType CurrentTabType() const { return _currentTabType; }
    // Announces a change only for a new value.
    void SetCurrentTabType(TabType value) { SetValue(_currentTabType, value); }

    bool DataReady() const override { return _currentTabType != TabType::None; }
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    TabType _currentTabType = TabType::None;
};

class PlayerInfoViewParam : public UiViewParam {
public:
    PlayerInfoModelView::TabType OpenPageType = PlayerInfoModelView::TabType::None;
    // Open the account-binding pop-up as soon as the parameter is taken.
    bool ClickBindingAccountBtnRightNow = false;

    std::string ToViewDataLog() override { return std::to_string(static_cast<int32_t>(OpenPageType)); }
};
