/*
 * Runs a co-op fight in two requests. The begin command sends the stage and the active type, and
 * once the reply is in it spends the energy, marks the heroes and hands over the stage data. The
 * end command sends the log and turns its reply into rewards and a settlement. The outcome and the
 * settlement are static, so they outlive the command object, and building the next end command
 * replaces the one and drops the other.
 */
#include "battle/flow/GveFightCommands.h"

#include "base/Wrapping.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/StageModes.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "net/records/GveStageData.h"
#include "net/records/TeamData.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/UserData.h"

std::shared_ptr<GveFightSettlement> GveFightEndCommand::FightSettlement;
bool GveFightEndCommand::IsWin = false;

GveFightBeginCommand::GveFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId,
                                           std::string gveStageId)
    : FightBeginCommand(time, std::move(data), WireName), _gveId(std::move(gveId)), _gveStageId(std::move(gveStageId)) {
    // An empty active type still goes out in the request, but it matches neither kind in
    // ApplyReply, so no energy is spent then.
    if (const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, _gveId))
        _activeType = setting->ActiveType;
    else
        engine::Log::Error("The co-op \"" + _gveId + "\" has no settings record; the fight has no active type.");
}

void GveFightBeginCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const {
    parameters["stage_id"] = _gveStageId;
    parameters["active_type"] = _activeType;
}

std::shared_ptr<TeamData> GveFightBeginCommand::FightingTeam(const ::UserData& user) const {
    return TeamCopy(user.GveTeams(), _activeType);
}

int32_t GveFightBeginCommand::ApplyReply(::UserData& user, const nlohmann::ordered_json& reply,
                                         CommandChangeInfo& result) {
    auto response = std::make_shared<ResponseData>();
    // The seed and the stage are read first, so a reply that lacks one of them leaves energy and
    // heroes as they were.
    response->Seed = RequireMember<int32_t>(reply, "seed");
    response->StageData = std::make_shared<GveStageData>(RequireMember<GveStageData>(reply, "stage"));
    response->GveId = _gveId;

    // The player state keeps the energy at 0 or above.
    if (_activeType == GdsGveSetting::NormalType)
        user.SetGveFightTimes(_gveId, base::WrapSub(user.NormalGveEnergy, 1), 0);
    else if (_activeType == GdsGveSetting::ActivityType)
        user.SetGveFightTimes(_gveId, base::WrapSub(user.ActiveGveEnergy, 1), 0);
    // Uses the same key as FightingTeam, so the heroes marked are those of the stored team the
    // fight was begun with. An id without hero data is skipped.
    if (const TeamData* team = FindEntry(user.GveTeams(), _activeType))
        for (const auto& [slot, heroId] : team->Heroes)
            if (HeroData* hero = user.GetHeroDataByGuid(heroId)) hero->SetGveUsed(_activeType, true);
    // Set with the reply rather than at construction, so a begin that gets no answer leaves the
    // previous id in place.
    CommonData::GveStageId = _gveStageId;
    result.Set(response);
    return 0;
}

GveFightEndCommand::GveFightEndCommand(int64_t time, std::shared_ptr<::Data> data,
                                       std::shared_ptr<::BattleLog> battleLog)
    : FightEndCommand(time, std::move(data), WireName, std::move(battleLog)) {
    IsWin = Log()->IsWin;
    // Until the new reply is settled, no reader can mistake an earlier fight's settlement for this
    // one's.
    FightSettlement.reset();
}

void GveFightEndCommand::ResetStaticFields() {
    FightSettlement.reset();
    IsWin = false;
}

void GveFightEndCommand::AddRequestKeys(nlohmann::ordered_json& parameters) const { parameters["log"] = *Log(); }

void GveFightEndCommand::ClearSettlement() { FightSettlement.reset(); }

std::shared_ptr<::FightSettlement> GveFightEndCommand::Settle(::UserData& user, const nlohmann::ordered_json& reply) {
    // Rewards and the required members are read before anything is gained.
    const CommonRewardsGain rewards(reply);
    const auto activeType = RequireMember<std::string>(reply, "active_type");
    const auto score = ReadMember<int32_t>(reply, "score");
    const auto stage = RequireMember<GveStageData>(reply, "stage");

    rewards.GainRewards(user, ChannelType::Free);
    // Every value other than the normal type counts as activity, both for the co-op id here and
    // for the team id below.
    const bool normal = activeType == GdsGveSetting::NormalType;
    auto settlement = std::make_shared<GveFightSettlement>();
    settlement->GveId = normal ? user.NormalGveId : user.ActivityGveId;
    settlement->Score = score;
    settlement->GveStageId = stage.GveStageId;
    settlement->FightAward = rewards.YieldResult;
    settlement->IsWin = Log()->IsWin;
    FightSettlement = settlement;
    // The team entry itself stays; its heroes and troops go. If the teams or the id are missing,
    // the settlement is still returned.
    if (Dict<TeamData>* teams = user.SpecialTeamsOf(GdsEnumSpecialTeamType::Gve)) {
        if (TeamData* team = FindEntry(*teams, normal ? user.NormalGveTeamId : user.ActivityGveTeamId)) {
            team->Heroes.clear();
            team->Troops.clear();
        }
    }
    return settlement;
}
