#pragma once
// The box shown when the player's food, iron or housing is full, with a switch for the player's optional
// pop-ups. The switch shows the stored setting; only a change made afterwards sends the setting.

#include "ui/dialogues/CommonDialogue.h"
#include "ui/widgets/FixedNativeBugToggle.h"

class CommonFullResourcePopup : public CommonDialogue {
public:
    static constexpr const char* Name = "CommonFullResourcePopup";
    // The player setting the switch stands for.
    static constexpr const char* SettingName = "popup";

    engine::Ref<FixedNativeBugToggle> TipPopupToggle;

    std::string ViewName() const override { return Name; }
    // Sends the new setting and plays the click sound.
    void TipPopupSetting(bool isOn);

protected:
    void AfterBaseOnEnable() override;
    void AfterBaseOnDisable() override;

private:
    EventToken toggleToken_ = 0;
};
