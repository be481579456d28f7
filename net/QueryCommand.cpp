/*
 * Lets a reply handler read its members straight through: Member throws when one is absent, and
 * ReadOrFail turns that throw into a log line, the fail event and a false answer. On the sending
 * side, RequestData joins the common keys with those that the AddRequestKeys override supplies.
 */
#include "net/QueryCommand.h"

#include <exception>

#include "platform/engine/Log.h"

namespace query_reply {

const Json& Member(const Json* reply, std::string_view key) {
    if (!reply || !reply->is_object()) throw record_json::JsonReadError("the reply is no object");
    auto it = reply->find(key);
    if (it == reply->end()) throw record_json::JsonReadError(std::string(key), "the member is missing");
    return *it;
}

bool ReadOrFail(AbstractCommand& command, const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("\"" + command.Name().value_or("") + "\": the reply does not read (" + e.what() +
                           "); nothing changes");
        AbstractCommand::ExecuteFailEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Server,
                                                 UnreadableReply);
        // The exception ends here, so the caller must test the answer before using what read was
        // filling.
        return false;
    }
}

}  // namespace query_reply

nlohmann::ordered_json QueryCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    AddRequestKeys(parameters);
    return nlohmann::ordered_json::array({Name().value_or(""), std::move(parameters)});
}
