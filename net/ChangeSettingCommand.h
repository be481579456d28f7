#pragma once
// "change_setting": stores one of the player's settings (sound, music, pop-ups and the like) and sends it as
// {"setting": {name: on}}. Stashed until answered; no rule of its own.

#include <string>

#include "net/AbstractUserCommand.h"

class ChangeSettingCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_setting";

    ChangeSettingCommand(int64_t time, std::shared_ptr<::Data> data, std::string settingName, bool on);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string& SettingName() const { return _settingName; }
    bool On() const { return _on; }

private:
    std::string _settingName;
    bool _on = false;
};
