/*
 * Declares a command that holds one team id, fixed at construction, which the request, the check
 * and the local change all read.
 */
#pragma once
// "set_default_team_id": chooses which of the player's normal teams is the default one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class SetDefaultTeamCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "set_default_team_id";
    static constexpr int32_t NoSuchTeam = 211;

    SetDefaultTeamCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // Refuses with NoSuchTeam unless the id is a key of the player's Teams.
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string TeamId;
};
