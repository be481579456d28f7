#pragma once
// The war map's pushes from the alliance server, built by the alliance push factory at the mirror's update time
// and applied locally, never sent. The two team pushes hand the war-map screens the list of what happened to
// the teams; every key of a push is read before anything changes, so a push that does not read throws and
// leaves the map as it was. While no war map is loaded a push changes nothing and hands on an empty list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/alliancewar/commands/AllianceWarAutoCommands.h"

// "push_teams": a player's new war team. Its heroes, troops and slots are rebuilt from team "0", every hero at
// the full HP of "hero_hps"; status, timers and scores stay. One Targeted2Normal change with the snapshot
// before; none for a player without a team on the map or a push without team "0" (logged).
class PushAllianceWarTeamCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "push_teams";
    PushAllianceWarTeamCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, nlohmann::ordered_json push);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};

// "push_alliance_war_player": an attack on a team was resolved or changed its state. The defender's team moves
// to the reported state (or, when its whole side was wiped out, every team of that side revives), then the
// energies, scores and fight record of the push apply and both sides are recounted. A defender without a team
// on the map is skipped with a logged error; the rest of the push still applies. Absent maps and record read
// as empty.
class PushAllianceWarPlayerCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "push_alliance_war_player";
    PushAllianceWarPlayerCommand(int64_t time, std::shared_ptr<::AllianceData> alliance, nlohmann::ordered_json push);
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // Appends, in slot order 0 to 4, the team's heroes that were alive and are at 0 in the new HP list.
    static void CheckKillHeroIds(const GvgTeamData& team, const std::optional<std::vector<int32_t>>& hp,
                                 std::vector<std::string>& kills);

    const nlohmann::ordered_json PushObject;
};

// "push_alliance_war_match_result": matching has ended; the routing asks for the war info again.
class PushAllianceWarMatchResultCommand : public AllianceWarAutoCommand {
public:
    static constexpr std::string_view WireName = "push_alliance_war_match_result";
    using AllianceWarAutoCommand::AllianceWarAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
};
