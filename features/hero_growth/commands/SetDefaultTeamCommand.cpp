/*
 * Looks the team up in the player's Teams and, in the local change, records its id as the default.
 * The request adds just the id to the common parameters, and the team itself stays untouched.
 */
#include "features/hero_growth/commands/SetDefaultTeamCommand.h"

#include <utility>

#include "player/UserData.h"

SetDefaultTeamCommand::SetDefaultTeamCommand(int64_t time, std::shared_ptr<::Data> data, std::string teamId)
    : AbstractUserCommand(time, std::move(data)), TeamId(std::move(teamId)) {}

nlohmann::ordered_json SetDefaultTeamCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["team_id"] = TeamId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t SetDefaultTeamCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // A missing player, or one without a Teams map, gives the same 211 as an unknown id.
    return user && user->Teams && user->Teams->contains(TeamId) ? 0 : NoSuchTeam;
}

void SetDefaultTeamCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    if (std::shared_ptr<::UserData> user = UserData()) user->DefaultShowTeamId = TeamId;
}
