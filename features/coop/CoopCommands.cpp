#include "features/coop/CoopCommands.h"

#include "features/coop/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/WorldBossStateCheckCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterCoopCommands() {
    // Both are built by the player state's automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<WorldBossChallengeTimesResetCommand, int32_t>(
        WorldBossChallengeTimesResetCommand::WireName, true);
    CommandCatalogue::AddIssued<WorldBossStateCheckCommand>(WorldBossStateCheckCommand::WireName, true);
    StaticResetRegistry::Add("WorldBossChallengeTimesResetCommand",
                             &WorldBossChallengeTimesResetCommand::ResetStaticFields);
    StaticResetRegistry::Add("WorldBossStateCheckCommand", &WorldBossStateCheckCommand::ResetStaticFields);
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossChallengeTimesResetCommand::WireName),
                                        &WorldBossChallengeTimesResetCommand::IsProcessing);
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossStateCheckCommand::WireName),
                                        &WorldBossStateCheckCommand::IsProcessing);
}
