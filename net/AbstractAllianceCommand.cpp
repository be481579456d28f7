/*
 * Supplies the alliance family's send step and common parameters; Execute obtains the step from
 * ClientRequest and calls it with the command and its reply callback.
 */
#include "net/AbstractAllianceCommand.h"

#include <utility>

AbstractAllianceCommand::AbstractAllianceCommand(int64_t time, std::shared_ptr<::Data> allianceData, std::string userId)
    : AbstractCommand(time, std::move(allianceData)), UserId(std::move(userId)) {}

AbstractCommand::ClientRequestMethod AbstractAllianceCommand::ClientRequest() { return &AllianceServerRequest; }

nlohmann::ordered_json AbstractAllianceCommand::GetCommonRequestParam() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["time"] = Time;
    parameters["player_id"] = UserId;
    return parameters;
}

void AbstractAllianceCommand::AllianceServerRequest(const std::shared_ptr<AbstractCommand>& command,
                                                    const ResponseCallback& callback) {
    // The address is read at each send, so a changed ServerIp applies from the next command on.
    Request(command, callback, ServerIp);
}
