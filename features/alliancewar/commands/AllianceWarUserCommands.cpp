/*
 * Turns server replies and local marks into changes on the player state, and reports replies
 * through the shared success event. A request pairs the subclass's name with the common keys. The
 * reply methods accept a null reply and still raise the event, with no reward result or an empty
 * ranking. The marks and the war reset work in the common update step instead, and change nothing
 * while there is no player.
 */
#include "features/alliancewar/commands/AllianceWarUserCommands.h"

#include <utility>
#include <vector>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Yield.h"
#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

nlohmann::ordered_json AllianceWarUserCommand::RequestData() const {
    return nlohmann::ordered_json::array({Name().value_or(std::string()), GetCommonRequestParam()});
}

void AllianceWarClaimCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> result;
    if (reply) {
        // Read whole before granting: a reward that does not read, or that names an unknown design, grants
        // nothing.
        const CommonRewardsGain rewards(*reply);
        // Without a player nothing is granted, but the event below still carries the reward
        // result.
        if (const std::shared_ptr<::UserData> user = UserData()) rewards.GainRewards(*user, ChannelType::Free);
        result = rewards.YieldResult;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(result)));
}

void GetSuperAllianceInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Made before the reply is looked at, so subscribers get an empty list, not a null one, when
    // the key is missing or null.
    auto ranking = std::make_shared<std::vector<LeaderBoardAllianceBriefInfo>>();
    if (reply)
        if (auto it = reply->find("alliance_rank_list"); it != reply->end() && !it->is_null())
            record_json::AtPath("alliance_rank_list", [&] { record_json::ReadChecked(*it, *ranking); });
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::move(ranking)));
}

void SaveAllianceWarPopupCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData()) user->AllianceWarExposureTime = Time;
}

void SaveAllianceWarUnlockCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (const std::shared_ptr<::UserData> user = UserData()) user->AllianceWarUnlockPop = true;
}

AllianceWarUserDataAutoRefreshCommand::AllianceWarUserDataAutoRefreshCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                             std::shared_ptr<WarScheduleTime> war)
    : AbstractUserCommand(time, std::move(data)), War(std::move(war)) {}

void AllianceWarUserDataAutoRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // The end second itself counts: with a results end of 5000, 4999 does nothing and 5000 resets.
    if (!user || !War || Time < War->ResultEndTime) return;
    // Comes before the team lookup, so the energy is cleared even for a player without war teams.
    user->SetGvgEnergy(Time, 0);
    Dict<TeamData>* teams = user->SpecialTeamsOf(GdsEnumSpecialTeamType::AllianceWar);
    if (!teams) return;
    for (const std::string& id : {user->GvgDefenceTeamId, user->GvgAttackTeamId})
        if (TeamData* team = teams->get(id)) team->ClearTeam();
}
