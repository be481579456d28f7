#pragma once
// Every change the client makes to the server's state is a command: it acts at a server-clock time on a data
// root, is checked and applied locally, announced through the static success event, and only then handed to
// its request method. The reply comes back through ResponseProcess(text). Automatic commands (time-due changes,
// pushes) run the same pipeline but skip the rule check and are never sent.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"

class Data;

class AbstractCommand : public std::enable_shared_from_this<AbstractCommand> {
public:
    // A reply's or push's "status" as a 32-bit integer: a JSON integer or a numeric text; none for anything else.
    static std::optional<int32_t> ReadReplyStatus(const nlohmann::ordered_json& value);

    enum class CommandExecuteEnum : int32_t {
        // Success: the local check passed and the change is applied. Fail: rejected locally (stale time or
        // rule check); nothing applied or sent.
        LocalCheckSuccess = 0,
        // Success: a reply with status 0 was applied.
        Response = 1,
        // Fail: the server answered with a non-zero status (or an unreadable reply, code -1).
        Server = 2,
    };

    using ResponseCallback = std::function<void(std::string_view replyText)>;
    using CommandExecuteSuccessEvent = Event<AbstractCommand&, CommandExecuteEnum, const CommandChangeInfo&>;
    using CommandExecuteFailEvent = Event<AbstractCommand&, CommandExecuteEnum, int32_t>;
    // Hands a command to the transport; the transport keeps the command until it calls the callback.
    using ClientRequestMethod = std::function<void(const std::shared_ptr<AbstractCommand>&, ResponseCallback)>;

    AbstractCommand(int64_t time, std::shared_ptr<::Data> data);
    virtual ~AbstractCommand() = default;
    AbstractCommand(const AbstractCommand&) = delete;
    AbstractCommand& operator=(const AbstractCommand&) = delete;

    // A new GUID per command; the stash replay overwrites it with the stored id.
    std::string Id;
    // Server-clock Unix seconds at which the command acts.
    int64_t Time = 0;
    // The data root the command reads and changes.
    std::shared_ptr<::Data> Data;

    static CommandExecuteSuccessEvent ExecuteSuccessEvent;
    static CommandExecuteFailEvent ExecuteFailEvent;
    // The transport's send operation; set by the connect loading step. Unset: a command with a server address
    // is not sent.
    static ClientRequestMethod RequestMethod;
    static Event<AbstractCommand&> RequestSendOutEvent;
    static constexpr std::string_view StatusString = "status";

    // Virtual operations, in slot order.
    // The wire name: none for an automatic command; a NotImplementedException for any other.
    virtual std::optional<std::string> Name() const;
    // The request array [wire name, parameter map]; none (null) in the base.
    virtual nlohmann::ordered_json RequestData() const;
    virtual bool NeedStash() const;
    // How the command is sent; none (never sent) in the base.
    virtual ClientRequestMethod ClientRequest();
    virtual bool Auto() const;
    // The local rule check: 0 passes, anything else is the result code. 0 for an automatic command; a
    // NotImplementedException for any other.
    virtual int32_t GetResultCode();
    // The reply used without a server: ["<name>",{"status":"0"}].
    virtual std::string GetLocalResponseData() const;
    // Applies a successful reply (an object, or null when the reply's element 1 is not one). The base raises
    // the success event with Response and no change information.
    virtual void ResponseProcess(const nlohmann::ordered_json* reply);
    // Applies to the data root the change the server makes and fills the change information.
    virtual void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) = 0;

    // The one way to run a command.
    void Execute();
    // The common send step: with an address, RequestMethod; without one, the callback at once with the local
    // reply.
    static void Request(const std::shared_ptr<AbstractCommand>& command, const ResponseCallback& callback,
                        std::string_view serverAddress);
    // The response callback: reads the reply array's status and applies or reports it. A reply that cannot be
    // read raises the fail event (Server, -1) and logs one error line; nothing is thrown.
    void ResponseProcess(std::string_view replyText);
    // The stash line {"Id": <Id>, "Content": <the request array as one JSON text>}.
    std::string GetStashInfo() const;

    static void ResetStaticFields();

private:
    void ReportBadReply(std::string_view what);
};

// The change information of the fight-begin commands of the trial tower and the event tower.
class CommonFightBeginResponseData {
public:
    CommonFightBeginResponseData() = default;
    int32_t Seed = 0;                   // the battle's seed, reply key "seed"
    std::optional<std::string> SomeId;  // the event tower's id; none for the trial tower
};
