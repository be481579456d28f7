/*
 * Writes a single on/off setting into the user data and sends the same name and value to the
 * server.
 */
#include "net/ChangeSettingCommand.h"

#include "player/UserData.h"

ChangeSettingCommand::ChangeSettingCommand(int64_t time, std::shared_ptr<::Data> data, std::string settingName, bool on)
    : AbstractUserCommand(time, std::move(data)), _settingName(std::move(settingName)), _on(on) {}

nlohmann::ordered_json ChangeSettingCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    // The doubled braces make an object of one pair: "music" and true give {"music": true}.
    parameters["setting"] = nlohmann::ordered_json{{_settingName, _on}};
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ChangeSettingCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The settings may not exist yet, and the write below needs a map to go into.
    if (!user->Setting) user->Setting.emplace();
    (*user->Setting)[_settingName] = _on;
}
