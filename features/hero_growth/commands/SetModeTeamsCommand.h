#pragma once
// "set_special_teams": stores the teams of one special kind (added or replaced by id) after that kind's rule
// check. The co-op id and the event-tower id serve the check only and are not sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "net/records/TeamData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class Constraint;

class SetSpecialTeamCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "set_special_teams";
    // Result codes of the special kinds' rules (beside the shared team check's).
    static constexpr int32_t TooManyTeams = 206;
    // The map lacks the team its kind looks up: the challenge mode's key, the ranked arena's "0", the war's
    // attack or defence team id, the tournament's attack team id.
    static constexpr int32_t NoSuchTeam = 211;
    static constexpr int32_t ChallengeEventTooManyTeams = 224;
    static constexpr int32_t HeroConstraintFailed = 225;
    static constexpr int32_t TroopConstraintFailed = 226;
    static constexpr int32_t ItemConstraintFailed = 227;
    static constexpr int32_t ItemsNotAllowed = 236;
    static constexpr int32_t FiveHeroesNeeded = 237;
    static constexpr int32_t ToLHeroUsed = 238;
    static constexpr int32_t ChallengeEventClosed = 1600;
    static constexpr int32_t ChallengeModeOutOfRange = 1601;
    // Outside the challenge battle's window: the codes of ChallengeBattleFightBeginCommand's window check.
    static constexpr int32_t GveHeroUsed = 2900;
    static constexpr int32_t AllianceWarItemsNotAllowed = 3001;
    static constexpr int32_t AllianceWarHeroUsed = 3002;

    // Keeps a deep copy of the teams; with a co-op id, the ActiveType of that co-op settings record (none for an
    // id without a record).
    SetSpecialTeamCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumSpecialTeamType specialTeamType,
                          const Dict<TeamData>& teams, std::optional<std::string> challengeEventId,
                          int32_t challengeModeIndex, bool manualEdit, const std::optional<std::string>& gveId,
                          std::optional<std::string> eventTowerId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const GdsEnumSpecialTeamType SpecialTeamType;
    const Dict<TeamData> Teams;
    const std::optional<std::string> ChallengeEventId;
    const int32_t ChallengeModeIndex;
    const bool ManualEdit;
    const std::optional<std::string> GveType;
    const std::optional<std::string> EventTowerId;

private:
    int32_t ChallengeEventCode(::UserData& user) const;
    int32_t RankArenaCode(::UserData& user) const;
    int32_t AllianceWarCode(::UserData& user) const;
    int32_t ChallengeBattleCode(::UserData& user) const;
    int32_t GveCode(::UserData& user) const;
    int32_t ToLCode(::UserData& user) const;
    int32_t TournamentCode(::UserData& user) const;
    int32_t EventTowerCode(::UserData& user) const;
    bool AnyTeamHasItems() const;
    const TeamData* TeamUnder(std::string_view teamId) const;
};
