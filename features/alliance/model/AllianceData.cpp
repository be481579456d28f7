#include "features/alliance/model/AllianceData.h"

#include <algorithm>
#include <utility>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"

AllianceData::AllianceData(std::string allianceId, int64_t updateTime, std::string playerId)
    : PlayerId(std::move(playerId)) {
    Id = std::move(allianceId);
    UpdateTime = updateTime;
}

void AllianceData::LeaveAlliance() {
    Id.clear();
    ChangeStatement = false;
    GetData = false;
}

bool AllianceData::CheckTitanAvailable() const {
    return Titan && Titan->Hp >= 0 && Titan->State == TitanState::Available;
}

const GdsMonster* AllianceData::GetTitanMonster() const {
    if (!Titan) return nullptr;
    const std::string& stageId = NeedUseOldTitanData() ? Titan->OldStageId : Titan->StageId;
    const GdsStage* stage = OptionalRecord(GdsManager::IdStageDictionary, stageId);
    if (!stage) return nullptr;
    const GdsBattleView* view = OptionalRecord(GdsManager::IdBattleViewDictionary, stage->BattleView);
    if (!view || view->BossId.empty()) return nullptr;
    return OptionalRecord(GdsManager::IdMonsterDictionary, view->BossId.front());
}

bool AllianceData::NeedUseOldTitanData() const { return Titan && Titan->State == TitanState::WaitingNext; }

std::string AllianceData::GetMemberPos(std::string_view playerId) const {
    auto it = AllianceMemberPos.find(playerId);
    return it == AllianceMemberPos.end() ? std::string() : it->second;
}

int32_t AllianceData::GetAllianceMissionActivityNum(int64_t, bool, std::string_view allianceNew,
                                                    std::string_view allianceId) const {
    return !AllianceMissionData && allianceNew.empty() && !allianceId.empty() ? 1 : 0;
}

std::pair<AllianceWarStatus, int32_t> AllianceData::GetAllianceWarStatus(int64_t time) const {
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    const int64_t matchTime = s ? s->MatchTime : 0;
    const int64_t maxBattleTime = s ? s->MaxBattleTime : 0;
    AllianceWarStatus status;
    int64_t seconds;
    if (time < r->ApplyStartTime || time >= r->ResultEndTime) {
        status = AllianceWarStatus::GapPeriod;
        seconds = r->GvgNextTime - time;
    } else if (time < r->PrepareStartTime) {
        status = AllianceWarStatus::SignUp;
        seconds = r->PrepareStartTime - time;
    } else if (time < r->FightStartTime) {
        const bool matched =
            AllianceWarInfo && (r->PrepareStartTime + matchTime < time ||
                                AllianceWarInfo->AllianceWarMatchState == AllianceWarMatchState::Target);
        status = matched ? AllianceWarStatus::PreparationBeforeWar : AllianceWarStatus::Matching;
        seconds = matched ? r->FightStartTime - time : r->PrepareStartTime + matchTime - time;
    } else if (time < r->FightEndTime) {
        status = AllianceWarStatus::Fighting;
        seconds = r->FightEndTime - time;
    } else if (time < r->FightEndTime + maxBattleTime) {
        status = AllianceWarStatus::Settlement;
        seconds = r->FightEndTime + maxBattleTime - time;
    } else {
        status = AllianceWarStatus::End;
        seconds = r->ResultEndTime - time;
    }
    return {status, static_cast<int32_t>(std::max<int64_t>(0, seconds))};
}

bool AllianceData::CheckGvgUnlock() const {
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    if (!s) return false;
    if (MaxTitanStar >= s->AllianceTitanStar) return true;
    return s->AlliancePower != 0 && HistoricMemberPower >= s->AlliancePower;
}

bool AllianceData::GetAllianceWarSignUp() const {
    return AllianceWarInfo && AllianceWarSignUp && AllianceWarInfo->SignUpPlayerIds &&
           !AllianceWarInfo->SignUpPlayerIds->empty();
}

bool AllianceData::IsBye(int64_t time) const {
    if (!AllianceWarInfo) return false;
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(time);
    return r->PrepareStartTime <= time && time < r->ResultEndTime &&
           AllianceWarInfo->AllianceWarMatchState == AllianceWarMatchState::NoTarget;
}

bool AllianceData::GetGvgNormalRed(int64_t currentTime, int32_t currentGvgEnergy, std::string_view playerId) const {
    const AllianceWarStatus status = GetAllianceWarStatus(currentTime).first;
    if (!CheckGvgUnlock() || !AllianceWarInfo) return false;
    if (status == AllianceWarStatus::SignUp) return !AllianceWarInfo->IsSignUpGvg(playerId);
    if (status != AllianceWarStatus::Fighting || IsBye(currentTime)) return false;
    return GetAllianceWarSignUp() && currentGvgEnergy > 0 && AllianceWarInfo->IsSignUpGvg(playerId);
}

bool AllianceData::CanCollectGvgTreasureChest() const {
    const GdsAllianceWarSetting* s = GdsManager::GdsAllianceWarSetting;
    // Without a war setting in force no chest score is known: nothing to collect.
    return AllianceWarInfo && s && !AllianceWarInfo->TreasureIsClaim &&
           AllianceWarInfo->TreasureScore >= s->ChestMaxScore && AllianceWarInfo->TreasureDegree != 0;
}

bool AllianceData::HaveNotIntoGvgBattleField(int64_t lastJoinTime, int64_t currentTime,
                                             std::string_view playerId) const {
    const std::shared_ptr<WarScheduleTime> r = GdsAllianceWarSetting::GetAllianceWarTime(currentTime);
    if (lastJoinTime >= r->PrepareStartTime && lastJoinTime < r->ResultEndTime) return false;
    return AllianceWarInfo && AllianceWarInfo->IsSignUpGvg(playerId);
}

bool AllianceData::CheckGveUnlock(std::string_view gveId) const {
    if (gveId.empty()) return false;
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    if (!setting) return false;
    return MaxTitanStar >= setting->AllianceTitanStar || HistoricMemberPower >= setting->AlliancePower;
}

GveDataStatus AllianceData::GetGveStatus(int64_t time, std::string_view gveId) const {
    if (!CheckGveUnlock(gveId)) return GveDataStatus::Lock;
    auto it = GveData.find(gveId);
    if (it == GveData.end()) return GveDataStatus::NotOpened;
    const ::GveData& map = it->second;
    if (map.FightStartTime <= time && time < map.ViewEndTime)
        return time < map.FightEndTime ? GveDataStatus::Fighting : GveDataStatus::Settlement;
    return GveDataStatus::NotOpened;
}
