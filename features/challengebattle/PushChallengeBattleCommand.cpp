/*
 * Keeps the pushed JSON object from construction on and parses it only when the update runs,
 * through the reader shared with the refresh reply.
 */
#include "features/challengebattle/PushChallengeBattleCommand.h"

#include "features/challengebattle/ChallengeBattleUpdate.h"
#include "player/UserData.h"

PushChallengeBattleCommand::PushChallengeBattleCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       nlohmann::ordered_json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

void PushChallengeBattleCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset before the early return, so the caller's change information is cleared even without a
    // player.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (std::optional<ChallengeBattleUpdate> update = ChallengeBattleUpdate::Read(PushObject)) update->ApplyTo(*user);
}
