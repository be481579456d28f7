/*
 * Ties the commands of the alliance war, the co-op stages and the world boss to the operations
 * that run when they succeed. Small helpers place a reaction on the local check, on the reply or
 * on both, and RegisterWarCoopBossRoutes uses them to fill RespondRoutes. One row starts a further
 * command: world_boss_state_check leads to RequestNewWorldBossData, which looks at the player and
 * the boss record and then executes a command built by the catalogue. That builder has to be
 * registered by the time the reaction runs.
 */
#include "ui/respond/WarCoopBossRoutes.h"

#include <memory>
#include <string>

#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/EventRecords.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

using Listener = ModelViewRespondListener;
using Operation = void (*)(const std::any&);

// A posted reaction that hands the routed argument (the change information) to an operation.
RespondReaction Handing(Operation operation) { return RespondReaction(operation); }

// Rows that react only to the reply or only to the local check; withData: nothing without change information.
void OnReply(const char* name, Operation operation, bool withData = false) {
    // The second field of a row belongs to the local check and the third to the reply; empty
    // braces leave that side without a reaction.
    RespondRoutes::AddSuccess({name, {}, SuccessReaction::Post(Handing(operation), withData)});
}
void OnLocalCheck(const char* name, Operation operation, bool withData = false) {
    RespondRoutes::AddSuccess({name, SuccessReaction::Post(Handing(operation), withData), {}});
}
// Rows that react to a success of either kind.
void OnAnySuccess(const char* name, const RespondReaction& reaction, bool withData = false) {
    // The same reaction fills both fields, so the row does not depend on which kind of success the
    // command has.
    RespondRoutes::AddSuccess(
        {name, SuccessReaction::Post(reaction, withData), SuccessReaction::Post(reaction, withData)});
}

// Ignores its argument, so its rows need no change information. The work goes through a feature
// hook, passed along with its name.
void RefreshWorldBossRedPoint(const std::any&) {
    RespondFeatureHooks::Call(RespondFeatureHooks::UpdateWorldBossRedPointStatus, "UpdateWorldBossRedPointStatus");
}

// Only shows the yield; nothing is added to the player here. An argument without a Yield record
// shows no popup.
void ShowDamageReward(const std::any& argument) {
    if (std::shared_ptr<Yield> yield = RespondArgs::Record<Yield>(argument)) ViewHelper::ShowChargeYieldPopup(yield);
}

}  // namespace

// Passes a chain of gates before it asks the server. Ordinary states, such as no new period or a
// boss still locked, end it quietly; a missing record or builder is logged as an error.
void ViewRespondListener::RequestNewWorldBossData(const std::any& argument) {
    const std::shared_ptr<bool> newPeriod = RespondArgs::Record<bool>(argument);
    // A missing flag counts the same as false: no new period, no request.
    if (!newPeriod || !*newPeriod) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The order matters: each pointer is tested before the next condition reads through it.
    if (!user || !user->WorldBossInfo || !user->WorldBossInfo->WorldBossUnlocked) return;
    const GdsWorldBoss* boss = GdsManager::GdsWorldBoss();
    if (!boss) {
        engine::Log::Error("ViewRespondListener: no world boss record; the new world boss is not asked for");
        return;
    }
    // A boss without PlayerCost skips this gate. With one, any result of Check other than 0 drops
    // the request without a log line.
    if (boss->PlayerCost && boss->PlayerCost->Check(user.get(), nullptr) != 0) return;
    // The template arguments are spelled out to match the registered builder's signature, which is
    // why the player is converted to a pointer to Data. The final true marks the request as one
    // for a new boss.
    std::shared_ptr<AbstractCommand> command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, bool>(
        WarCoopBossRoutes::WorldBossInfoName, user->UpdateTime, std::shared_ptr<Data>(user), true);
    if (!command) {
        engine::Log::Error("ViewRespondListener: \"" + std::string(WarCoopBossRoutes::WorldBossInfoName) +
                           "\" has no command builder; the new world boss is not asked for");
        return;
    }
    command->Execute();
}

// Rows are keyed by wire name. The push and refresh commands hang on the local check, the requests
// for data and rewards mostly on the reply.
void RegisterWarCoopBossRoutes() {
    // Alliance war.
    OnReply("get_alliance_war_info", &Listener::GetGvgInfoEventSuccess);
    OnReply("get_alliance_war_battle_field", &Listener::GetGvgSceneDataSuccess);
    OnReply("alliance_war_leader_apply", &Listener::AllianceWarSettingChangeSuccess);
    OnReply("alliance_war_player_apply", &Listener::AllianceWarPlayerSignUpSuccess, true);
    OnReply("alliance_war_lock_player", &Listener::AllianceWarLockSuccess, true);
    OnLocalCheck("alliance_war_auto_refresh", &Listener::AllianceWarAutoRefreshSuccess);
    // Three commands share this operation, so a change to it affects this row and the next two.
    OnLocalCheck("alliance_war_player_auto_refresh", &Listener::PushAllianceWarPlayerSuccess);
    OnLocalCheck("push_teams", &Listener::PushAllianceWarPlayerSuccess);
    OnLocalCheck("push_alliance_war_player", &Listener::PushAllianceWarPlayerSuccess);
    OnLocalCheck("push_alliance_war_match_result", &Listener::PushAllianceWarMatchResultEvent);
    OnLocalCheck("push_force_pop", &Listener::PushForcePopSuccess, true);
    OnReply("claim_alliance_war_final_reward", &Listener::ClaimAllianceWarRewardSuccess, true);
    OnReply("claim_alliance_war_super_treasure_reward", &Listener::ClaimAllianceWarSuperRewardSuccess, true);
    OnReply("get_super_alliance_info", &Listener::GetSuperAllianceRankingSuccess, true);

    // Co-op stages.
    OnReply("get_gve_stages", &Listener::GetGveMapSuccess);
    OnReply("set_gve_map", &Listener::SetGveMapSuccess);
    OnReply("gve_stage_lock", &Listener::GveStageLockInfoBack);
    OnLocalCheck("push_gve_stage", &Listener::PushGveStageData);
    OnAnySuccess("gve_stage_revive_auto", Handing(&Listener::GveStageReviveSuccess), true);
    OnLocalCheck("gve_time_alliance_auto", &Listener::GveEndEventCommand, true);
    OnReply("buy_gve_fight_times", &Listener::BuyGveEnergySuccess);
    OnReply("resurrect_gve_hero", &Listener::ResurrectionGveHeroSuccess);
    OnReply("get_gve_stage_record", &Listener::GetGveRecordSuccess, true);
    OnReply("get_province_reward", &Listener::GetGveProvinceRewardSuccess, true);
    OnReply("get_integral_reward", &Listener::GetGveScoreRewardSuccess, true);
    OnReply("get_gve_victory_reward", &Listener::GetGveFinalRewardSuccess, true);

    // World boss.
    RespondRoutes::AddSuccess(
        {"world_boss_state_check", SuccessReaction::Post(&ViewRespondListener::RequestNewWorldBossData), {}});
    OnAnySuccess("world_boss_challenge_times_reset", &RefreshWorldBossRedPoint);
    OnAnySuccess("kingdom_boss_buy_challenge_times", &RefreshWorldBossRedPoint);
    OnAnySuccess("kingdom_boss_task_reward", &RefreshWorldBossRedPoint);
    // Posted even without change information; ShowDamageReward makes that check itself.
    RespondRoutes::AddSuccess({"kingdom_boss_total_damage_reward", {}, SuccessReaction::Post(&ShowDamageReward)});
}
