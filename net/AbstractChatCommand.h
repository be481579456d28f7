#pragma once
// The base of the commands on the chat mirror. They travel on the one game connection like player commands; only
// the address their base hands to the send step differs. Never stashed; sent unless automatic. The request
// parameters start with "time" and "player_id", the chat mirror's player.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/AbstractCommand.h"
#include "net/CommandFamilyServer.h"

class AbstractChatCommand : public AbstractCommand, public CommandFamilyServer<AbstractChatCommand> {
public:
    // The data root is the chat mirror.
    AbstractChatCommand(int64_t time, std::shared_ptr<::Data> chatData);

    ClientRequestMethod ClientRequest() override;
    // {"time": the command's time, "player_id": the chat mirror's player}; each command adds its own keys.
    nlohmann::ordered_json GetCommonRequestParam(const std::string& userId) const;
    // The common send step with the chat address: nothing leaves while it is empty, and the command is answered
    // at once with its local reply.
    static void ChatServerRequest(const std::shared_ptr<AbstractCommand>& command, const ResponseCallback& callback);

    // The address and port only; the command events belong to AbstractCommand.
    static void ResetStaticFields() { CommandFamilyServer<AbstractChatCommand>::ResetStaticFields(); }
};
