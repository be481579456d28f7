/*
 * Gives chat commands their own send step, which Execute fetches through ClientRequest, and the
 * parameters their requests share.
 */
#include "net/AbstractChatCommand.h"

#include <utility>

AbstractChatCommand::AbstractChatCommand(int64_t time, std::shared_ptr<::Data> chatData)
    : AbstractCommand(time, std::move(chatData)) {}

AbstractCommand::ClientRequestMethod AbstractChatCommand::ClientRequest() { return &ChatServerRequest; }

// The player id comes from the caller because this base stores none; ordered_json keeps "time"
// ahead of "player_id".
nlohmann::ordered_json AbstractChatCommand::GetCommonRequestParam(const std::string& userId) const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters["time"] = Time;
    parameters["player_id"] = userId;
    return parameters;
}

void AbstractChatCommand::ChatServerRequest(const std::shared_ptr<AbstractCommand>& command,
                                            const ResponseCallback& callback) {
    Request(command, callback, ServerIp);
}
