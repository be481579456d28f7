#pragma once
// "tournament_apply": signs the player up for the current tournament season. Sent and stashed; no keys of its
// own. Allowed from view start to fight start, both included, once per season; the local change records the
// sign-up time and gives the season's daily fights, the first recovery falling at fight start plus the first
// recovery key (the fight start itself when the settings list none).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class TournamentApplyCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "tournament_apply";
    static constexpr int32_t LevelTooLow = 100;
    // Outside the sign-up window, or no tournament settings serve the player.
    static constexpr int32_t OutsideApplyWindow = 1403;
    static constexpr int32_t AlreadyApplied = 1404;

    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
