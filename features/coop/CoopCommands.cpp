#include "features/coop/CoopCommands.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/WorldBossFightBeginCommand.h"
#include "features/coop/WorldBossStateCheckCommand.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;
using Alliance = std::shared_ptr<AllianceData>;

// The co-op map's alliance commands, the typed builders the screens and the routing call, the stage push and
// the window check of the tick.
void RegisterCoopMapCommands() {
    for (std::string_view name : {GetGveStagesCommand::WireName, GveStageLockCommand::WireName,
                                  GveStageUnlockCommand::WireName, SetGveMapCommand::WireName})
        CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, false, false, nullptr});
    for (std::string_view name :
         {GveSetMapAutoCommand::WireName, GveStageReviveAutoCommand::WireName, GveTimeAutoAllianceCommand::WireName})
        CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, true, false, nullptr});
    CommandCatalogue::Add({std::string(PushGveCommand::WireName), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               const auto user = UserDataUpdateManager::UserDataInstance;
                               return std::make_shared<PushGveCommand>(time, std::move(data),
                                                                       user ? user->Id : std::string(), parameters);
                           }});

    CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string>(
        std::string(GetGveStagesCommand::WireName), [](int64_t time, Alliance a, std::string user, std::string map) {
            return std::make_shared<GetGveStagesCommand>(time, std::move(a), std::move(user), std::move(map));
        });
    const auto withStage = []<class Command>(std::string_view name) {
        CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string, std::string>(
            std::string(name),
            [](int64_t time, Alliance a, std::string user, std::string map,
               std::string value) -> std::shared_ptr<AbstractCommand> {
                return std::make_shared<Command>(time, std::move(a), std::move(user), std::move(map), std::move(value));
            });
    };
    withStage.operator()<GveStageLockCommand>(GveStageLockCommand::WireName);
    withStage.operator()<GveStageUnlockCommand>(GveStageUnlockCommand::WireName);
    withStage.operator()<SetGveMapCommand>(SetGveMapCommand::WireName);
    withStage.operator()<GveSetMapAutoCommand>(GveSetMapAutoCommand::WireName);
    withStage.operator()<GveStageReviveAutoCommand>(GveStageReviveAutoCommand::WireName);
    CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string, GveDataStatus>(
        std::string(GveTimeAutoAllianceCommand::WireName),
        [](int64_t time, Alliance a, std::string user, std::string map, GveDataStatus status) {
            return std::make_shared<GveTimeAutoAllianceCommand>(time, std::move(a), std::move(user), std::move(map),
                                                                status);
        });
    // The alliance push factory builds the push by name at the mirror's update time with the player's id.
    CommandCatalogue::AddTyped<int64_t, Alliance, std::string, Json>(
        std::string(PushGveCommand::WireName), [](int64_t time, Alliance a, std::string user, Json push) {
            return std::make_shared<PushGveCommand>(time, std::move(a), std::move(user), std::move(push));
        });

    UserDataUpdateManager::Hooks::CheckGveEnd = [](AllianceData& alliance, int64_t time, const std::string& playerId) {
        alliance.CheckGveEnd(time, playerId);
    };
}

}  // namespace

void RegisterCoopCommands() {
    RegisterCoopMapCommands();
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
