// The co-op stages and the alliance war in the player state.

#include <algorithm>
#include <optional>
#include <string>

#include "base/Wrapping.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

// The first co-op settings id, in table order, of the kind serving the area; empty when none does.
std::string GveIdServing(std::string_view activeType, std::string_view area) {
    const auto& table = GdsManager::IdGveSettingDictionary;
    if (!table) return {};
    for (const std::string& id : table->Keys()) {
        const GdsGveSetting* setting = OptionalRecord(table, id);
        if (setting && setting->ActiveType == activeType &&
            std::ranges::find(setting->OpArea, area) != setting->OpArea.end())
            return id;
    }
    return {};
}

}  // namespace

void UserData::InitGve() {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    NormalGveId = kingdom ? GveIdServing(GdsGveSetting::NormalType, kingdom->OpArea) : std::string();
    ActivityGveId = kingdom ? GveIdServing(GdsGveSetting::ActivityType, kingdom->OpArea) : std::string();
    NormalGveTeamId = "0";
    ActivityGveTeamId = "1";

    if (!SpecialTeams) return;
    for (const std::string* teamId : {&NormalGveTeamId, &ActivityGveTeamId}) {
        Dict<TeamData>* teams = SpecialTeams->get(std::to_string(static_cast<int32_t>(GdsEnumSpecialTeamType::Gve)));
        if (!teams) return;
        TeamData* team = teams->get(*teamId);
        if (!team || team->Heroes.empty()) continue;
        const bool holdsUsedHero = std::ranges::any_of(team->Heroes, [&](const auto& slot) {
            const std::shared_ptr<HeroData>* hero = HeroDictionary ? HeroDictionary->get(slot.second) : nullptr;
            return hero && *hero && (*hero)->GetGveUsed(*teamId);
        });
        if (!holdsUsedHero) continue;
        team->Heroes.clear();
        // The command's co-op id names the stage whose kind is this team's key, so its used-hero check reads the
        // same marks; without such a stage it checks none.
        const std::string& gveId = *teamId == NormalGveTeamId ? NormalGveId : ActivityGveId;
        std::shared_ptr<UserData> self = weak_from_this().lock();
        if (!self) continue;
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType, Dict<TeamData>,
                             std::optional<std::string>, int32_t, bool, std::optional<std::string>,
                             std::optional<std::string>>(
            "set_special_teams", UpdateTime, self, GdsEnumSpecialTeamType::Gve, *teams, std::nullopt, 0, false,
            gveId.empty() ? std::nullopt : std::optional<std::string>(gveId), std::nullopt);
    }
}

void UserData::GveEnd(std::string_view gveId) {
    GvePlayerData* record = GetGvePlayerData(gveId);
    if (!record) return;
    const GdsGveSetting& setting = RequiredRecord(GdsManager::IdGveSettingDictionary, gveId);
    record->Init();
    // The activation count of the map's own type: the end of one map's window leaves the other's revivals.
    if (setting.ActiveType == GdsGveSetting::NormalType) NormalGveHeroActiveTimes = 0;
    if (setting.ActiveType == GdsGveSetting::ActivityType) ActiveGveHeroActiveTimes = 0;
    if (setting.ActiveType == GdsGveSetting::NormalType || setting.ActiveType == GdsGveSetting::ActivityType)
        SetGveFightTimes(gveId, 0, 0);
    if (HeroDictionary)
        for (auto& [id, hero] : *HeroDictionary)
            if (hero) hero->SetGveUsed(setting.ActiveType, false);
}

void UserData::GveFightStartTime(int64_t time, std::string_view gveId) {
    GvePlayerData* record = GetGvePlayerData(gveId);
    if (!record) return;
    const GdsGveSetting& setting = RequiredRecord(GdsManager::IdGveSettingDictionary, gveId);
    SetGveFightTimes(gveId, setting.InitEnergy, 0);
    // SetGveFightTimes may not move the record, but take it afresh all the same.
    if (GvePlayerData* fresh = GetGvePlayerData(gveId))
        fresh->GveEnergyTime = base::WrapAdd(time, int64_t{setting.ChallengeRecovery});
}

bool UserData::ShowGveRedPoint(std::string_view gveId, GveDataStatus gveDataStatus) {
    if (gveId.empty()) return false;
    const GvePlayerData* record = GetGvePlayerData(gveId);
    if (!record) return false;
    const GdsGveSetting& setting = RequiredRecord(GdsManager::IdGveSettingDictionary, gveId);
    const int32_t energy = setting.ActiveType == GdsGveSetting::NormalType ? NormalGveEnergy : ActiveGveEnergy;
    if (gveDataStatus == GveDataStatus::Settlement || (gveDataStatus == GveDataStatus::Fighting && energy <= 0))
        return record->HaveScoreRewardsCollect() || record->HaveProvinceRewardsCollect() ||
               record->HaveFinalRewardsCollect();
    return gveDataStatus == GveDataStatus::Fighting;
}

bool UserData::CheckPlayerUnlockAllianceWar() {
    const ::GdsAllianceWarSetting* setting = GdsManager::GdsAllianceWarSetting;
    if (!setting) return false;
    // A setting without an unlock cost asks nothing of the player.
    return !setting->PlayerUnlockAllianceWarSystem || setting->PlayerUnlockAllianceWarSystem->Check(this, nullptr) == 0;
}

void UserData::InitGvgData() {
    GvgAttackTeamId = "1";
    GvgDefenceTeamId = "0";
}
