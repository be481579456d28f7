#pragma once
// "refresh_arena_defence": stores the defence team (or teams) of one arena kind, the only writer of the
// player's arena teams. The kind follows from the team keys ("0" junior, "1" ranked, "3" tournament); each
// kind has its own rule check. Not stashed; the stored team is not rolled back on a server error. The first
// tournament defence save inside the season's sign-up window also executes the tournament sign-up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/arena/TournamentApplyCommand.h"
#include "net/AbstractUserCommand.h"
#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class RefreshArenaTeamCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_arena_defence";
    static constexpr int32_t NoUnlockCost = -1;  // as JuniorArenaCode::NoUnlockCost
    static constexpr int32_t UnknownArena = 100;
    static constexpr int32_t TooManyTeams = 206;
    static constexpr int32_t JuniorItemsNotAllowed = 222;
    static constexpr int32_t JuniorTeamWithoutHeroes = 223;
    static constexpr int32_t FiveHeroesNeeded = 237;
    static constexpr int32_t RankArenaClosed = 1401;
    static constexpr int32_t TournamentFightStarted = TournamentCode::TeamsFixed;
    static constexpr int32_t TournamentTroopConstraintFailed = 226;
    static constexpr size_t MaxJuniorTeams = 5;

    // Keeps a deep copy of the teams.
    RefreshArenaTeamCommand(int64_t time, std::shared_ptr<::Data> data, const Dict<TeamData>& teams, bool manual,
                            bool changeFormation);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const Dict<TeamData> Teams;
    const bool ManualEdit;
    const bool ChangeFormation;
    const GdsEnumArenaType ArenaType;

private:
    int32_t JuniorCode(::UserData& user) const;
    int32_t RankedCode(::UserData& user) const;
    int32_t TournamentCode(::UserData& user) const;
};
