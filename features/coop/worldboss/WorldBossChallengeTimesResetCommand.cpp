/*
 * Applies the automatic grant to the held player data: the count goes up through its setter and is
 * then read back, and without a player nothing changes and no change information is set.
 */
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"

#include "base/Wrapping.h"
#include "player/UserData.h"

bool WorldBossChallengeTimesResetCommand::IsProcessing = false;

WorldBossChallengeTimesResetCommand::WorldBossChallengeTimesResetCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                         int32_t value)
    : AbstractUserCommand(time, std::move(data)), Value(value) {}

void WorldBossChallengeTimesResetCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->SetWorldBossEnergy(base::WrapAdd(user->WorldBossEnergy, Value));
    // Read after the setter, so the count passed on is the stored one.
    changeInfo = std::make_shared<int32_t>(user->WorldBossEnergy);
}
