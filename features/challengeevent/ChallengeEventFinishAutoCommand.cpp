/*
 * Removes the listed challenge events from the player's own data, and does nothing when no player
 * or no event map is loaded.
 */
#include "features/challengeevent/ChallengeEventFinishAutoCommand.h"

#include "player/UserData.h"

ChallengeEventFinishAutoCommand::ChallengeEventFinishAutoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                 std::vector<std::string> ids)
    : AbstractUserCommand(time, std::move(data)), Ids(std::move(ids)) {}

void ChallengeEventFinishAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset before the early return, so changeInfo is cleared on both paths.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->ChallengeEvents) return;
    for (const std::string& id : Ids) user->ChallengeEvents->erase(id);
}
