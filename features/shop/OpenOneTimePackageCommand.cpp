/*
 * Carries a one-time package's id to the server and, once the reply is handled, into the player's
 * data and out to listeners.
 */
#include "features/shop/OpenOneTimePackageCommand.h"

#include "player/UserData.h"

OpenOneTimePackageCommand::OpenOneTimePackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

nlohmann::ordered_json OpenOneTimePackageCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["otp_id"] = PackageId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// The reply body is not read, so a null reply takes the same path as a filled one.
void OpenOneTimePackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    if (std::shared_ptr<::UserData> user = UserData()) user->OpenOneTimePackage(PackageId, Time);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(PackageId));
}
