#pragma once
// The base of the commands on the alliance mirror. They travel on the one game connection like player commands;
// only the address their base hands to the send step differs. Never stashed; sent unless automatic. The request
// parameters start with "time" and "player_id", the acting player.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "net/AbstractCommand.h"
#include "net/CommandFamilyServer.h"

class AbstractAllianceCommand : public AbstractCommand, public CommandFamilyServer<AbstractAllianceCommand> {
public:
    // The data root is the alliance mirror.
    AbstractAllianceCommand(int64_t time, std::shared_ptr<::Data> allianceData, std::string userId);

    // The acting player, sent as "player_id".
    const std::string UserId;

    ClientRequestMethod ClientRequest() override;
    // {"time": the command's time, "player_id": UserId}; each command adds its own keys.
    nlohmann::ordered_json GetCommonRequestParam() const;
    // The common send step with the alliance address: nothing leaves while it is empty, and the command is
    // answered at once with its local reply.
    static void AllianceServerRequest(const std::shared_ptr<AbstractCommand>& command,
                                      const ResponseCallback& callback);

    // The address and port only; the command events belong to AbstractCommand.
    static void ResetStaticFields() { CommandFamilyServer<AbstractAllianceCommand>::ResetStaticFields(); }
};
