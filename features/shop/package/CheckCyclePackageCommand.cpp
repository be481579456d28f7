/*
 * Asks the server about one cycle package by id, and hands that id to the success listeners
 * without reading the response body.
 */
#include "features/shop/package/CheckCyclePackageCommand.h"

#include "player/UserData.h"

nlohmann::ordered_json CheckCyclePackageCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["id"] = Id;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

// Missing player data gives CannotCharge, the same as a package that cannot be charged.
int32_t CheckCyclePackageCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    return user && user->CheckCyclePackageCanCharge(Id) ? 0 : CannotCharge;
}

void CheckCyclePackageCommand::ResponseProcess(const nlohmann::ordered_json*) {
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(Id));
}
