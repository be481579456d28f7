/*
 * Runs an alliance war fight from its begin request to its scored end. The begin command marks the
 * attack team, then takes the defenders' HP from the reply; the end command empties that team and
 * builds the settlement. The two objects never meet: the target id and the starting HP pass from
 * one to the other through the begin command's static fields, so a newer begin overwrites what a
 * pending end would read.
 */
#include "battle/flow/GvgFightCommands.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "net/CommonData.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "net/records/TeamData.h"
#include "player/UserData.h"

std::string GvgFightBeginCommand::TargetId;
std::optional<std::vector<std::vector<int32_t>>> GvgFightBeginCommand::OriginalHp;
std::shared_ptr<GvgFightSettlement> GvgFightEndCommand::GvgFightSettlement;

GvgFightBeginCommand::GvgFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                                           std::shared_ptr<::ArenaPlayerDetailInfo> defender)
    : FightBeginCommand(time, std::move(data), WireName), _defender(std::move(defender)) {
    // Checked before TargetId is assigned, so a refused begin keeps the previous target.
    // ApplyReply relies on this check when it writes to the defender.
    if (!_defender) throw ArgumentException("An alliance war fight needs the defender's record.", "defender");
    TargetId = std::move(targetId);
}

void GvgFightBeginCommand::ResetStaticFields() {
    TargetId.clear();
    OriginalHp.reset();
}

void GvgFightBeginCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["target_id"] = TargetId;
}

void GvgFightBeginCommand::BeginLocalChange(::UserData& user) {
    const TeamData* team = FindEntry(user.GvgTeams(), user.GvgAttackTeamId);
    // A copy, so the team in battle keeps its heroes when EndLocalChange clears the stored one.
    CommonData::InBattleTeam = team ? std::make_shared<TeamData>(*team) : nullptr;
    // The pointer is shared, not the contents copied: the left HP that ApplyReply writes later
    // shows here too.
    CommonData::TempChallengePlayerInfo = _defender;
    if (!team) return;
    // The attackers stay marked until the war's result ends.
    const std::shared_ptr<WarScheduleTime> war = GdsAllianceWarSetting::GetAllianceWarTime(Time);
    // Without a war schedule for this time, 0 is passed as the end.
    user.AllianceWarTeamActivity(war ? war->ResultEndTime : 0);
}

int32_t GvgFightBeginCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply,
                                         CommandChangeInfo& result) {
    // Both members are read before the player state changes.
    const auto seed = RequireMember<int32_t>(reply, "seed");
    auto targetHp = RequireMember<std::vector<std::vector<int32_t>>>(reply, "target_hp");

    user.AllianceWarTeamActivity(Time);
    user.SetGvgEnergy(Time, base::WrapSub(user.GvgEnergy, 1));
    if (!targetHp.empty()) {
        const std::vector<int32_t>& first = targetHp.front();
        const size_t count = std::min(first.size(), StageEnemyInfo::KeyList.size());
        // Pairs the first list with the position keys by index. With {900, 0, 350}, the first
        // three keys get 900, 0 and 350, and the other keys keep what LeftHp held. Numbers beyond
        // the last key are ignored.
        for (size_t i = 0; i < count; ++i)
            _defender->LeftHp.insert_or_assign(std::string(StageEnemyInfo::KeyList[i]), first[i]);
    }
    // All lists are kept for KillAnyOne at the fight's end. An empty one is kept as well and makes
    // that check false.
    OriginalHp = std::move(targetHp);
    auto response = std::make_shared<ResponseData>();
    response->Seed = seed;
    response->ArenaPlayerDetailInfo = _defender;
    result.Set(response);
    return 0;
}

GvgFightEndCommand::GvgFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                       std::shared_ptr<::BattleLog> battleLog, bool isEnd)
    : FightEndCommand(time, std::move(data), WireName, std::move(battleLog)), _isEnd(isEnd) {
    GvgFightSettlement.reset();
}

void GvgFightEndCommand::ResetStaticFields() { GvgFightSettlement.reset(); }

std::shared_ptr<AbstractCommand> GvgFightEndCommand::FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                                 const nlohmann::ordered_json& parameters) {
    if (!parameters.is_object()) return nullptr;
    auto isEnd = parameters.find("is_end");
    // The type is tested first because get<bool> throws on any other JSON type.
    if (isEnd == parameters.end() || !isEnd->is_boolean()) return nullptr;
    auto log = StashedLog(parameters, "log_part");
    if (!log) return nullptr;
    return std::make_shared<GvgFightEndCommand>(time, std::move(data), std::move(log), isEnd->get<bool>());
}

bool GvgFightEndCommand::KillAnyOne(const std::optional<std::vector<std::vector<int32_t>>>& originalHp,
                                    const std::vector<std::vector<int32_t>>& remainHp) {
    if (!originalHp || originalHp->empty() || remainHp.empty()) return false;
    const std::vector<int32_t>& start = originalHp->front();
    const std::vector<int32_t>& end = remainHp.front();
    // Example: from {500, 0, 300} to {200, 0, 0}, position 0 survives, position 1 was already at 0
    // and does not count, and position 2 fell from 300 to 0, so the result is true.
    for (size_t i = 0; i < start.size() && i < end.size(); ++i)
        if (start[i] != 0 && end[i] == 0) return true;
    return false;
}

void GvgFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["log_part"] = *Log();
    parameters["is_end"] = _isEnd;
}

void GvgFightEndCommand::ClearSettlement() { GvgFightSettlement.reset(); }

void GvgFightEndCommand::EndLocalChange(::UserData& user) {
    // The team is looked up by the attack team id held at this moment, not by one remembered from
    // the begin.
    if (Dict<TeamData>* teams = user.SpecialTeamsOf(GdsEnumSpecialTeamType::AllianceWar))
        if (TeamData* team = FindEntry(*teams, user.GvgAttackTeamId)) team->ClearTeam();
}

std::shared_ptr<FightSettlement> GvgFightEndCommand::Settle(::UserData&, const nlohmann::ordered_json& reply) {
    const auto hpScore = RequireMember<int32_t>(reply, "blood_score");
    const auto killScore = RequireMember<int32_t>(reply, "killed_score");
    // The leading :: is needed: inside this class the plain name means the static member, not the
    // settlement type.
    auto settlement = std::make_shared<::GvgFightSettlement>();
    settlement->HpScore = hpScore;
    settlement->KillScore = killScore;
    settlement->IsWin = Log()->IsWin;
    settlement->TargetId = GvgFightBeginCommand::TargetId;
    // The scores come from the reply, but the kill is worked out here from the begin's HP and the
    // log. With no starting HP kept, it is false whatever the log says.
    settlement->KillAnyOne = KillAnyOne(GvgFightBeginCommand::OriginalHp, Log()->RemainHp);
    GvgFightSettlement = settlement;
    return settlement;
}
