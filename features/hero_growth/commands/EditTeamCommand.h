#pragma once
// "set_team": stores normal teams (added or replaced by id; teams the map leaves out stay). Its static check
// is the shared team check that every command saving a battle team runs.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "net/records/TeamData.h"
#include "player/records/RecordMaps.h"

class EditTeamCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "set_team";
    // Result codes of the team rules.
    static constexpr int32_t HeroNotAvailable = 200;
    static constexpr int32_t TooManyTeams = 206;
    static constexpr int32_t TroopNotAvailable = 208;
    static constexpr int32_t TroopElementMismatch = 209;
    static constexpr int32_t TroopTwiceInTeam = 210;
    static constexpr int32_t TeamCostOverLimit = 212;
    static constexpr int32_t ItemNotHeld = 500;
    static constexpr size_t MaxNormalTeams = 5;

    // Keeps a deep copy of the teams.
    EditTeamCommand(int64_t time, std::shared_ptr<::Data> data, const Dict<TeamData>& teams);

    // The shared team check, team by team in map order and hero by hero in slot order; the first failure
    // answers: a hero not available, the team cost above the player's limit, a troop not available, a bag
    // troop of another element than its hero's or twice in one team, then an item the player does not hold.
    static int32_t GetResultCode(::UserData& userData, const Dict<TeamData>& teams);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const Dict<TeamData> Teams;
};
