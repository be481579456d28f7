/*
 * Builds the request for one cycle type and applies its effects in two steps: a provisional
 * refresh time written at local execution, then the server's own time taken from the reply. Both
 * steps pass CycleType as the key.
 */
#include "features/shop/package/GetCyclePackageRefreshCommand.h"

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "player/UserData.h"

GetCyclePackageRefreshCommand::GetCyclePackageRefreshCommand(int64_t time, std::shared_ptr<::Data> data,
                                                             std::string cycleType)
    : AbstractUserCommand(time, std::move(data)), CycleType(std::move(cycleType)) {}

nlohmann::ordered_json GetCyclePackageRefreshCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["cycle_type"] = CycleType;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void GetCyclePackageRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (!user->CyclePackagesRefreshTime) user->CyclePackagesRefreshTime.emplace();
    // With Time 1000 the entry becomes 4600; an entry already held for the type is replaced.
    user->CyclePackagesRefreshTime->insert_or_assign(CycleType, base::WrapAdd(Time, RetryDelay));
}

void GetCyclePackageRefreshCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // A null reply leaves a default iterator that must not be compared, so the test below asks for
    // !reply first. A reply that is not an object finds nothing and ends in the same exception.
    auto time = reply ? reply->find("refresh_time") : nlohmann::ordered_json::const_iterator();
    if (!reply || time == reply->end() || !time->is_number_integer())
        throw FormatException("the reply has no integer \"refresh_time\"");
    const int64_t refreshTime = time->get<int64_t>();
    if (std::shared_ptr<::UserData> user = UserData()) user->RefreshCyclePackages(refreshTime, CycleType);
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, std::make_shared<std::string>(CycleType));
}
