#pragma once
// The server-switch commands. "get_own_players" asks for the account's players on every kingdom and stores
// them with each kingdom's protection end in the player state; "switch_register_or_login" registers or logs
// the account in on a kingdom and answers with the login to use next. Neither is stashed (a lost reply is not
// replayed), neither has a rule or a local change.

#include <string>

#include "net/AbstractUserCommand.h"

// The login a server switch answers with; the token is a secret and is never logged.
struct SwitchServerStruct {
    std::string PlayerId;
    std::string Token;
};

class GetOwnPlayersCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_own_players";

    GetOwnPlayersCommand(int64_t time, std::shared_ptr<::Data> data) : AbstractUserCommand(time, std::move(data)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // "player_data" (kingdom key -> player) and "kingdom_protect_time" replace the player state's maps; a
    // reply member of the wrong kind leaves both as they were.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;
};

class SwitchServerCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "switch_register_or_login";

    SwitchServerCommand(int64_t time, std::shared_ptr<::Data> data, std::string kingdomId)
        : AbstractUserCommand(time, std::move(data)), _kingdomId(std::move(kingdomId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // The success event carries a SwitchServerStruct of "player_id" and "login_token".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string& KingdomId() const { return _kingdomId; }

private:
    std::string _kingdomId;
};
