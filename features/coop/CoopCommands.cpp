#include "features/coop/CoopCommands.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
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
    // The world boss's fight begin, sent by the team editor and not stashed; the battle reads its seed and enemy.
    CommandCatalogue::Add(
        {std::string(WorldBossFightBeginCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    StaticResetRegistry::Add("WorldBossFightBeginCommand", &WorldBossFightBeginCommand::ResetStaticFields);
    BattleFeatureHooks::WorldBossBeginSeed = []() -> std::optional<int32_t> {
        const auto& data = WorldBossFightBeginCommand::ResponseData;
        return data ? std::optional<int32_t>(data->Seed) : std::nullopt;
    };
    BattleFeatureHooks::WorldBossEnemyInfo = [] { return WorldBossFightBeginCommand::EnemyInfo; };
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossChallengeTimesResetCommand::WireName),
                                        &WorldBossChallengeTimesResetCommand::IsProcessing);
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossStateCheckCommand::WireName),
                                        &WorldBossStateCheckCommand::IsProcessing);
}
