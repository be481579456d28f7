/*
 * Registers the co-op map, titan and world boss commands under their wire names, so that screens,
 * login, battle and push handling can create them without knowing their classes.
 * RegisterCoopCommands is the entry point and runs the other registration functions. Catalogue
 * rows carry flags and, where a command can be rebuilt from JSON, a builder; typed builders serve
 * callers that already hold the values. Where a stashed request has to supply a value, the
 * builders written here return null if it does not read. The same pass installs hooks through
 * which login, battle and the update manager reach these features.
 */
#include "features/coop/CoopCommands.h"

#include <optional>
#include <tuple>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightCommand.h"
#include "battle/presentation/BattleUiModelView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveUserCommands.h"
#include "features/coop/titan/TitanRegistration.h"
#include "features/coop/worldboss/WorldBossChallengeTimesResetCommand.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "features/coop/worldboss/WorldBossFightBeginCommand.h"
#include "features/coop/worldboss/WorldBossStateCheckCommand.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/StashRows.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "net/records/GveStageData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

using stash_rows::TimeOnlyRow;
using stash_rows::Value;

// The login's start: the standings are asked for once the boss is open and payable and none are held.
void WorldBossInit(UserData& user) {
    // Standings already held end the function here, so a repeated call does not ask for them
    // again.
    if (!user.WorldBossInfo || !user.WorldBossInfo->WorldBossUnlocked || user.WorldBossData) return;
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    if (!boss) {
        engine::Log::Warning("WorldBossInit: no world boss record; the standings are not asked for");
        return;
    }
    // A boss without a player cost counts as payable. With one, any result of Check other than 0
    // means the player cannot pay, and no request is made.
    if (boss->PlayerCost && boss->PlayerCost->Check(&user, nullptr) != 0) return;
    // The command shares ownership of the player, so the user passed in must already be owned by a
    // shared_ptr; shared_from_this would throw otherwise. The false says that this is not a
    // request for a new boss.
    std::make_shared<GetWorldBossInfoCommand>(user.UpdateTime, user.shared_from_this(), false)->Execute();
}

void RegisterWorldBossCommands() {
    // The standings, stashed and rebuilt from "request_new_boss"; the routing's new-boss request builds it by name.
    CommandCatalogue::Add(
        {std::string(GetWorldBossInfoCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const std::optional<bool> isNewBoss = Value<bool>(parameters, "request_new_boss");
             // Tests whether the value was read, not what it is: a stored false still rebuilds the
             // command, while a missing key gives none.
             if (!isNewBoss) return nullptr;
             return std::make_shared<GetWorldBossInfoCommand>(time, std::move(data), *isNewBoss);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, bool>(
        std::string(GetWorldBossInfoCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, bool isNewBoss) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<GetWorldBossInfoCommand>(time, std::move(data), isNewBoss);
        });
    // The unlock push, built by the player-command factory from the pushed object.
    CommandRow push;
    // The flags are set by name here, unlike the positional rows around it; those not mentioned
    // keep the defaults of CommandRow.
    push.Name = std::string(PushWorldBossUnlockCommand::WireName);
    push.Automatic = true;
    push.Pushable = true;
    push.Clock = true;
    push.Build = [](int64_t time, std::shared_ptr<Data> data,
                    const Json& parameters) -> std::shared_ptr<AbstractCommand> {
        return std::make_shared<PushWorldBossUnlockCommand>(time, std::move(data), parameters);
    };
    CommandCatalogue::Add(std::move(push));
    // The forced pop-up detection drops the world boss record by name.
    CommandCatalogue::AddIssued<RemoveWorldBossForcePopCommand, ForcePop>(RemoveWorldBossForcePopCommand::WireName,
                                                                          true);
    // The purchase: its request carries no count, so a rebuilt one pays the price of the purchases the player
    // state holds then (none without standings).
    CommandCatalogue::Add(
        {std::string(WorldBossBuyChallengeTimesCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json&) -> std::shared_ptr<AbstractCommand> {
             // The cast gives null when the data is not a player, and the count then falls back to
             // -1, as it does without standings. The raw pointer borrows from data, so the count
             // has to be read before data is moved into the command. With BuyTimes at 2, the
             // rebuilt purchase is made with 2.
             const auto* user = dynamic_cast<const UserData*>(data.get());
             const int32_t bought = user && user->WorldBossData ? user->WorldBossData->BuyTimes : -1;
             return std::make_shared<WorldBossBuyChallengeTimesCommand>(time, std::move(data), bought);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(WorldBossBuyChallengeTimesCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t curTimes) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<WorldBossBuyChallengeTimesCommand>(time, std::move(data), curTimes);
        });
    // The fight end, stashed and rebuilt from its "log"; the battle builds it by name at the fight's end.
    CommandCatalogue::Add(FightEndCommand::LogRow<WorldBossFightEndCommand>(WorldBossFightEndCommand::WireName));
    // The battle hands over a finished BattleLog object, so this builder takes it directly,
    // whereas the catalogue row above works from the request's JSON.
    BattleUiModelView::RegisterWorldBossFightEnd(
        [](int64_t time, std::shared_ptr<Data> data,
           std::shared_ptr<BattleLog> log) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<WorldBossFightEndCommand>(time, std::move(data), std::move(log));
        });
    StaticResetRegistry::Add("WorldBossFightEndCommand", &WorldBossFightEndCommand::ResetStaticFields);
    CommandCatalogue::Add(TimeOnlyRow<WorldBossRankListCommand>(WorldBossRankListCommand::WireName));
    CommandCatalogue::Add(TimeOnlyRow<WorldBossViewCloseCommand>(WorldBossViewCloseCommand::WireName));
    CommandCatalogue::Add(
        {std::string(WorldBossSelfDamageRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const auto ids = Value<std::vector<int32_t>>(parameters, "task_ids");
             // The request carries a list, but the command takes a single id. [7] rebuilds with 7;
             // an empty list or [7, 8] gives no command, and this check is also what makes front()
             // valid.
             if (!ids || ids->size() != 1) return nullptr;
             return std::make_shared<WorldBossSelfDamageRewardCommand>(time, std::move(data), ids->front());
         }});
    CommandCatalogue::Add(
        {std::string(WorldBossTaskRewardCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const auto index = Value<int32_t>(parameters, "task_index");
             const auto count = Value<int32_t>(parameters, "num");
             // Both values must be present. An index or count of 0 passes, because the test is on
             // the optionals and not on the numbers.
             if (!index || !count) return nullptr;
             return std::make_shared<WorldBossTaskRewardCommand>(time, std::move(data), *index, *count);
         }});
    // Login reaches the world boss through this hook, so the standings are asked for at login only
    // once it has been set.
    LoginManager::Hooks::WorldBossInit = &WorldBossInit;
}

using Alliance = std::shared_ptr<AllianceData>;

// The co-op map's alliance commands, the typed builders the screens and the routing call, the stage push and
// the window check of the tick.
void RegisterCoopMapCommands() {
    // These rows have no JSON builder, so they cannot be rebuilt from stored parameters; instances
    // come from the typed builders further down.
    for (std::string_view name : {GetGveStagesCommand::WireName, GveStageLockCommand::WireName,
                                  GveStageUnlockCommand::WireName, SetGveMapCommand::WireName})
        CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, false, false, nullptr});
    // Kept apart from the loop above because the second flag is set for these three commands.
    for (std::string_view name :
         {GveSetMapAutoCommand::WireName, GveStageReviveAutoCommand::WireName, GveTimeAutoAllianceCommand::WireName})
        CommandCatalogue::Add({std::string(name), CommandFamily::Alliance, false, true, false, nullptr});
    CommandCatalogue::Add({std::string(PushGveCommand::WireName), CommandFamily::Alliance, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) {
                               // The pushed parameters are passed on whole and the player's id is
                               // added from the current user instance. Without one the id is an
                               // empty string, and the command is still built.
                               const auto user = UserDataUpdateManager::UserDataInstance;
                               return std::make_shared<PushGveCommand>(time, std::move(data),
                                                                       user ? user->Id : std::string(), parameters);
                           }});

    CommandCatalogue::AddTyped<int64_t, Alliance, std::string, std::string>(
        std::string(GetGveStagesCommand::WireName), [](int64_t time, Alliance a, std::string user, std::string map) {
            return std::make_shared<GetGveStagesCommand>(time, std::move(a), std::move(user), std::move(map));
        });
    // One registration for the commands that share the shape time, alliance, user, map and one
    // more string. The command type appears in no parameter and cannot be deduced, which is why
    // the calls below name it through operator().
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
    // Registered on its own because its last argument is a GveDataStatus and not a string, so it
    // does not fit withStage.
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

    // The update manager calls the check through this hook, which works on the caller's alliance
    // in place.
    UserDataUpdateManager::Hooks::CheckGveEnd = [](AllianceData& alliance, int64_t time, const std::string& playerId) {
        alliance.CheckGveEnd(time, playerId);
    };
}

// The player's map of a stashed request's "active_type": the normal map for "0", the activity map for "1".
std::optional<std::string> StashedGveId(const std::shared_ptr<Data>& data, const Json& parameters) {
    // Only the map's type is stored in the request. The id comes from the player as it is now, so
    // a command rebuilt after the player's map has changed is aimed at the current map. Data that
    // is not a player, a missing type or an unknown one such as "2" gives no id.
    const auto* user = dynamic_cast<const UserData*>(data.get());
    const std::optional<std::string> type = Value<std::string>(parameters, "active_type");
    if (!user || !type) return std::nullopt;
    if (*type == GdsGveSetting::NormalType) return user->NormalGveId;
    if (*type == GdsGveSetting::ActivityType) return user->ActivityGveId;
    return std::nullopt;
}

// A stashed row of a co-op player command, rebuilt from its map and what read(parameters) gives; none when
// either does not read.
template <class Command, class Read>
CommandRow GveUserRow(std::string_view name, Read read) {
    // Filled by position, so the order must match the fields of CommandRow. The first flag marks
    // the row as stashed.
    return {
        std::string(name),
        CommandFamily::Player,
        true,
        false,
        false,
        [read](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
            // The map id has to be found before data is moved into the command at the end.
            const std::optional<std::string> gveId = StashedGveId(data, parameters);
            if (!gveId) return nullptr;
            // An empty optional means that the request did not read; an optional holding an empty
            // tuple means that nothing more was needed.
            auto own = read(parameters);
            if (!own) return nullptr;
            // Spreads the tuple over the constructor after time, data and map id. A tuple holding
            // "pr1" gives Command(time, data, gveId, "pr1"), an empty one gives Command(time,
            // data, gveId).
            return std::apply(
                [&](auto&&... values) {
                    return std::make_shared<Command>(time, std::move(data), *gveId, std::move(values)...);
                },
                std::move(*own));
        }};
}

// For commands that need nothing beyond the map. The reader returns a filled optional around an
// empty tuple, since an empty optional would be taken for a failed read and no command would be
// built.
template <class Command>
CommandRow GveUserRow(std::string_view name) {
    return GveUserRow<Command>(name, [](const Json&) { return std::optional<std::tuple<>>(std::tuple<>()); });
}

// Makes a reader for a single required parameter, wrapped in a one-element tuple to suit
// GveUserRow. The key is kept as a bare pointer inside the row, so it must outlive the catalogue
// entry; the callers here pass string literals.
template <class T>
auto OneValue(const char* key) {
    return [key](const Json& parameters) -> std::optional<std::tuple<T>> {
        std::optional<T> value = Value<T>(parameters, key);
        if (!value) return std::nullopt;
        return std::tuple<T>(std::move(*value));
    };
}

// The player's co-op commands: the sent ones stashed and rebuilt from their requests, the local ones under the
// typed builders the routing and the forced pop-up detection call.
void RegisterGveUserCommands() {
    CommandCatalogue::Add(GveUserRow<BuyGveFightTimesCommand>(BuyGveFightTimesCommand::WireName));
    // The element type given to OneValue must match the constructor's last parameter as well as
    // the JSON: here a list of hero ids, further down a number, a string or a bool.
    CommandCatalogue::Add(GveUserRow<ResurrectionGveHeroCommand>(ResurrectionGveHeroCommand::WireName,
                                                                 OneValue<std::vector<std::string>>("hero_ids")));
    CommandCatalogue::Add(GveUserRow<GetGveVictoryRewardCommand>(GetGveVictoryRewardCommand::WireName));
    CommandCatalogue::Add(
        GveUserRow<GetIntegralRewardCommand>(GetIntegralRewardCommand::WireName, OneValue<int32_t>("reward_index")));
    CommandCatalogue::Add(
        GveUserRow<GetProvinceRewardCommand>(GetProvinceRewardCommand::WireName, OneValue<std::string>("province_id")));
    CommandCatalogue::Add(
        GveUserRow<GetGveStageRecordCommand>(GetGveStageRecordCommand::WireName, OneValue<std::string>("stage_id")));
    // A stored false for "is_start" still rebuilds the command, because only a failed read stops
    // it.
    CommandCatalogue::Add(GveUserRow<GveCutSceneCommand>(GveCutSceneCommand::WireName, OneValue<bool>("is_start")));
    CommandCatalogue::Add(GveUserRow<GveMarkPopupCommand>(GveMarkPopupCommand::WireName));
    // Not tied to a map, so its row needs no "active_type". It has a typed builder as well, for
    // callers that create it directly.
    CommandCatalogue::Add(TimeOnlyRow<GveEndRefreshCommand>(GveEndRefreshCommand::WireName));
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(GveEndRefreshCommand::WireName), [](int64_t time, std::shared_ptr<Data> data) {
            return std::make_shared<GveEndRefreshCommand>(time, std::move(data));
        });
    // The types listed after the command are the extra arguments a caller has to pass when
    // building it by name.
    CommandCatalogue::AddIssued<GveMarkPopupAutoCommand, std::string>(GveMarkPopupAutoCommand::WireName, true);
    CommandCatalogue::AddIssued<GveTimeAutoUserCommand, std::string, GveDataStatus>(GveTimeAutoUserCommand::WireName,
                                                                                    true);
    CommandCatalogue::AddIssued<PushGveAutoCommand, std::shared_ptr<PushGveData>>(PushGveAutoCommand::WireName, true);
}

}  // namespace

// The function to call to make all of these commands available. The world boss is split: its
// automatic commands and fight begin are registered here, the rest by the last call.
void RegisterCoopCommands() {
    RegisterCoopMapCommands();
    RegisterGveUserCommands();
    RegisterTitanCommands();
    // Both are built by the player state's automatic-command producer; never sent, stashed or pushed.
    CommandCatalogue::AddIssued<WorldBossChallengeTimesResetCommand, int32_t>(
        WorldBossChallengeTimesResetCommand::WireName, true);
    CommandCatalogue::AddIssued<WorldBossStateCheckCommand>(WorldBossStateCheckCommand::WireName, true);
    // The two automatic commands keep static state, so each hands its reset function to the
    // registry under its own name.
    StaticResetRegistry::Add("WorldBossChallengeTimesResetCommand",
                             &WorldBossChallengeTimesResetCommand::ResetStaticFields);
    StaticResetRegistry::Add("WorldBossStateCheckCommand", &WorldBossStateCheckCommand::ResetStaticFields);
    // The world boss's fight begin, sent by the team editor and not stashed (a begin replayed after a restart
    // would spend a challenge on a battle nobody fights); the battle reads its seed and enemy.
    CommandCatalogue::Add(
        {std::string(WorldBossFightBeginCommand::WireName), CommandFamily::Player, false, false, false, nullptr});
    StaticResetRegistry::Add("WorldBossFightBeginCommand", &WorldBossFightBeginCommand::ResetStaticFields);
    // Reads the static response when the battle asks, not at registration. Without a response the
    // result is an empty optional, which the battle can tell apart from a real seed of 0.
    BattleFeatureHooks::WorldBossBeginSeed = []() -> std::optional<int32_t> {
        const auto& data = WorldBossFightBeginCommand::ResponseData;
        return data ? std::optional<int32_t>(data->Seed) : std::nullopt;
    };
    // Returns a copy of the value held at the time of the call, since the lambda's return type is
    // not a reference.
    BattleFeatureHooks::WorldBossEnemyInfo = [] { return WorldBossFightBeginCommand::EnemyInfo; };
    // Passes the address and not the current value, so that the catalogue sees later changes to
    // the flag.
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossChallengeTimesResetCommand::WireName),
                                        &WorldBossChallengeTimesResetCommand::IsProcessing);
    CommandCatalogue::AddProcessingFlag(std::string(WorldBossStateCheckCommand::WireName),
                                        &WorldBossStateCheckCommand::IsProcessing);
    RegisterWorldBossCommands();
}
