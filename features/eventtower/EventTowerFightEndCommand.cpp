/*
 * Turns the server's answer to a finished tower fight into player changes and a settlement for
 * display. Construction clears the shared FightSettlement, and Settle fills it again once the
 * reply has been read and applied, so a null there means that no result is ready yet.
 */
#include "features/eventtower/EventTowerFightEndCommand.h"

#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "net/records/BattleLog.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"

// Static, so it belongs to no single command: building another fight end clears it for every
// reader.
std::shared_ptr<EventTowerFightSettlement> EventTowerFightEndCommand::FightSettlement;

EventTowerFightEndCommand::EventTowerFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                                     std::shared_ptr<::BattleLog> log)
    : FightEndCommand(time, std::move(data), WireName, std::move(log)) {
    ResetStaticFields();
}

void EventTowerFightEndCommand::ResetStaticFields() { FightSettlement.reset(); }

// Dereferences the log, so the command must hold one by the time its request is built.
void EventTowerFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const { parameters["log"] = *Log(); }

std::shared_ptr<::FightSettlement> EventTowerFightEndCommand::Settle(::UserData& user,
                                                                     const nlohmann::ordered_json& reply) {
    // Everything is read before anything changes.
    const CommonRewardsGain rewards(reply);
    const bool won = RequireMember<bool>(reply, "is_win");
    const EventTowerData tower = RequireMember<EventTowerData>(reply, "event_tower");
    const int32_t enemyScore = RequireMember<int32_t>(reply, "event_tower_es");
    const int32_t healthScore = RequireMember<int32_t>(reply, "event_tower_hs");
    const int32_t timeScore = RequireMember<int32_t>(reply, "event_tower_ts");
    const int32_t matchScore = RequireMember<int32_t>(reply, "event_tower_ms");

    rewards.GainRewards(user, ChannelType::Free);
    // The record in the reply replaces the player's, so the floor it stands on comes from the
    // server and is not counted up here.
    user.CreateEventTowerSuccess(tower);

    // The settlement tells of the floor fought, not the one reached: WinLevel 5 in the reply gives
    // StageIndex 4 after a win and 5 after a loss.
    auto settlement = std::make_shared<EventTowerFightSettlement>();
    settlement->EventTowerId = tower.Id;
    // The floor just fought: a win has already moved the record past it.
    settlement->StageIndex = won ? tower.WinLevel - 1 : tower.WinLevel;
    settlement->IsWin = won;
    settlement->EnemyScore = enemyScore;
    settlement->HealthScore = healthScore;
    settlement->TimeScore = timeScore;
    settlement->MatchScore = matchScore;
    // Scores of 100, 50, 30 and 20 add up in pairs to 150 and 50, then to 200. WrapAdd takes the
    // place of a plain +, whose signed overflow would be undefined.
    settlement->TotalScore =
        base::WrapAdd(base::WrapAdd(enemyScore, healthScore), base::WrapAdd(timeScore, matchScore));
    settlement->FightAward = rewards.YieldResult;
    // A kind of reward absent from the reply leaves the settlement's own list as constructed.
    if (rewards.Heroes) settlement->Heroes = *rewards.Heroes;
    if (rewards.Troops) settlement->Troops = *rewards.Troops;
    if (rewards.Equipments) settlement->Equipments = *rewards.Equipments;
    // Published only when complete; the caller receives the same object, not a copy.
    FightSettlement = settlement;
    return settlement;
}
