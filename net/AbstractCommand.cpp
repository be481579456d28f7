#include "net/AbstractCommand.h"

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "net/Data.h"
#include "net/EngineGuid.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"

AbstractCommand::CommandExecuteSuccessEvent AbstractCommand::ExecuteSuccessEvent;
AbstractCommand::CommandExecuteFailEvent AbstractCommand::ExecuteFailEvent;
AbstractCommand::ClientRequestMethod AbstractCommand::RequestMethod;
Event<AbstractCommand&> AbstractCommand::RequestSendOutEvent;

namespace {

constexpr const char* kNotImplemented = "The method or operation is not implemented.";

// The wire name, or empty for a command that has none.
std::string WireNameOrEmpty(const AbstractCommand& command) {
    try {
        return command.Name().value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

// One error line with the wire name and the error; the fail event (Server, -1) unless the reply step had
// already raised its result, so that every reply is answered exactly once.
void ReportFailedReply(AbstractCommand& command, bool answered, std::string_view lead, std::string_view what,
                       std::string_view joint = ": ") {
    std::string line =
        std::string(lead) + " \"" + WireNameOrEmpty(command) + "\"" + std::string(joint) + std::string(what);
    if (answered) line += " (after its result was raised)";
    engine::Log::Error(line);
    if (!answered) AbstractCommand::ExecuteFailEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Server, -1);
}

// The errors a reply that does not have the expected form throws while it is read.
bool IsUnreadableReplyError(const std::exception& e) {
    return dynamic_cast<const nlohmann::json::exception*>(&e) || dynamic_cast<const FormatException*>(&e) ||
           dynamic_cast<const OverflowException*>(&e) || dynamic_cast<const record_json::JsonReadError*>(&e);
}

// Reports the exception being handled, thrown by the command's step: its reply step (an unreadable reply or
// one that cannot be applied) or its change step.
void ReportFailedStep(AbstractCommand& command, bool answered, bool replyStep) {
    const char* const lead = replyStep ? "The reply to the command" : "The change of the command";
    constexpr const char* joint = " could not be applied: ";
    try {
        throw;
    } catch (const std::exception& e) {
        if (replyStep && IsUnreadableReplyError(e))
            ReportFailedReply(command, answered, "Unreadable reply to the command", e.what());
        else
            ReportFailedReply(command, answered, lead, e.what(), joint);
    } catch (...) {
        ReportFailedReply(command, answered, lead, "an exception of an unknown type", joint);
    }
}

}  // namespace

std::optional<int32_t> AbstractCommand::ReadReplyStatus(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto n = value.get<uint64_t>();
            if (n > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
            return static_cast<int32_t>(n);
        }
        const auto n = value.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (value.is_string()) return base::TryParseInt32(value.get_ref<const std::string&>());
    return std::nullopt;
}

AbstractCommand::AbstractCommand(int64_t time, std::shared_ptr<::Data> data)
    : Id(NewEngineGuid()), Time(time), Data(std::move(data)) {}

std::optional<std::string> AbstractCommand::Name() const {
    if (Auto()) return std::nullopt;
    throw NotImplementedException(kNotImplemented);
}

nlohmann::ordered_json AbstractCommand::RequestData() const { return nullptr; }

bool AbstractCommand::NeedStash() const { return false; }

AbstractCommand::ClientRequestMethod AbstractCommand::ClientRequest() { return nullptr; }

bool AbstractCommand::Auto() const { return false; }

int32_t AbstractCommand::GetResultCode() {
    if (Auto()) return 0;
    throw NotImplementedException(kNotImplemented);
}

std::string AbstractCommand::GetLocalResponseData() const {
    const std::optional<std::string> name = Name();
    nlohmann::ordered_json reply = nlohmann::ordered_json::array();
    reply.push_back(name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json());
    reply.push_back({{std::string(StatusString), "0"}});
    return reply.dump();
}

void AbstractCommand::ResponseProcess(const nlohmann::ordered_json*) {
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

// A player's command whose change step throws raises the fail event (Server, -1) with one error line and is
// not sent; an automatic command's error goes to what runs it.
void AbstractCommand::Execute() {
    // A command built while no player is loaded (a screen's button tapped as the session logs in again) is
    // answered as a change that could not be applied, and not sent; an automatic one's runner gets the error.
    if (!Data) {
        if (Auto()) throw InvalidOperationException("The command \"" + WireNameOrEmpty(*this) + "\" has no player data.");
        ReportFailedReply(*this, false, "The change of the command", "no player data is loaded", " could not be applied: ");
        return;
    }
    const int64_t t = Time;
    const int64_t u = Data->UpdateTime;
    if (t < u) {
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::LocalCheckSuccess, 1);
        return;
    }
    if (t > u) Data->Update(t);
    if (!Auto()) {
        const int32_t code = GetResultCode();
        if (code != 0) {
            ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::LocalCheckSuccess, code);
            return;
        }
    }
    CommandChangeInfo changeInfo;
    if (Auto()) {
        // An automatic command's runner (the clock's loop, the push listener) handles its error: the clock's
        // loop must stop, or a producer that hands out the same failing command again never lets it end.
        ServerClientCommonUpdateData(changeInfo);
    } else {
        // A player's command whose change throws is answered once, as a failed reply would be, and not sent.
        try {
            ServerClientCommonUpdateData(changeInfo);
        } catch (...) {
            ReportFailedStep(*this, false, false);
            return;
        }
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::LocalCheckSuccess, changeInfo);
    if (Auto()) return;
    if (ClientRequestMethod method = ClientRequest()) {
        // The callback holds the command, so it lives until its reply has been handled.
        std::shared_ptr<AbstractCommand> self = shared_from_this();
        method(self, [self](std::string_view text) { self->ResponseProcess(text); });
    }
    RequestSendOutEvent.Invoke(*this);
}

void AbstractCommand::Request(const std::shared_ptr<AbstractCommand>& command, const ResponseCallback& callback,
                              std::string_view serverAddress) {
    if (!serverAddress.empty()) {
        if (RequestMethod) RequestMethod(command, callback);
        return;
    }
    if (callback) callback(command->GetLocalResponseData());
}

// A reply that cannot be read, or whose reply step throws anything before raising its result, raises the fail
// event (Server, -1) and logs one error line with the wire name and the error; nothing is thrown.
void AbstractCommand::ResponseProcess(std::string_view replyText) {
    nlohmann::ordered_json reply = nlohmann::ordered_json::parse(replyText, nullptr, false);
    if (!reply.is_array() || reply.size() < 2) {
        ReportBadReply("the reply is not a JSON array of two elements");
        return;
    }
    const nlohmann::ordered_json& body = reply[1];
    int32_t status = 0;
    if (body.is_object()) {
        auto it = body.find(StatusString);
        std::optional<int32_t> read = it == body.end() ? std::nullopt : ReadReplyStatus(*it);
        if (!read) {
            ReportBadReply("the reply has no numeric \"status\"");
            return;
        }
        status = *read;
    }
    if (status != 0) {
        ExecuteFailEvent.Invoke(*this, CommandExecuteEnum::Server, status);
        return;
    }
    // Whether the reply step announced its result itself: an exception after that is only logged, so every
    // reply is answered exactly once and nothing escapes into the action queue that delivered it.
    bool answered = false;
    const auto succeeded =
        ExecuteSuccessEvent.Subscribe([&](AbstractCommand& c, CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (&c == this && kind == CommandExecuteEnum::Response) answered = true;
        });
    const auto failed = ExecuteFailEvent.Subscribe([&](AbstractCommand& c, CommandExecuteEnum kind, int32_t) {
        if (&c == this && kind == CommandExecuteEnum::Server) answered = true;
    });
    try {
        ResponseProcess(body.is_object() ? &body : nullptr);
    } catch (...) {
        ReportFailedStep(*this, answered, true);
    }
}

void AbstractCommand::ReportBadReply(std::string_view what) {
    ReportFailedReply(*this, false, "Unreadable reply to the command", what);
}

std::string AbstractCommand::GetStashInfo() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["Id"] = Id;
    line["Content"] = RequestData().dump();
    return line.dump();
}

void AbstractCommand::ResetStaticFields() {
    ExecuteSuccessEvent.Clear();
    ExecuteFailEvent.Clear();
    RequestMethod = nullptr;
    RequestSendOutEvent.Clear();
}
