// The co-op rules of the alliance mirror: unlock, phase, the window commands of the tick, the default season,
// the province locks, and the scores.

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/Wrapping.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/alliance/GdsGveStage.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"

namespace {

using UnlockLists = std::vector<std::shared_ptr<UnlockStageId>>;

// The OR of AND-lists: the running flag starts true; a met stage sets it, an unmet one clears it and ends its
// list; a list after which the flag is true answers true. So an empty list is met only when it comes first.
template <class Met>
bool AnyListMet(const UnlockLists& lists, Met&& met) {
    if (lists.empty()) return true;
    bool flag = true;
    for (const auto& list : lists) {
        if (list) {
            for (const std::string& stageId : list->StageIds) {
                flag = met(stageId);
                if (!flag) break;
            }
        }
        if (flag) return true;
    }
    return flag;
}

}  // namespace

::GveData* AllianceData::FindGve(std::string_view gveId) { return GveData.get(gveId); }
const ::GveData* AllianceData::FindGve(std::string_view gveId) const { return GveData.get(gveId); }

bool AllianceData::CheckGveUnlock(std::string_view gveId) const {
    if (gveId.empty()) return false;
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    if (!setting) return false;
    return MaxTitanStar >= setting->AllianceTitanStar || HistoricMemberPower >= setting->AlliancePower;
}

GveDataStatus AllianceData::GetGveStatus(int64_t time, std::string_view gveId) const {
    if (!CheckGveUnlock(gveId)) return GveDataStatus::Lock;
    const ::GveData* map = FindGve(gveId);
    if (!map) return GveDataStatus::NotOpened;
    if (map->FightStartTime <= time && time < map->ViewEndTime)
        return time < map->FightEndTime ? GveDataStatus::Fighting : GveDataStatus::Settlement;
    return GveDataStatus::NotOpened;
}

void AllianceData::CheckGveEnd(int64_t time, const std::string& userDataId) {
    if (!GetData) return;
    // A command's reactions may change the maps; the walk goes over the ids as they were.
    std::vector<std::string> ids;
    ids.reserve(GveData.size());
    for (const auto& [id, map] : GveData) ids.push_back(id);
    // The commands hold the mirror: the holder's own pointer when this is the held mirror, else a view of it
    // that lives only while the commands run here.
    std::shared_ptr<AllianceData> self = UserDataUpdateManager::AllianceInstance;
    if (self.get() != this) self = std::shared_ptr<AllianceData>(std::shared_ptr<AllianceData>(), this);
    for (const std::string& id : ids) {
        const ::GveData* map = FindGve(id);
        if (!map) continue;
        std::optional<GveDataStatus> status;
        if (time == map->ViewEndTime)
            status = GveDataStatus::NotOpened;
        else if (time == map->ViewStartTime + 3)
            status = GveDataStatus::Preparing;
        else if (time <= map->ViewEndTime && time == map->FightStartTime)
            status = GveDataStatus::Fighting;
        else if (time <= map->ViewEndTime && time == map->FightEndTime)
            status = GveDataStatus::Settlement;
        if (status) std::make_shared<GveTimeAutoAllianceCommand>(time, self, userDataId, id, *status)->Execute();
    }
}

std::string AllianceData::GetDefaultSeasonId(std::string_view gveId) const {
    if (gveId.empty()) return {};
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
    if (!setting) return {};
    static const ::GveData none;
    const ::GveData* found = FindGve(gveId);
    const ::GveData& map = found ? *found : none;
    std::string last;
    for (auto chapter = setting->GdsGveChapter.rbegin(); chapter != setting->GdsGveChapter.rend(); ++chapter) {
        if (!*chapter) continue;
        const auto& seasons = (*chapter)->GveSeasonIds;
        for (auto season = seasons.rbegin(); season != seasons.rend(); ++season) {
            if (map.GetGveSeasonUnlock(*season)) return *season;
            last = *season;
        }
    }
    return last;
}

std::vector<std::shared_ptr<UnlockStageId>> AllianceData::GetProvinceUnlockStageIds(std::string_view provinceId) {
    const GdsGveProvince* province = OptionalRecord(GdsManager::IdGveProvinceDictionary, provinceId);
    return province ? province->UnlockStageIds : UnlockLists();
}

bool AllianceData::GetProvinceUnlockStatus(std::string_view gveId, std::string_view provinceId) const {
    const ::GveData* map = FindGve(gveId);
    return AnyListMet(GetProvinceUnlockStageIds(provinceId), [&](const std::string& stageId) {
        const GveStageData* stage = map ? map->FindStage(stageId) : nullptr;
        return stage && stage->GveStageStatus == GveStageStatus::Killed;
    });
}

bool AllianceData::GetProvinceLastMaskStatus(std::string_view gveId, std::string_view gveSeasonId,
                                             std::string_view provinceId) const {
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, gveSeasonId);
    return AnyListMet(GetProvinceUnlockStageIds(provinceId), [&](const std::string& stageId) {
        const std::optional<std::string> holder = season ? season->GetGveStageForProvince(stageId) : std::nullopt;
        return holder && GetProvinceUnlockStatus(gveId, *holder);
    });
}

int32_t AllianceData::GetGveTotalScore(std::string_view gveId) const {
    const ::GveData* map = FindGve(gveId);
    int32_t total = 0;
    if (map)
        for (const auto& [player, score] : map->MemberScore) total = base::WrapAdd(total, score);
    return total;
}

int32_t AllianceData::GetMemberScore(std::string_view gveId, std::string_view playerId) const {
    const ::GveData* map = FindGve(gveId);
    const int32_t* score = map ? map->MemberScore.get(playerId) : nullptr;
    return score ? *score : 0;
}

std::vector<std::string> AllianceData::GetGveRankList(std::string_view gveId) const {
    std::vector<std::string> ids;
    const ::GveData* map = FindGve(gveId);
    if (!map) return ids;
    for (const auto& [player, score] : map->MemberScore)
        if (AllianceMemberData.contains(player)) ids.push_back(player);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return GetMemberScore(gveId, a) > GetMemberScore(gveId, b);
    });
    return ids;
}

std::shared_ptr<MemberData> AllianceData::GetPlayerInfo(std::string_view gveId, std::string_view stageId) const {
    const ::GveData* map = FindGve(gveId);
    const GveStageData* stage = map ? map->FindStage(stageId) : nullptr;
    if (!stage) return nullptr;
    auto member = std::make_shared<MemberData>();
    member->PlayerId = stage->PlayerId;
    member->PlayerName = stage->PlayerName;
    member->PlayerAvatar = stage->PlayerAvatar;
    member->PlayerLevel = stage->PlayerLevel;
    return member;
}

const GdsMonster* AllianceData::GetStageBossInfo(std::string_view gveId, std::string_view stageId) const {
    const ::GveData* map = FindGve(gveId);
    const GveStageData* stage = map ? map->FindStage(stageId) : nullptr;
    return stage ? OptionalRecord(GdsManager::IdMonsterDictionary, stage->MonsterId) : nullptr;
}

const GdsBattleBuff* AllianceData::GetGdsStageSkill(std::string_view stageId) {
    const GdsGveStage* stage = OptionalRecord(GdsManager::IdGveStageDictionary, stageId);
    const GdsChallengeBattle* battle =
        stage ? OptionalRecord(GdsManager::IdChallengeBattleDictionary, stage->ChallengeBattleId) : nullptr;
    return battle ? battle->PremierBattleBuff() : nullptr;
}
