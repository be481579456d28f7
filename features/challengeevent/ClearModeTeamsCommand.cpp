/*
 * Empties every team of one special kind in the player's record and builds the request for it. The
 * kind's enum number, written as text, is the key for both the record lookup and the request, so
 * the two name the same teams. The result check asks whether a hero is left to clear; the update
 * does not repeat that check and skips whatever the record lacks.
 */
#include "features/challengeevent/ClearModeTeamsCommand.h"

#include <algorithm>
#include <string>

#include "player/UserData.h"

namespace {

std::string KindKey(GdsEnumSpecialTeamType kind) { return std::to_string(static_cast<int32_t>(kind)); }

}  // namespace

ClearSpecialTeamCommand::ClearSpecialTeamCommand(int64_t time, std::shared_ptr<::Data> data,
                                                 GdsEnumSpecialTeamType specialTeamType)
    : AbstractUserCommand(time, std::move(data)), SpecialTeamType(specialTeamType) {}

int32_t ClearSpecialTeamCommand::GetResultCode(const ::UserData& userData, GdsEnumSpecialTeamType specialTeamType) {
    if (!userData.SpecialTeams) return NoSuchTeams;
    const Dict<TeamData>* teams = userData.SpecialTeams->get(KindKey(specialTeamType));
    if (!teams) return NoSuchTeams;
    // One filled hero slot in one team is enough. Teams holding only troops or items give
    // NothingToClear, as does an empty set of teams.
    const bool anyHero = std::ranges::any_of(*teams, [](const auto& entry) {
        return std::ranges::any_of(entry.second.Heroes, [](const auto& slot) { return !slot.second.empty(); });
    });
    return anyHero ? 0 : NothingToClear;
}

nlohmann::ordered_json ClearSpecialTeamCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["team_type"] = KindKey(SpecialTeamType);
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t ClearSpecialTeamCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    return user ? GetResultCode(*user, SpecialTeamType) : NoSuchTeams;
}

void ClearSpecialTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->SpecialTeams) return;
    if (Dict<TeamData>* teams = user->SpecialTeams->get(KindKey(SpecialTeamType)))
        for (auto& [teamId, team] : *teams) team.ClearTeam();
    // Set even when the lookup above finds no teams of the kind; only a record without
    // SpecialTeams returns before this.
    if (SpecialTeamType == GdsEnumSpecialTeamType::ChallengeBattle && user->ChallengeBattle)
        user->ChallengeBattle->TeamCleared = true;
    if (SpecialTeamType == GdsEnumSpecialTeamType::ChallengeEvent && user->ChallengeEvents)
        for (auto& [eventId, event] : *user->ChallengeEvents) event.TeamCleared = true;
}
