/*
 * Clears ended event towers, and the player data that goes with them, from the local state.
 */
#include "features/eventtower/EventTowerFinishCommand.h"

#include "player/UserData.h"

EventTowerFinishCommand::EventTowerFinishCommand(int64_t time, std::shared_ptr<::Data> data,
                                                 std::vector<std::string> ids)
    : AbstractUserCommand(time, std::move(data)), Ids(std::move(ids)) {}

void EventTowerFinishCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Done before the player check, so the change information is empty even when there is no
    // player.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // A pending creation is dropped only if its tower was really held; an unknown id changes
    // nothing.
    if (user->EventTowerDataDict)
        for (const std::string& id : Ids)
            if (user->EventTowerDataDict->erase(id)) user->EventTowerCreateIds.erase(id);
    // Packages and teams are cleared whatever Ids holds, even if no listed tower was found.
    if (user->AchievementPackages) user->AchievementPackages->clear();
    if (Dict<TeamData>* teams = user->SpecialTeamsOf(GdsEnumSpecialTeamType::EventTower))
        for (auto& [teamId, team] : *teams) team.ClearTeam();
}
