/*
 * Applies timed and claimed alliance war changes to the local alliance mirror. Callers give each
 * command its time and mirror at construction, and ServerClientCommonUpdateData later edits that
 * shared mirror or the shared team in place. The map refresh, the settlement and the two claims
 * first clear the change information and do nothing without the object they edit. The team refresh
 * instead always hands back a list, which may be empty.
 */
#include "features/alliancewar/commands/AllianceWarAutoCommands.h"

#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "gamedata/store/GdsManager.h"

// The pointer is copied to the base, not moved, because the same argument list also reads
// UserDataId from it and argument evaluation order is unspecified. A null mirror gives an empty
// player id.
AllianceWarAutoCommand::AllianceWarAutoCommand(int64_t time, std::shared_ptr<::AllianceData> alliance)
    : AllianceMirrorCommand(time, alliance, alliance ? alliance->UserDataId : std::string()) {}

AllianceWarAutoRefreshCommand::AllianceWarAutoRefreshCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                             WarScheduleTime war, int32_t offset)
    : AllianceWarAutoCommand(time, std::move(alliance)), War(std::move(war)), Offset(offset) {}

void AllianceWarAutoRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (!Alliance) return;
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    const int64_t matchTime = s ? s->MatchTime : 0;
    const int64_t maxBattleTime = s ? s->MaxBattleTime : 0;
    // Takes the delay back off, so the exact comparisons below can match: with Offset 1 and a
    // boundary at 1000, only a command timed 1001 matches.
    const int64_t t = Time - Offset;
    if (t == War.ApplyStartTime || t == War.PrepareStartTime) {
        Alliance->AllianceWarSceneData.reset();
        return;
    }
    // These boundaries keep the map. The early return matters when one of them coincides with
    // ResultEndTime, as the map then stays. With no setting both durations are 0, and the sums
    // fall back to PrepareStartTime, already handled above, and FightEndTime.
    if (t == War.PrepareStartTime + matchTime || t == War.FightStartTime || t == War.FightEndTime ||
        t == War.FightEndTime + maxBattleTime)
        return;
    if (t == War.ResultEndTime) Alliance->AllianceWarSceneData.reset();
}

AllianceWarPlayerAutoRefreshCommand::AllianceWarPlayerAutoRefreshCommand(int64_t time,
                                                                         std::shared_ptr<::AllianceData> alliance,
                                                                         std::shared_ptr<GvgTeamData> team)
    : AllianceWarAutoCommand(time, std::move(alliance)), Team(std::move(team)) {}

void AllianceWarPlayerAutoRefreshCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    auto changes = std::make_shared<std::vector<TeamStatusChange>>();
    std::optional<TeamStatusEnum> transition;
    if (Team) {
        switch (Team->GvgTeamStatusEnum) {
            case GvgTeamStatusEnum::Reviving:
                // The limit is inclusive: a team due at 500 revives in a command timed 500, while
                // one timed 499 leaves it alone.
                if (Time >= Team->RevivingTime) {
                    Team->Revive();
                    transition = TeamStatusEnum::Reviving2NormalByTime;
                }
                break;
            case GvgTeamStatusEnum::Fighting:
            case GvgTeamStatusEnum::Targeted:
                if (Time >= Team->ActionTimeOut) {
                    // Chosen before ActionTimeOutRecover runs, since the choice depends on the
                    // status the team is leaving.
                    transition = Team->GvgTeamStatusEnum == GvgTeamStatusEnum::Fighting
                                     ? TeamStatusEnum::Fighting2Normal
                                     : TeamStatusEnum::Targeted2Normal;
                    Team->ActionTimeOutRecover();
                }
                break;
            case GvgTeamStatusEnum::Normal:
                break;
        }
    }
    // A transition is set only inside the team check, so Team is not null here.
    if (transition) {
        TeamStatusChange change;
        change.PlayerId = Team->PlayerId;
        change.TeamStatus = *transition;
        change.LastGvgTeamData = Team->GetLastGvgTeamData();
        changes->push_back(std::move(change));
    }
    changeInfo = CommandChangeInfo(std::move(changes));
}

AllianceWarSettlementUpdateAutoCommand::AllianceWarSettlementUpdateAutoCommand(int64_t time,
                                                                               std::shared_ptr<::AllianceData> alliance,
                                                                               int32_t treasureScore,
                                                                               int32_t treasureDegree)
    : AllianceWarAutoCommand(time, std::move(alliance)), TreasureScore(treasureScore), TreasureDegree(treasureDegree) {}

void AllianceWarSettlementUpdateAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (!Alliance || !Alliance->AllianceWarInfo) return;
    Alliance->AllianceWarInfo->TreasureScore = TreasureScore;
    Alliance->AllianceWarInfo->TreasureDegree = TreasureDegree;
    // A new settlement makes the chest unclaimed again, even if an earlier claim had set the flag.
    Alliance->AllianceWarInfo->TreasureIsClaim = false;
}

void ClaimAllianceWarRewardAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (Alliance && Alliance->AllianceWarInfo) Alliance->AllianceWarInfo->TreasureIsClaim = true;
}

void ClaimAllianceWarSuperTreasureRewardAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (!Alliance || !Alliance->AllianceWarInfo) return;
    ::AllianceWarInfo& war = *Alliance->AllianceWarInfo;
    // Pays for one chest at most and keeps the rest: with 100 points per chest, 250 becomes 150,
    // while 80 stays 80.
    if (war.SuperTreasureScore >= war.SpChestPoints)
        war.SuperTreasureScore = base::WrapSub(war.SuperTreasureScore, war.SpChestPoints);
    war.SuperTreasureCanClaim = false;
    war.SuperTreasureIsClaim = true;
}
