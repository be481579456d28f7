/*
 * Moves one of three refresh times in the player's mission record on by its fixed step, chosen by
 * the change type given at construction. Without a user or a mission record, or with another type,
 * it changes nothing.
 */
#include "features/alliance/missions/AutoRefreshAllianceMissionTaskCommand.h"

#include "base/Wrapping.h"
#include "player/UserData.h"

AutoRefreshAllianceMissionTaskCommand::AutoRefreshAllianceMissionTaskCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                             int32_t changeType)
    : AbstractUserCommand(time, std::move(data)), ChangeType(changeType) {}

void AutoRefreshAllianceMissionTaskCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->AllianceMissionData) return;
    UserAllianceMissionData& mission = *user->AllianceMissionData;
    switch (ChangeType) {
        case 0:
            // The step is added to the stored time, not the command's own, so the schedule keeps
            // its phase: 1100 becomes 605900.
            mission.NextStartTime = base::WrapAdd(mission.NextStartTime, NextStartStep);
            break;
        case 1:
            mission.SuperNextRefreshTime = base::WrapAdd(mission.SuperNextRefreshTime, SuperTaskStep);
            break;
        case 2:
            mission.DailyNextRefreshTime = base::WrapAdd(mission.DailyNextRefreshTime, DailyTaskStep);
            break;
        default:
            break;
    }
}
