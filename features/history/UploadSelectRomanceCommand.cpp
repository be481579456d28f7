/*
 * Sends the chosen romance to the server and stores it in the local player data.
 */
#include "features/history/UploadSelectRomanceCommand.h"

#include "player/UserData.h"

UploadSelectRomanceCommand::UploadSelectRomanceCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       std::string romanceId)
    : AbstractUserCommand(time, std::move(data)), RomanceId(std::move(romanceId)) {}

nlohmann::ordered_json UploadSelectRomanceCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["romance_id"] = RomanceId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void UploadSelectRomanceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // The id is neither looked up in the game tables nor compared with the earlier choice, so
    // choosing the same romance again still sets the change information.
    user->SelectedRomance = RomanceId;
    changeInfo.Set(std::make_shared<std::string>(RomanceId));
}
