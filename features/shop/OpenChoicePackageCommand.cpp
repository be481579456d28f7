/*
 * Asks the server to open one choice package and applies the opening to the player's data when the
 * reply is processed, before listeners hear of it.
 */
#include "features/shop/OpenChoicePackageCommand.h"

#include "player/UserData.h"

OpenChoicePackageCommand::OpenChoicePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

nlohmann::ordered_json OpenChoicePackageCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["package_id"] = PackageId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void OpenChoicePackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    // With no user data the opening is skipped, yet the event below is still raised.
    if (std::shared_ptr<::UserData> user = UserData()) user->OpenChoicePackagePackage(Time, PackageId);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(PackageId));
}
