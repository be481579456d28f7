#include "features/coop/CoopCommands.h"

#include "features/coop/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/WorldBossStateCheckCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"

void RegisterCoopCommands() {
    // Both are built by the player state's automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::Add({std::string(WorldBossChallengeTimesResetCommand::WireName), CommandFamily::Player, false,
                           true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(WorldBossChallengeTimesResetCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t value) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<WorldBossChallengeTimesResetCommand>(time, std::move(data), value);
        });
    CommandCatalogue::Add(
        {std::string(WorldBossStateCheckCommand::WireName), CommandFamily::Player, false, true, false, nullptr});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(WorldBossStateCheckCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<WorldBossStateCheckCommand>(time, std::move(data));
        });
    StaticResetRegistry::Add("WorldBossChallengeTimesResetCommand",
                             &WorldBossChallengeTimesResetCommand::ResetStaticFields);
    StaticResetRegistry::Add("WorldBossStateCheckCommand", &WorldBossStateCheckCommand::ResetStaticFields);
}
