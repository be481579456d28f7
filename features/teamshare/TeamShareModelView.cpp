/*
 * Fills the fields that show a shared team, either one received from another player or one of the
 * player's own. UpdateInternalData picks the path from the held share data: a received team brings
 * its own records and total power, while an own team is looked up by id among the editor's teams
 * and measured by the user's data. The power and cost functions work on record maps alone and
 * leave out records whose design is unknown. Deactivate drops the share data, after which an
 * update changes nothing.
 */
#include "features/teamshare/TeamShareModelView.h"

#include <exception>
#include <utility>

#include "base/Wrapping.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

// The list holds the same shared records as the dictionary, null ones included, so its readers
// must check each item.
std::vector<std::shared_ptr<EquipmentData>> Values(const Dict<std::shared_ptr<EquipmentData>>& equipment) {
    std::vector<std::shared_ptr<EquipmentData>> list;
    for (const auto& [id, item] : equipment) list.push_back(item);
    return list;
}

// A received hero's talent power, computed once from its design's tree and kept in its record. A talent text
// that does not read leaves it at 0.
void StoreTalentPower(HeroData& hero) {
    try {
        // A TalentPower of 0 doubles as the mark for not yet computed. The catch lets the sum in
        // GetTeamPower go on with the other heroes when one talent text is bad.
        if (hero.TalentLevel() > 0 && hero.TalentPower == 0) hero.RefreshTalentPower();
    } catch (const std::exception& e) {
        engine::Log::Error("TeamShareModelView: the talents of hero " + hero.Id + " do not read: " + e.what());
    }
}

}  // namespace

void TeamShareModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _teamShareData = nullptr;
}

void TeamShareModelView::UpdateInternalData() {
    if (!_teamShareData) return;
    if (_teamShareData->IsReceived())
        UpdateReceived(*_teamShareData);
    else
        UpdateOwn(*_teamShareData);
}

void TeamShareModelView::UpdateReceived(const ::TeamShareData& data) {
    HeroDataDic = data.HeroDataDic;
    TroopDataDic = data.TroopDataDic;
    HeroSortInfoDic = data.HeroSortInfoDic;
    TroopSortInfoDic = data.TroopSortInfoDic;
    EquipmentDataList = Values(data.EquipmentDataDic);
    TeamName = I18N::GetString(TitleKey, {data.PlayerNickName});
    // The total is taken as it came with the share, while the cost and the equipment power are
    // worked out here from the received records.
    TeamPower = data.TeamPower;
    TeamCost = GetTeamCost(HeroDataDic);
    EquipmentPower = GetEquipmentPower(HeroDataDic, EquipmentDataList);
    // Only an own team fills TeamData, so a team shown earlier must not linger beside a received
    // one.
    TeamData.reset();
}

void TeamShareModelView::UpdateOwn(const ::TeamShareData& data) {
    const std::shared_ptr<::UserData> user = EditTeamPageModelView::UserData();
    Dict<::TeamData>* teams = EditTeamPageModelView::Teams();
    const ::TeamData* team = teams ? teams->get(data.TeamId) : nullptr;
    // Nothing has been assigned before this point, so a missing user or team leaves the fields as
    // they were instead of half replaced.
    if (!user || !team) return;
    // This is all the player's equipment, not just what the team wears; the heroes are matched to
    // it by HeroId.
    EquipmentDataList = user->Equipments ? Values(*user->Equipments) : std::vector<std::shared_ptr<EquipmentData>>();
    HeroSortInfoDic = team->Heroes;
    TroopSortInfoDic = team->Troops;
    // New maps, so that the records of a received team shown before are never altered.
    HeroDataDic = {};
    TroopDataDic = {};
    // An id without a record is left out of the map but stays in HeroSortInfoDic, so a reader of
    // the positions must expect a failed lookup.
    for (const auto& [position, heroId] : team->Heroes)
        if (const auto* hero = user->HeroDictionary ? user->HeroDictionary->get(heroId) : nullptr)
            HeroDataDic.insert_or_assign(heroId, *hero);
    for (const auto& [position, troopId] : team->Troops)
        if (const auto* troop = user->TroopDictionary ? user->TroopDictionary->get(troopId) : nullptr)
            TroopDataDic.insert_or_assign(troopId, *troop);
    TeamData = *team;
    TeamName = I18N::GetString(TitleKey, {user->Nickname});
    // The dereference of teams holds because team was found through it.
    TeamPower = user->GetTeamPower(*teams, data.TeamId);
    TeamCost = user->GetTeamCost(*teams, data.TeamId);
    EquipmentPower = user->GetTeamEquipmentPower(*teams, data.TeamId);
}

// Adds design power, talent power and worn equipment for each hero, then the power of each troop.
// A hero of 500 with 40 from talents and 60 from equipment, beside a troop of 200, gives 800.
int32_t TeamShareModelView::GetTeamPower(const Dict<std::shared_ptr<HeroData>>& heroes,
                                         const Dict<std::shared_ptr<TroopData>>& troops,
                                         const Dict<std::shared_ptr<EquipmentData>>& equipment) {
    const std::vector<std::shared_ptr<EquipmentData>> items = Values(equipment);
    int32_t power = 0;
    for (const auto& [heroId, hero] : heroes) {
        if (heroId.empty() || !hero) continue;
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        if (!design) {
            engine::Log::Error("TeamShareModelView: hero " + heroId + " has no design " + hero->BaseId);
            // An unknown design drops the hero entirely, its talents and equipment included.
            continue;
        }
        // Must run before TalentPower is added below, or a hero whose talents were not yet
        // computed would count without them.
        StoreTalentPower(*hero);
        power =
            base::WrapAdd(power, design->GetPower(hero->AscensionLevel, hero->Level, hero->SkillLevel, hero->GrowStar));
        power = base::WrapAdd(power, hero->TalentPower);
        power = base::WrapAdd(power, GetEquipmentPower(heroId, items));
    }
    const GdsSetting* setting = GdsManager::GdsSetting();
    for (const auto& [troopId, troop] : troops) {
        // Without the troop settings the troops add nothing, but the heroes' sum is still
        // returned.
        if (!troop || !setting || !setting->Troop) continue;
        if (const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troop->BaseId))
            power = base::WrapAdd(power, setting->Troop->GetPower(design->Star, troop->Level));
    }
    return power;
}

// Only heroes cost anything; troops are not asked for. A hero of unknown design adds 0, here
// without a log entry.
int32_t TeamShareModelView::GetTeamCost(const Dict<std::shared_ptr<HeroData>>& heroes) {
    int32_t cost = 0;
    for (const auto& [heroId, hero] : heroes) {
        if (heroId.empty() || !hero) continue;
        if (const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId))
            cost = base::WrapAdd(cost, design->GetTeamCost(hero->AscensionLevel, std::to_string(hero->GrowStar)));
    }
    return cost;
}

int32_t TeamShareModelView::GetEquipmentPower(const Dict<std::shared_ptr<HeroData>>& heroes,
                                              const std::vector<std::shared_ptr<EquipmentData>>& equipment) {
    int32_t power = 0;
    // Goes by the ids alone, so a hero whose record is null still counts its equipment. An item
    // names one hero, so it is counted at most once.
    for (const auto& [heroId, hero] : heroes) power = base::WrapAdd(power, GetEquipmentPower(heroId, equipment));
    return power;
}

int32_t TeamShareModelView::GetEquipmentPower(const std::string& heroId,
                                              const std::vector<std::shared_ptr<EquipmentData>>& equipment) {
    if (heroId.empty() || !GdsManager::GdsEquipmentSetting()) return 0;
    // Only the hero's equipment of a known design: a shared record names its design, which may be unknown here.
    std::vector<PowerEquipment> worn;
    // With two items on hero "a" and one on hero "b", asking for "a" keeps two, or one if the
    // design of the other is unknown.
    for (const auto& item : equipment)
        if (item && item->HeroId == heroId && OptionalRecord(GdsManager::IdEquipmentDictionary, item->BaseId))
            worn.push_back(item->ToPowerEquipment());
    return CommonUtils::GetEquipmentPower(heroId, worn);
}

GdsEnumSpecialTeamType TeamShareModelView::GetSpecialTeamType() {
    using M = ::EditTeamPageModeEnum;
    using S = GdsEnumSpecialTeamType;
    // The mode is the editor's shared state, read at the moment of the call, so the result follows
    // the page now open and not the held share data.
    switch (EditTeamPageModelView::EditTeamPageModeEnum) {
        case M::ChallengeEventTeam:
            return S::ChallengeEvent;
        case M::ChallengeBattleTeam:
            return S::ChallengeBattle;
        case M::RankArenaTeam:
            return S::RankArena;
        case M::GveTeam:
            return S::Gve;
        case M::ToLTeam:
            return S::ToL;
        case M::TournamentTeam:
            return S::Tournament;
        case M::GvgAttack:
            return S::AllianceWar;
        case M::EventTower:
            return S::EventTower;
        // A mode without a case of its own ends here, and ShareTeamInfoCommand then sends an empty
        // special team kind.
        default:
            return S::None;
    }
}
