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

// The tournament's result codes, as the server answers them too.
namespace TournamentCode {
// Below the unlock level, or too few gems for a revival.
inline constexpr int32_t LevelTooLow = 100;
// Outside the sign-up window, or no tournament settings serve the player.
inline constexpr int32_t OutsideApplyWindow = 1403;
// Already signed up in this season.
inline constexpr int32_t AlreadyApplied = 1404;
// Outside the season's view window.
inline constexpr int32_t OutsideViewWindow = 1405;
// A fight without a sign-up in this season.
inline constexpr int32_t NotApplied = 1406;
// A fight before the fight start.
inline constexpr int32_t BeforeFights = 1407;
// A fight after the fight end.
inline constexpr int32_t AfterFights = 1408;
// A fight with every allowed defeat used up.
inline constexpr int32_t TooManyDefeats = 1409;
// A defence team saved after the fight start: the teams are fixed once fighting starts.
inline constexpr int32_t TeamsFixed = 1410;
// A revival while the defeats are below the limit.
inline constexpr int32_t DefeatsLeft = 1411;
}  // namespace TournamentCode

class TournamentApplyCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "tournament_apply";
    static constexpr int32_t LevelTooLow = TournamentCode::LevelTooLow;
    static constexpr int32_t OutsideApplyWindow = TournamentCode::OutsideApplyWindow;
    static constexpr int32_t AlreadyApplied = TournamentCode::AlreadyApplied;

    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
