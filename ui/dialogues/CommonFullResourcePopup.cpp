/*
 * Keeps a switch in step with one stored player setting: enabling loads the value and then starts
 * listening, a later change is sent as a command, and disabling stops listening.
 */
#include "ui/dialogues/CommonFullResourcePopup.h"

#include <memory>
#include <string>

#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"

void CommonFullResourcePopup::TipPopupSetting(bool isOn) {
    // Without user data no command is sent, but the click sound still plays.
    if (std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string, bool>(
            "change_setting", Foundation::Utility::GetServerTimeStamp(), user, SettingName, isOn);
    StartupHooks::PlayNormalButtonClick();
}

void CommonFullResourcePopup::AfterBaseOnEnable() {
    FixedNativeBugToggle* toggle = TipPopupToggle.Get();
    // Leaves toggleToken_ at 0, so AfterBaseOnDisable has nothing to remove.
    if (!toggle) return;
    // Set before the binding, so showing the stored setting sends nothing.
    if (std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        toggle->set_isOn(user->GetPlayerSetting(SettingName));
    toggleToken_ = toggle->onValueChanged.AddListener([this](bool isOn) { TipPopupSetting(isOn); });
}

void CommonFullResourcePopup::AfterBaseOnDisable() {
    if (FixedNativeBugToggle* toggle = TipPopupToggle.Get(); toggle && toggleToken_)
        toggle->onValueChanged.RemoveListener(toggleToken_);
    toggleToken_ = 0;
}
