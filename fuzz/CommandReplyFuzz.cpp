// Arbitrary replies to the client's commands: the input is a wire name, a line break and the reply's text (the
// whole [name, object] array as the server sends it). The named command (a name the factory does not know picks
// one by its bytes) is built on a new player logged in from the sample's login reply, executed, and handed the
// text through the callback the transport calls. The command must answer once: its local success, then one
// response success or one fail event, never both, never none (but for the few commands whose own rules answer
// otherwise); and a failed reply leaves the player's state as the local change left it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/StringHash.h"
#include "fuzz/client/FuzzClient.h"
#include "net/AbstractCommand.h"
#include "net/AbstractUserCommand.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;

const fuzz::SentCommand& Pick(std::string_view name) {
    const auto& commands = fuzz::SentCommands();
    for (const auto& c : commands)
        if (name == c.name) return c;
    return commands[std::hash<std::string_view>{}(name) % commands.size()];
}

// How many events a reply raises: one, but for the commands whose own rules answer otherwise.
struct ReplyEvents {
    int least = 1, most = 1;
};
ReplyEvents ExpectedReplyEvents(std::string_view name) {
    // An application to an alliance (the factory builds "join_alliance" as one) is answered later by
    // "push_join_alliance"; a collection's reply without trained heroes adds nothing to its local answer.
    if (name == "join_alliance" || name == "collect_building") return {0, 1};
    // A reply that reads: the base's success first, then the purchase's own answer.
    if (name == "charge_before") return {1, 2};
    return {};
}

// The events the command raised, before its reply (the local answer) and from its reply on (the reply's answer:
// a success of kind Response, or a fail of kind Server or Response).
struct Answers {
    bool replied = false;
    int local = 0, replySuccess = 0, replyFail = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadClientOnce();
    const fuzz::NamedInput input = fuzz::SplitFirstLine(data, size);
    const fuzz::SentCommand& request = Pick(input.name);

    AbstractUserCommand::ServerIp.clear();
    AbstractCommand::RequestMethod = nullptr;
    const std::shared_ptr<UserData> user = fuzz::LogIn();
    std::shared_ptr<AbstractCommand> command = request.build(user);
    if (!command || command->Auto()) return 0;

    Answers answers;
    const AbstractCommand* self = command.get();
    const auto succeeded =
        AbstractCommand::ExecuteSuccessEvent.Subscribe([&](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
            if (&c != self) return;
            ++(answers.replied && kind == Kind::Response ? answers.replySuccess : answers.local);
        });
    const auto failed = AbstractCommand::ExecuteFailEvent.Subscribe([&](AbstractCommand& c, Kind, int32_t) {
        if (&c != self) return;
        ++(answers.replied ? answers.replyFail : answers.local);
    });

    // The transport keeps the callback; the reply comes through it as from the socket.
    AbstractCommand::ResponseCallback callback;
    AbstractUserCommand::ServerIp = "127.0.0.1";
    AbstractCommand::RequestMethod = [&](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback c) {
        callback = std::move(c);
    };
    command->Execute();
    AbstractCommand::RequestMethod = nullptr;
    AbstractUserCommand::ServerIp.clear();

    if (answers.local != 1) fuzz::Fail(request.name + ": no single local answer");
    // A command refused locally is never sent; its reply step is still fed the text, as a late or stray reply.
    if (!callback) callback = [command](std::string_view text) { command->ResponseProcess(text); };
    const std::string before = user->ToString();
    answers.replied = true;
    callback(input.text);
    const int replies = answers.replySuccess + answers.replyFail;
    const ReplyEvents expected = ExpectedReplyEvents(request.name);
    if (replies < expected.least || replies > expected.most)
        fuzz::Fail(request.name + ": the reply was answered " + std::to_string(replies) + " times");
    if (answers.replyFail > 0 && user->ToString() != before)
        fuzz::Fail(request.name + ": a failed reply changed the player's state");
    return 0;
}
