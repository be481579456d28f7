/*
 * Holds the player state's static events and its small lookups over optional maps. An absent map
 * or entry reads as a neutral value (0, null or an empty map), so callers need no check of their
 * own before asking. New hero and troop ids come from the largest key in use, and the named team
 * views all go through SpecialTeamsOf. The events and the stage position table belong to the
 * class, not to one player, and are emptied by ResetStaticFields.
 */
#include "player/UserData.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"

Event<> UserData::WorldEnergyChangeEvent;
Event<> UserData::TitanEnergyChangeEvent;
Event<> UserData::ArenaEnergyChangeEvent;
Event<> UserData::ChallengeBattleEnergyChangeEvent;
Event<> UserData::TrainTowerTicketChangeEvent;
Event<> UserData::GveFightTimesChangeEvent;
Event<> UserData::GvgEnergyChangeEvent;
Event<> UserData::ChargeDoubleResetEvent;
Event<const std::string&> UserData::Taskcomplete;
OrderedMap<std::string, SeasonProvinceStageInfo> UserData::_seasonProvinceStageInfoDictionary;

namespace {

// The largest key plus 1; 0 for none, an empty map or any key that is not a 32-bit number.
template <class Map>
int32_t NextNumericKey(const std::optional<Map>& map) {
    if (!map || map->empty()) return 0;
    // Starting from the lowest value lets the first key replace it whatever its sign.
    int32_t largest = INT32_MIN;
    for (const auto& [key, value] : *map) {
        const std::optional<int32_t> number = base::TryParseInt32(key);
        // One unreadable key gives up the whole count: "3" and "11" give 12, but "3", "11" and "x"
        // give 0.
        if (!number) return 0;
        largest = std::max(largest, *number);
    }
    return base::WrapAdd(largest, int32_t{1});
}

}  // namespace

int32_t UserData::GetMaxSomethingCount(int32_t type) {
    if (type == 1) return NextNumericKey(HeroDictionary);
    if (type == 2) return NextNumericKey(TroopDictionary);
    return 0;
}

const BuildingData* UserData::StrongHoldData() const {
    if (!Buildings) return nullptr;
    auto it = Buildings->find("0");
    // The map keeps ownership, so the pointer must not outlive the entry.
    return it == Buildings->end() ? nullptr : it->second.get();
}

int32_t UserData::StrongHoldLevel() const {
    const BuildingData* stronghold = StrongHoldData();
    return stronghold ? stronghold->Level : 0;
}

std::shared_ptr<UserData> UserData::SharedSelf() {
    // The lock is empty for an object on the stack or still under construction, so this works only
    // once a shared pointer owns the state.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) throw InvalidOperationException("The player state is not held by a shared pointer.");
    return self;
}

int32_t UserData::MaxHeroHolding() const { return base::WrapAdd(BuffMaxHeroNum, ExtraMaxHeroNum); }

// 200 pieces are the base: an extra of 50 gives a holding of 250.
int32_t UserData::MaxEquipmentHolding() const { return base::WrapAdd(ExtraEquipmentNum, int32_t{200}); }

const Dict<TeamData>& UserData::SpecialTeamsOf(GdsEnumSpecialTeamType kind) const {
    // One shared empty map lets the function return a reference even when the player has no teams
    // of the kind.
    static const Dict<TeamData> none;
    if (!SpecialTeams) return none;
    // The outer key is the kind's number as decimal text, not its member name; both overloads must
    // build it the same way.
    auto it = SpecialTeams->find(std::to_string(static_cast<int32_t>(kind)));
    return it == SpecialTeams->end() ? none : it->second;
}

// Chosen on a non-const player state, this overload returns null instead of an empty map and does
// not create the missing entry, so callers must test the result before changing teams.
Dict<TeamData>* UserData::SpecialTeamsOf(GdsEnumSpecialTeamType kind) {
    return SpecialTeams ? SpecialTeams->get(std::to_string(static_cast<int32_t>(kind))) : nullptr;
}

const Dict<TeamData>& UserData::ChallengeEventTeams() const {
    return SpecialTeamsOf(GdsEnumSpecialTeamType::ChallengeEvent);
}
const Dict<TeamData>& UserData::RankArenaTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::RankArena); }
const Dict<TeamData>& UserData::GvgTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::AllianceWar); }
const Dict<TeamData>& UserData::ChallengeBattleTeams() const {
    return SpecialTeamsOf(GdsEnumSpecialTeamType::ChallengeBattle);
}
const Dict<TeamData>& UserData::GveTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::Gve); }
const Dict<TeamData>& UserData::ToLTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::ToL); }
const Dict<TeamData>& UserData::TournamentTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::Tournament); }
const Dict<TeamData>& UserData::EventTowerTeams() const { return SpecialTeamsOf(GdsEnumSpecialTeamType::EventTower); }

const Player* UserData::GdsPlayer() {
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->Player.get() : nullptr;
}

int32_t UserData::GetSkuBuyTimes(std::string_view sku) const {
    if (!SkuBuyTimes) return 0;
    auto it = SkuBuyTimes->find(sku);
    return it == SkuBuyTimes->end() ? 0 : it->second;
}

int32_t UserData::GetSummonIdTimes(const std::vector<std::string>& summonList) const {
    if (!SummonTimes || SummonTimes->empty()) return 0;
    int32_t sum = 0;
    // An id listed twice is added twice: with counts a = 3 and b = 2, the list a, b, a gives 8.
    for (const std::string& id : summonList) {
        auto it = SummonTimes->find(id);
        if (it != SummonTimes->end()) sum = base::WrapAdd(sum, it->second);
    }
    return sum;
}

// These statics outlive any single player state, so replacing the state does not empty them. A new
// static event or cache needs its own line here, or its content carries over past the reset.
void UserData::ResetStaticFields() {
    WorldEnergyChangeEvent.Clear();
    TitanEnergyChangeEvent.Clear();
    ArenaEnergyChangeEvent.Clear();
    ChallengeBattleEnergyChangeEvent.Clear();
    TrainTowerTicketChangeEvent.Clear();
    GveFightTimesChangeEvent.Clear();
    GvgEnergyChangeEvent.Clear();
    ChargeDoubleResetEvent.Clear();
    Taskcomplete.Clear();
    _seasonProvinceStageInfoDictionary.clear();
}
