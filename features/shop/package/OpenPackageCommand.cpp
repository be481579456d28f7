/*
 * Builds the request as an array of command name and parameters, and on the reply lets the
 * subclass open the package.
 */
#include "features/shop/package/OpenPackageCommand.h"

#include "player/UserData.h"

OpenPackageCommand::OpenPackageCommand(int64_t time, std::shared_ptr<::Data> data, std::string packageId)
    : AbstractUserCommand(time, std::move(data)), PackageId(std::move(packageId)) {}

nlohmann::ordered_json OpenPackageCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters[std::string(RequestKey())] = PackageId;
    return nlohmann::ordered_json::array({*Name(), std::move(parameters)});
}

void OpenPackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    // Opening comes before the event, so listeners already find the package; without player data
    // the event is still raised.
    if (std::shared_ptr<::UserData> user = UserData()) Open(*user);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(PackageId));
}
