/*
 * Sends the battle log and turns the reply into two results: statics that outlive the command, and
 * a settlement returned to the caller. GetResponse drops when the settlement is cleared and rises
 * in Settle, while the damage and ranks keep their last values until the next reply or a reset.
 */
#include "battle/flow/TitanFightEndCommand.h"

#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "net/records/BattleLog.h"
#include "player/UserData.h"

bool TitanFightEndCommand::GetResponse = false;
int32_t TitanFightEndCommand::Damage = 0;
int32_t TitanFightEndCommand::OldRank = -1;
int32_t TitanFightEndCommand::NewRank = 0;

TitanFightEndCommand::TitanFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                           std::shared_ptr<::BattleLog> battleLog)
    : FightEndCommand(time, std::move(data), WireName, std::move(battleLog)) {}

void TitanFightEndCommand::ResetStaticFields() {
    GetResponse = false;
    Damage = 0;
    OldRank = -1;
    NewRank = 0;
}

void TitanFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const { parameters["log"] = *Log(); }

std::shared_ptr<FightSettlement> TitanFightEndCommand::Settle(::UserData& user, const nlohmann::ordered_json& reply) {
    // All three members are read before anything changes, so a read that throws leaves the fight
    // count and the statics as they were.
    const auto damage = RequireMember<int32_t>(reply, "damage");
    const auto oldRank = RequireMember<int32_t>(reply, "old_rank");
    const auto newRank = RequireMember<int32_t>(reply, "new_rank");
    user.TitanFightTimes = base::WrapAdd(user.TitanFightTimes, 1);
    GetResponse = true;
    Damage = damage;
    OldRank = oldRank;
    NewRank = newRank;
    auto settlement = std::make_shared<TitanFightSettlement>();
    // Fixed whatever the log says: a titan fight is measured by damage and rank.
    settlement->IsWin = false;
    settlement->IsFirst = false;
    settlement->OldLevel = user.Level;
    settlement->Damage = damage;
    settlement->OldRank = oldRank;
    settlement->NewRank = newRank;
    settlement->StageId = Log()->StageId;
    user.TaskProgressChange();
    return settlement;
}
