#pragma once
// "clear_special_teams": empties every team of one special kind once its mode is over (heroes, troops, items
// and item counts; id, name and formation stay) and marks the challenge modes' records cleared. Not stashed.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

class ClearSpecialTeamCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "clear_special_teams";
    static constexpr int32_t NoSuchTeams = 211;     // the player has no teams of the kind
    static constexpr int32_t NothingToClear = 229;  // no team of the kind holds a hero

    ClearSpecialTeamCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumSpecialTeamType specialTeamType);

    // Callers ask it before they build the command.
    static int32_t GetResultCode(const ::UserData& userData, GdsEnumSpecialTeamType specialTeamType);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const GdsEnumSpecialTeamType SpecialTeamType;
};
