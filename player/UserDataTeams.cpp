// The player's teams: the codes by which hero and troop lists show where a unit stands, team power and cost,
// the team editor's deep copy, the switch of a special hero's form in every team, the first normal teams and
// the alliance war's attack team with its use marks and automatic building.

#include <algorithm>
#include <limits>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

namespace {

using TeamMap = Dict<TeamData>;
using Units = TeamData::SlotMap TeamData::*;
using K = GdsEnumSpecialTeamType;

// Offsets of the code families; a special kind adds SpecialStep times its position.
constexpr int64_t NormalOffset = 50;
// With these offsets normal team 2 has code 52, arena team 2 code 102, and team 2 of the first
// special kind code 152. The ranges stay apart as long as team ids lie between 0 and 49.
constexpr int64_t ArenaOffset = 100;
constexpr int64_t SpecialOffset = 150;
// Also the divisor with which InTeamsPos gets a special team's id back from its code. That works
// because SpecialOffset is a multiple of it: 203 % 50 is 3.
constexpr int64_t SpecialStep = 50;

// Widened to 64 bits so that adding an offset to the largest 32-bit id cannot overflow.
std::optional<int64_t> Number(std::string_view text) {
    const std::optional<int32_t> value = base::TryParseInt32(text);
    return value ? std::optional<int64_t>(*value) : std::nullopt;
}

// The member pointer chooses Heroes or Troops, so one search serves both kinds of unit. The first
// match in the map's order wins.
std::optional<std::string> SlotOf(const TeamData& team, Units units, std::string_view id) {
    for (const auto& [slot, unit] : team.*units)
        if (unit == id) return slot;
    return std::nullopt;
}

// Tries the families in the order editing, normal, arena, special, and moves on only while nothing
// is found. A unit in an edited team is therefore not reported for its other places. The result is
// either no value or a list with at least one code, lowest first.
std::optional<std::vector<std::string>> InTeams(Units units, std::string_view id, const TeamMap* editing,
                                                const TeamMap* normal, const TeamMap* arena,
                                                const Dict<TeamMap>* special) {
    std::vector<std::string> codes;
    // A team id that is no number has no code in the numbered families.
    auto addNumbered = [&](const TeamMap& teams, int64_t offset) {
        for (const auto& [teamId, team] : teams)
            if (SlotOf(team, units, id))
                if (const std::optional<int64_t> number = Number(teamId))
                    codes.push_back(std::to_string(*number + offset));
    };
    // Teams being edited report their plain id, without an offset and even when it is no number.
    if (editing)
        for (const auto& [teamId, team] : *editing)
            if (SlotOf(team, units, id)) codes.push_back(teamId);
    if (codes.empty() && normal) addNumbered(*normal, NormalOffset);
    if (codes.empty() && arena) addNumbered(*arena, ArenaOffset);
    if (codes.empty() && special) {
        int64_t base = SpecialOffset;
        // The base moves on after every kind, whether or not the unit was found in it, so a code
        // depends on the kind's position in the map and not on its key. Team 1 of the second kind
        // is 201. Changing the order of the kinds changes the codes.
        for (const auto& [kind, teams] : *special) {
            addNumbered(teams, base);
            base += SpecialStep;
        }
    }
    if (codes.empty()) return std::nullopt;
    // Compares by number because text order would put "102" before "52". Codes that are no number
    // get the largest value and go last, in the order they were found.
    auto value = [](const std::string& code) { return Number(code).value_or(std::numeric_limits<int64_t>::max()); };
    std::ranges::stable_sort(codes, [&](const std::string& a, const std::string& b) { return value(a) < value(b); });
    return codes;
}

// The slot in the one team of the family whose code is code; none when that team does not hold the unit.
std::optional<std::string> SlotInNumbered(const TeamMap& teams, int64_t offset, int64_t code, Units units,
                                          std::string_view id) {
    for (const auto& [teamId, team] : teams) {
        const std::optional<int64_t> number = Number(teamId);
        if (number && *number + offset == code) return SlotOf(team, units, id);
    }
    return std::nullopt;
}

// Turns the first code of a list made by InTeams back into the slot where the unit stands. It
// needs the same maps that produced the list, since a code says nothing without them. No value
// comes back when the list is empty or no matching team holds the unit.
std::optional<std::string> InTeamsPos(Units units, std::string_view id, const TeamMap* editing, const TeamMap* normal,
                                      const std::vector<std::string>& teamList, const TeamMap* arena,
                                      const Dict<TeamMap>* special) {
    if (teamList.empty()) return std::nullopt;
    const std::string& first = teamList.front();
    // Edited teams carry no offset, so the code is tried as a plain id first. If that team does
    // not hold the unit, the same text is read as a numbered code below.
    if (editing)
        if (auto team = editing->find(first); team != editing->end())
            if (auto slot = SlotOf(team->second, units, id)) return slot;
    const std::optional<int64_t> code = Number(first);
    if (!code) return std::nullopt;
    if (normal)
        if (auto slot = SlotInNumbered(*normal, NormalOffset, *code, units, id)) return slot;
    if (arena)
        if (auto slot = SlotInNumbered(*arena, ArenaOffset, *code, units, id)) return slot;
    if (special) {
        // The remainder drops the kind, so code 203 looks for team "3" in every kind until one
        // holds the unit. The first hit fits the code because InTeams sorts ascending: had the
        // first kind's team 3 held the unit, the list would begin with 153 instead.
        const std::string teamId = std::to_string(*code % SpecialStep);
        for (const auto& [kind, teams] : *special)
            if (auto team = teams.find(teamId); team != teams.end())
                if (auto slot = SlotOf(team->second, units, id)) return slot;
    }
    return std::nullopt;
}

// Treats a null entry like a missing one, so callers get a reference they need not test. The
// reference is writable even through a const map, which GetTeamPower uses to refresh a hero.
template <class V>
V& Held(const Dict<std::shared_ptr<V>>& map, std::string_view id, const char* what) {
    auto it = map.find(id);
    if (it == map.end() || !it->second)
        throw KeyNotFoundException(std::string("The ") + what + " \"" + std::string(id) +
                                   "\" of the team is not held.");
    return *it->second;
}

// A held map, or an empty one when the player has none.
template <class V>
const Dict<V>& OrEmpty(const std::optional<Dict<V>>& map) {
    // Static because a reference to it is returned; a local map would be gone by the time the
    // caller reads it.
    static const Dict<V> empty;
    return map ? *map : empty;
}

// An unknown team id is an error for GetTeamPower and GetTeamCost, while GetTeamEquipmentPower
// does its own lookup and answers 0.
const TeamData& TeamIn(const TeamMap& teams, std::string_view teamId) {
    auto it = teams.find(teamId);
    if (it == teams.end()) throw KeyNotFoundException("The team \"" + std::string(teamId) + "\" does not exist.");
    return it->second;
}

// A template so that the player's whole equipment map and the pieces worn by one hero go through
// the same conversion. Null entries are left out.
template <class Pieces>
std::vector<PowerEquipment> PowerPieces(const Pieces& pieces) {
    std::vector<PowerEquipment> list;
    for (const auto& entry : pieces)
        if (entry.second) list.push_back(entry.second->ToPowerEquipment());
    return list;
}

const GdsHero& HeroDesign(const HeroData& hero) { return RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId); }
const GdsTroop& TroopDesign(const TroopData& troop) {
    return RequiredRecord(GdsManager::IdTroopDictionary, troop.BaseId);
}

// The alliance war's attack team, or null when the player has none.
TeamData* AttackTeam(UserData& user) {
    // The result points into SpecialTeams, so it must not be kept past a change that removes or
    // replaces the team. The kind's key is the decimal text of its enum value.
    if (!user.SpecialTeams) return nullptr;
    auto kind = user.SpecialTeams->find(std::to_string(static_cast<int32_t>(K::AllianceWar)));
    if (kind == user.SpecialTeams->end()) return nullptr;
    auto team = kind->second.find(user.GvgAttackTeamId);
    return team == kind->second.end() ? nullptr : &team->second;
}

// The automatic team's measure of a hero: its stored stats through the star's power formula, the pieces its
// stats were computed with and its talents.
int32_t AllianceWarPower(const HeroData& hero) {
    // Starts from the stats stored on the hero, whereas GetTeamPower works from ascension, level,
    // skill and stars. The two figures need not agree, so a team picked by this measure is not
    // necessarily the one with the highest GetTeamPower.
    int32_t power = HeroDesign(hero).GetStatPower(hero.Attack, hero.Defence, hero.Health, hero.SkillLevel);
    std::vector<PowerEquipment> pieces;
    for (const auto& piece : hero.EquipmentInfos)
        if (piece) pieces.push_back(piece->ToPowerEquipment());
    power = base::WrapAdd(power, CommonUtils::GetEquipmentPower(hero.Id, pieces));
    return base::WrapAdd(power, hero.TalentPower);
}

}  // namespace

// A null map simply skips its family. The codes returned here are what GetHeroInTeamsPos expects
// as its teamList.
std::optional<std::vector<std::string>> UserData::GetHeroInTeams(std::string_view heroId,
                                                                 const Dict<TeamData>* currentSelectDatas,
                                                                 const Dict<TeamData>* teamDatas,
                                                                 const Dict<TeamData>* arenaTeamDatas,
                                                                 const Dict<Dict<TeamData>>* specialTeams) {
    return InTeams(&TeamData::Heroes, heroId, currentSelectDatas, teamDatas, arenaTeamDatas, specialTeams);
}

std::optional<std::vector<std::string>> UserData::GetTroopInTeams(std::string_view troopId,
                                                                  const Dict<TeamData>* currentSelectDatas,
                                                                  const Dict<TeamData>* teamDatas,
                                                                  const Dict<TeamData>* arenaTeamDatas,
                                                                  const Dict<Dict<TeamData>>* specialTeams) {
    return InTeams(&TeamData::Troops, troopId, currentSelectDatas, teamDatas, arenaTeamDatas, specialTeams);
}

std::optional<std::string> UserData::GetHeroInTeamsPos(std::string_view heroId,
                                                       const Dict<TeamData>* currentSelectDatas,
                                                       const Dict<TeamData>* teamData,
                                                       const std::vector<std::string>& teamList,
                                                       const Dict<TeamData>* arenaTeamDatas,
                                                       const Dict<Dict<TeamData>>* specialTeams) {
    return InTeamsPos(&TeamData::Heroes, heroId, currentSelectDatas, teamData, teamList, arenaTeamDatas, specialTeams);
}

std::optional<std::string> UserData::GetTroopInTeamsPos(std::string_view troopId,
                                                        const Dict<TeamData>* currentSelectDatas,
                                                        const Dict<TeamData>* teamData,
                                                        const std::vector<std::string>& teamList,
                                                        const Dict<TeamData>* arenaTeamDatas,
                                                        const Dict<Dict<TeamData>>* specialTeams) {
    return InTeamsPos(&TeamData::Troops, troopId, currentSelectDatas, teamData, teamList, arenaTeamDatas, specialTeams);
}

int32_t UserData::GetTeamPower(const Dict<TeamData>& teams, std::string_view teamId) const {
    return GetTeamPower(TeamIn(teams, teamId), OrEmpty(HeroDictionary), OrEmpty(TroopDictionary), OrEmpty(Equipments));
}

// Reads just the team and maps handed in, so it can also rate a team that is not stored with the
// player, such as an edited copy. A hero or troop named by the team but absent from the maps
// throws instead of counting as 0.
int32_t UserData::GetTeamPower(const TeamData& teamData, const Dict<std::shared_ptr<HeroData>>& heroDataDic,
                               const Dict<std::shared_ptr<TroopData>>& troopDataDic,
                               const Dict<std::shared_ptr<EquipmentData>>& equipmentDic) {
    // Built once before the loop; each hero's share is then asked for with the hero's id and this
    // same list.
    const std::vector<PowerEquipment> pieces = PowerPieces(equipmentDic);
    int32_t power = 0;
    for (const auto& [slot, heroId] : teamData.Heroes) {
        // An empty id marks an empty slot; without this test Held would throw for it.
        if (heroId.empty()) continue;
        HeroData& hero = Held(heroDataDic, heroId, "hero");
        // Talent power is worked out on demand: talents with a power of 0 mean it has not been
        // computed yet. This writes to the shared hero, so even the const overload above can
        // change the player's data.
        if (hero.TalentLevel() > 0 && hero.TalentPower == 0) hero.RefreshTalentPower();
        power = base::WrapAdd(
            power, HeroDesign(hero).GetPower(hero.AscensionLevel, hero.Level, hero.SkillLevel, hero.GrowStar));
        power = base::WrapAdd(power, hero.TalentPower);
        // Troops are reached through the hero's slot, so a troop whose slot has no hero adds
        // nothing to the power.
        if (auto troopId = teamData.Troops.find(slot); troopId != teamData.Troops.end() && !troopId->second.empty()) {
            const TroopData& troop = Held(troopDataDic, troopId->second, "troop");
            power = base::WrapAdd(power, TroopDesign(troop).GetAttackDefenseHealthPower(troop.Level));
        }
        power = base::WrapAdd(power, CommonUtils::GetEquipmentPower(heroId, pieces));
    }
    return power;
}

int32_t UserData::GetTeamEquipmentPower(const Dict<TeamData>& teamDatas, std::string_view teamId) const {
    auto team = teamDatas.find(teamId);
    if (team == teamDatas.end()) return 0;
    int32_t power = 0;
    for (const auto& [slot, heroId] : team->second.Heroes) {
        if (heroId.empty()) continue;
        const std::optional<WornEquipments> worn = GetHeroEquippedEquipments(heroId);
        power = base::WrapAdd(power, CommonUtils::GetEquipmentPower(heroId, PowerPieces(*worn)));
    }
    return power;
}

int32_t UserData::GetTeamCost(const Dict<TeamData>& teams, std::string_view teamId) const {
    return GetTeamCost(TeamIn(teams, teamId), OrEmpty(HeroDictionary));
}

// Sums the design cost of the heroes alone; troops and equipment cost nothing here. As in
// GetTeamPower, empty slots are skipped and a hero that is not held throws.
int32_t UserData::GetTeamCost(const TeamData& teamData, const Dict<std::shared_ptr<HeroData>>& heroDataDic) {
    int32_t cost = 0;
    for (const auto& [slot, heroId] : teamData.Heroes) {
        if (heroId.empty()) continue;
        const HeroData& hero = Held(heroDataDic, heroId, "hero");
        cost = base::WrapAdd(cost, HeroDesign(hero).GetTeamCost(hero.AscensionLevel, std::to_string(hero.GrowStar)));
    }
    return cost;
}

// Gives the editor a copy, so changes made there do not reach the player's teams until they are
// saved. The ways of finding nothing differ by mode: no value, an empty map or an exception, and
// callers have to be ready for all three.
std::optional<Dict<TeamData>> UserData::GetCloneTeamDataByTeamTypeAndOtherType(
    const UserData& userData, EditTeamPageModeEnum teamPageModeEnum, GdsEnumArenaType arenaType,
    int32_t challengeEventModesIndex, bool questMode, const std::optional<std::string>& eventTowerId) {
    using M = EditTeamPageModeEnum;
    // A map holding one special team under its key; the team must exist.
    auto single = [&userData](K kind, const std::string& teamId) {
        const TeamMap& teams = userData.SpecialTeamsOf(kind);
        auto team = teams.find(teamId);
        if (team == teams.end())
            throw KeyNotFoundException("The team \"" + teamId + "\" of the special teams " +
                                       std::to_string(static_cast<int32_t>(kind)) + " does not exist.");
        // The team keeps its own key in the copy, so the edited map can be matched with the
        // player's by the same id.
        TeamMap map;
        map.insert_or_assign(team->first, team->second);
        return Foundation::Utility::CloneOf(map);
    };
    switch (teamPageModeEnum) {
        case M::ArenaDefenceTeam: {
            TeamMap map;
            const auto type = static_cast<int32_t>(arenaType);
            // An arena type outside 0 to 3, or one without a team yet, leaves the map empty
            // instead of throwing as the special teams do.
            if (type >= 0 && type <= 3 && userData.ArenaTeams)
                if (auto team = userData.ArenaTeams->find(std::to_string(type)); team != userData.ArenaTeams->end())
                    map.insert_or_assign(team->first, team->second);
            return Foundation::Utility::CloneOf(map);
        }
        case M::ChallengeEventTeam:
            if (challengeEventModesIndex < 0 || challengeEventModesIndex > 2) return std::nullopt;
            return single(K::ChallengeEvent, std::to_string(challengeEventModesIndex));
        case M::ChallengeBattleTeam:
            return single(K::ChallengeBattle, "0");
        case M::RankArenaTeam:
            return single(K::RankArena, "0");
        case M::GveTeam:
            return single(K::Gve, "0");
        case M::ToLTeam:
            // Quest mode has a team of its own, "1", beside the ordinary "0".
            return single(K::ToL, questMode ? "1" : "0");
        case M::TournamentTeam:
            return single(K::Tournament, "0");
        case M::GvgDefense:
            // Defence and attack teams share one kind and are told apart by their ids alone.
            return single(K::AllianceWar, userData.GvgDefenceTeamId);
        case M::GvgAttack:
            return single(K::AllianceWar, userData.GvgAttackTeamId);
        case M::EventTower:
            if (!eventTowerId) return TeamMap{};
            return single(K::EventTower, *eventTowerId);
        default:
            // Every other mode edits the normal teams, and gets the whole set instead of a single
            // one.
            if (!userData.Teams) return std::nullopt;
            return Foundation::Utility::CloneOf(*userData.Teams);
    }
}

// Swaps the id in place, so the hero's slot and the troop beside it stay as they were. Both ids
// are views and must not point into a team's own strings, which are overwritten while the loop is
// still comparing.
void UserData::SpHeroChangeTeam(std::string_view baseHeroId, std::string_view newHeroId) {
    auto change = [&](TeamMap& teams) {
        for (auto& [teamId, team] : teams)
            for (auto& [slot, heroId] : team.Heroes)
                if (heroId == baseHeroId) heroId = std::string(newHeroId);
    };
    if (SpecialTeams)
        for (auto& [kind, teams] : *SpecialTeams) change(teams);
    if (Teams) change(*Teams);
    if (ArenaTeams) change(*ArenaTeams);
}

void UserData::InitNewPlayerTeamData(UserData& userData) {
    constexpr int32_t NewPlayerTeams = 5;
    if (!userData.Teams) userData.Teams.emplace();
    // Checks all five ids before adding the first, so a clash throws without leaving some of the
    // new teams behind.
    for (int32_t i = 0; i < NewPlayerTeams; ++i)
        if (userData.Teams->contains(std::to_string(i)))
            throw ArgumentException("An item with the same key has already been added. Key: " + std::to_string(i));
    for (int32_t i = 0; i < NewPlayerTeams; ++i) {
        TeamData team;
        team.Id = std::to_string(i);
        // Ids count from 0 and names from 1: team "0" is called "Team 1".
        team.TeamName = "Team " + std::to_string(i + 1);
        userData.Teams->insert_or_assign(team.Id, std::move(team));
    }
}

void UserData::CheckAllianceWarAttackTeamUsed(int64_t allianceWarStartTime, int64_t allianceWarEndTime) {
    const TeamData* team = AttackTeam(*this);
    if (!team) return;
    // One hero already used within the given war time is enough to clear the whole line-up. Slots
    // whose hero cannot be found do not count as used.
    const bool used = std::ranges::any_of(team->Heroes, [&](const auto& slot) {
        const HeroData* hero = GetHeroDataByGuid(slot.second);
        return hero && hero->GetGvgActiveUsed(allianceWarStartTime, allianceWarEndTime);
    });
    if (used) ClearAllianceWarTeam();
}

void UserData::ClearAllianceWarTeam() {
    // Removes the heroes but keeps the team and its troops, so AttackTeam still finds it
    // afterwards.
    if (TeamData* team = AttackTeam(*this)) team->Heroes.clear();
}

void UserData::AllianceWarTeamActivity(int64_t time) {
    const TeamData* team = AttackTeam(*this);
    if (!team) return;
    for (const auto& [slot, heroId] : team->Heroes) {
        HeroData* hero = GetHeroDataByGuid(heroId);
        if (!hero) continue;
        hero->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, time);
        // The hero linked through Switch is marked with the same time, so it counts as used as
        // well and cannot stand in for the one that fought.
        if (HeroData* partner = GetHeroDataByGuid(hero->Switch))
            partner->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, time);
    }
}

// Fills the attack team with the strongest heroes not yet used in this war, gives each a troop of
// its own element where one is left, and hands the team to the set_special_teams command. Returns
// false when no hero is free or no shared_ptr owns this object, otherwise the command's result.
bool UserData::AllianceWarAutoEditAttackTeam(int64_t time) {
    constexpr size_t TeamSlots = 5;
    const std::shared_ptr<WarScheduleTime> war = GdsAllianceWarSetting::GetAllianceWarTime(time);
    // Without a war at this time the use check runs with 0 for both its start and its end.
    const int64_t start = war ? war->ApplyStartTime : 0;
    const int64_t end = war ? war->ResultEndTime : 0;
    std::vector<std::shared_ptr<HeroData>> free;
    for (const auto& hero : GetAllHeroes())
        if (!hero->GetGvgActiveUsed(start, end)) free.push_back(hero);
    if (free.empty()) return false;

    // Grouped by element and sorted strongest first, so the loop below can take the first unused
    // troop of a hero's element. If two fire heroes were chosen, the stronger hero would get the
    // group's first troop and the other its second.
    OrderedMap<ElementEnum, std::vector<std::shared_ptr<TroopData>>> troopsByElement;
    for (const auto& troop : GetAllTroops()) troopsByElement[TroopDesign(*troop).Element].push_back(troop);
    for (auto& [element, group] : troopsByElement)
        std::ranges::stable_sort(group,
                                 [](const auto& a, const auto& b) { return AllianceWarTroopCompareMethod(*a, *b); });
    // Strongest first, since the loop takes heroes from the front. The stable sort keeps equal
    // heroes in the order of GetAllHeroes.
    std::ranges::stable_sort(free, [](const auto& a, const auto& b) { return AllianceWarHeroCompareMethod(*a, *b); });

    TeamData team;
    team.Id = GvgAttackTeamId;
    std::vector<std::string> used;
    // Stops early when fewer than five heroes are free; with three, just the slots "0" to "2" are
    // written.
    for (size_t i = 0; i < TeamSlots && i < free.size(); ++i) {
        const std::string slot = std::to_string(i);
        team.Heroes.insert_or_assign(slot, free[i]->Id);
        const ElementEnum element = HeroDesign(*free[i]).Element;
        std::string troopId;
        if (const auto* group = troopsByElement.get(element))
            for (const auto& troop : *group)
                if (std::ranges::find(used, troop->Id) == used.end()) {
                    troopId = troop->Id;
                    used.push_back(troopId);
                    break;
                }
        // Every troop of the element is taken: the first troop of the element's own design id, which may repeat.
        if (troopId.empty()) troopId = GetFirstTroopIdByBaseId(std::to_string(static_cast<int32_t>(element)));
        team.Troops.insert_or_assign(slot, troopId);
    }

    // The new team is built apart from the stored one, and this method does not write to
    // SpecialTeams itself; the command receives a map holding the attack team alone.
    TeamMap teams;
    teams.insert_or_assign(GvgAttackTeamId, std::move(team));
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return false;
    return ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, GdsEnumSpecialTeamType, Dict<TeamData>,
                                std::optional<std::string>, int32_t, bool, std::optional<std::string>,
                                std::optional<std::string>>("set_special_teams", time, self, K::AllianceWar,
                                                            std::move(teams), std::nullopt, 0, true, std::nullopt,
                                                            std::nullopt);
}

// True when a goes before b: higher power first, then the lower element number, then the name in
// descending order. Equal heroes give false both ways, which the sort requires of its comparison.
bool UserData::AllianceWarHeroCompareMethod(const HeroData& a, const HeroData& b) {
    const int32_t powerA = AllianceWarPower(a), powerB = AllianceWarPower(b);
    if (powerA != powerB) return powerA > powerB;
    const GdsHero &designA = HeroDesign(a), &designB = HeroDesign(b);
    if (designA.Element != designB.Element)
        return static_cast<int32_t>(designA.Element) < static_cast<int32_t>(designB.Element);
    // Byte order of UTF-8 texts is the order of their code points.
    return designA.Name > designB.Name;
}

// Higher power first, then the lower element number, then more stars. In the automatic team the
// element never decides, because each sorted group holds a single element, so there a tie in power
// goes straight to the stars.
bool UserData::AllianceWarTroopCompareMethod(const TroopData& a, const TroopData& b) {
    if (a.Power != b.Power) return a.Power > b.Power;
    const GdsTroop &designA = TroopDesign(a), &designB = TroopDesign(b);
    if (designA.Element != designB.Element)
        return static_cast<int32_t>(designA.Element) < static_cast<int32_t>(designB.Element);
    return designA.Star > designB.Star;
}
