// The hero and troop holdings of the player state: lookups, additions, counts, the bag's troops, the best
// heroes, the new marks, the handbook in force and the training-camp prediction.

#include <algorithm>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "battle/model/BattleRandom.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "gamedata/units/GdsTrainHero.h"
#include "gamedata/units/GdsTroop.h"
#include "player/UserData.h"

namespace {

// An empty id, an absent map and an unknown id all give a null pointer. The caller shares
// ownership, so the record outlives its removal from the map.
template <class V>
std::shared_ptr<V> FindShared(const std::optional<Dict<std::shared_ptr<V>>>& map, std::string_view id) {
    if (id.empty() || !map) return nullptr;
    auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

// The shared pointer ends with this statement, so the raw pointer owns nothing and is valid only
// while the map or another holder keeps the record. Do not hold it across a removal or
// replacement.
template <class V>
V* FindIn(const std::optional<Dict<std::shared_ptr<V>>>& map, std::string_view id) {
    return FindShared(map, id).get();
}

// The list shares ownership of the records, so it stays usable if the map changes afterwards. Its
// order is the map's own.
template <class V>
std::vector<std::shared_ptr<V>> AllOf(const std::optional<Dict<std::shared_ptr<V>>>& map) {
    std::vector<std::shared_ptr<V>> list;
    if (map)
        for (const auto& [id, record] : *map) list.push_back(record);
    return list;
}

// Relies on the record being there. The troop step of Init takes troops of unknown design out of
// TroopDictionary, and a troop added later needs a known design too.
const GdsTroop& TroopDesign(const TroopData& troop) {
    return RequiredRecord(GdsManager::IdTroopDictionary, troop.BaseId);
}

bool Visible(const TroopData& troop) { return TroopDesign(troop).InBag == UserData::TroopVisible; }

}  // namespace

HeroData* UserData::GetHeroDataByGuid(std::string_view id) const { return FindIn(HeroDictionary, id); }

std::shared_ptr<HeroData> UserData::GetSharedHeroDataByGuid(std::string_view id) const {
    return FindShared(HeroDictionary, id);
}

TroopData* UserData::GetTroopDataById(std::string_view id) const { return FindIn(TroopDictionary, id); }

std::vector<std::shared_ptr<HeroData>> UserData::GetAllHeroes() const { return AllOf(HeroDictionary); }

std::vector<std::shared_ptr<TroopData>> UserData::GetAllTroops() const { return AllOf(TroopDictionary); }

// Three outcomes: nullopt for an empty hero id, an empty result for a hero with nothing recorded,
// and otherwise the worn pieces by part. A recorded piece that GetEquipment does not find is left
// out.
std::optional<WornEquipments> UserData::GetHeroEquippedEquipments(std::string_view heroId) const {
    if (heroId.empty()) return std::nullopt;
    WornEquipments worn;
    auto hero = HeroEquipmentInfoDict.find(heroId);
    if (hero == HeroEquipmentInfoDict.end()) return worn;
    for (const auto& [part, id] : hero->second)
        if (std::shared_ptr<EquipmentData> piece = GetEquipment(id)) worn.insert_or_assign(part, piece);
    return worn;
}

// The hero must not be null. ActivateHero is keyed by design id, so a second hero of the same
// design shares the mark, while HeroDictionary is keyed by the hero's own id and a repeated id
// replaces the earlier record.
void UserData::AddHero(const std::shared_ptr<HeroData>& heroData) {
    if (!ActivateHero) ActivateHero.emplace();
    auto mark = ActivateHero->find(heroData->BaseId);
    // Only a missing or 0 mark becomes 1. Any other value is kept, so gaining another copy does
    // not reset it.
    if (mark == ActivateHero->end())
        ActivateHero->insert_or_assign(heroData->BaseId, 1);
    else if (mark->second == 0)
        mark->second = 1;
    if (!HeroDictionary) HeroDictionary.emplace();
    HeroDictionary->insert_or_assign(heroData->Id, heroData);
}

// A null list means nothing to add, but the entries themselves must not be null, since AddHero
// reads them at once.
void UserData::AddHeroes(const std::vector<std::shared_ptr<HeroData>>* list) {
    if (!list) return;
    for (const auto& hero : *list) AddHero(hero);
}

void UserData::AddTroop(const std::shared_ptr<TroopData>& troopData) {
    if (!TroopDictionary) TroopDictionary.emplace();
    TroopDictionary->insert_or_assign(troopData->Id, troopData);
}

void UserData::AddTroops(const std::vector<std::shared_ptr<TroopData>>* list) {
    if (!list) return;
    for (const auto& troop : *list) AddTroop(troop);
}

// Removing a troop that is not held does nothing.
void UserData::RemoveTroop(std::string_view troopId) {
    if (TroopDictionary) TroopDictionary->erase(troopId);
}

// Heroes of type "2" are not counted, and heroes with a Switch value count as one for every two.
// With 10 heroes, 2 of type "2" and 4 others with a Switch, the result is 10 - 2 - 4 / 2 = 6. The
// division drops a remainder, so 5 with a Switch would also take off 2.
int32_t UserData::HeroCount() const {
    int32_t all = 0, cards = 0, paired = 0;
    if (HeroDictionary)
        for (const auto& [id, hero] : *HeroDictionary) {
            ++all;
            if (RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId).HeroType == "2") ++cards;
            if (!hero->Switch.empty()) ++paired;
        }
    return all - cards - paired / 2;
}

// Puts the least developed hero first, ascension before level: ascension 1 at level 50 comes
// before ascension 2 at level 1. Equal heroes compare false both ways, as a sort predicate must.
bool UserData::BreakCostHeroSort(const HeroData& a, const HeroData& b) {
    if (a.AscensionLevel != b.AscensionLevel) return a.AscensionLevel < b.AscensionLevel;
    return a.Level < b.Level;
}

std::vector<std::shared_ptr<TroopData>> UserData::GetVisibleTroops() const {
    std::vector<std::shared_ptr<TroopData>> list = GetAllTroops();
    std::erase_if(list, [](const auto& troop) { return !Visible(*troop); });
    // Highest star first, then the higher numeric value of the element. The sort is not stable, so
    // troops equal in both may come in any order.
    std::ranges::sort(list, [](const auto& a, const auto& b) {
        const GdsTroop &x = TroopDesign(*a), &y = TroopDesign(*b);
        if (x.Star != y.Star) return x.Star > y.Star;
        return static_cast<int32_t>(x.Element) > static_cast<int32_t>(y.Element);
    });
    return list;
}

// The named troop only supplies the element and is left out itself, so it need not be visible. An
// id that is not held gives an empty list.
std::vector<std::shared_ptr<TroopData>> UserData::GetElementTroopsExceptThisId(std::string_view troopId) const {
    std::vector<std::shared_ptr<TroopData>> list;
    const TroopData* self = GetTroopDataById(troopId);
    if (!self) return list;
    const ElementEnum element = TroopDesign(*self).Element;
    for (const auto& troop : GetAllTroops())
        if (troop->Id != self->Id && Visible(*troop) && TroopDesign(*troop).Element == element) list.push_back(troop);
    std::ranges::sort(list, [](const auto& a, const auto& b) { return TroopDesign(*a).Star > TroopDesign(*b).Star; });
    return list;
}

// Only heroes of type "0" count, so another type at a higher level does not raise the result. With
// none held it is 0.
int32_t UserData::GetHighestHeroLevel() const {
    int32_t highest = 0;
    for (const auto& hero : GetAllHeroes())
        if (RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId).HeroType == "0")
            highest = std::max(highest, hero->Level);
    return highest;
}

// Uses the same type "0" filter as GetHighestHeroLevel. The two maxima are independent and may
// come from different heroes.
int32_t UserData::GetHighestHeroAscend() const {
    int32_t highest = 0;
    for (const auto& hero : GetAllHeroes())
        if (RequiredRecord(GdsManager::IdHeroDictionary, hero->BaseId).HeroType == "0")
            highest = std::max(highest, hero->AscensionLevel);
    return highest;
}

// Adds up three parts: the design's power for the hero's ascension, level, skill and star, the
// power of the worn pieces, and the talent power. The pieces come from the hero's own
// EquipmentInfos, so that list must be current.
int32_t UserData::GetHeroPower(const HeroData& hero) const {
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    std::vector<PowerEquipment> pieces;
    for (const auto& piece : hero.EquipmentInfos)
        if (piece) pieces.push_back(piece->ToPowerEquipment());
    int32_t power = design.GetPower(hero.AscensionLevel, hero.Level, hero.SkillLevel, hero.GrowStar);
    // The sums wrap on int32 overflow, where a plain signed addition would be undefined behaviour.
    power = base::WrapAdd(power, CommonUtils::GetEquipmentPower(hero.Id, pieces));
    return base::WrapAdd(power, hero.TalentPower);
}

std::string UserData::GetHighestHeroByPower() const {
    // This stays the answer when no hero is held or none has a power above 0, so callers must
    // expect "-1" as well as real ids.
    std::string best = "-1";
    int32_t bestPower = 0;
    for (const auto& hero : GetAllHeroes()) {
        const int32_t power = GetHeroPower(*hero);
        // The strict comparison lets the first of several equally strong heroes win, in dictionary
        // order.
        if (power > bestPower) {
            bestPower = power;
            best = hero->Id;
        }
    }
    return best;
}

// When several heroes share the design, the first in dictionary order is returned, which need not
// be the strongest. An empty string means none is held.
std::string UserData::GetFirstHeroIdByBaseId(std::string_view baseId) const {
    for (const auto& hero : GetAllHeroes())
        if (hero->BaseId == baseId) return hero->Id;
    return {};
}

std::string UserData::GetFirstTroopIdByBaseId(std::string_view baseId) const {
    for (const auto& troop : GetAllTroops())
        if (troop->BaseId == baseId) return troop->Id;
    return {};
}

// Finds the strongest troop of the element that the team does not already use. Troops hidden from
// the bag count too, as Visible is not asked here, and 0 means no candidate.
int32_t UserData::GetCurrentElementMaxPower(ElementEnum elementEnum, const TeamData& teamData) const {
    int32_t best = 0;
    for (const auto& troop : GetAllTroops()) {
        if (TroopDesign(*troop).Element != elementEnum) continue;
        // The team maps slots to troop ids, so the comparison is with the slot's value and not its
        // key.
        const bool inTeam =
            std::ranges::any_of(teamData.Troops, [&](const auto& slot) { return slot.second == troop->Id; });
        if (!inTeam) best = std::max(best, troop->Power);
    }
    return best;
}

int32_t UserData::GetNewHeroNumber() const {
    return static_cast<int32_t>(GetNewHeroListToCommand(GetAllHeroes()).size());
}

int32_t UserData::GetNewTroopNumber() const { return static_cast<int32_t>(GetNewTroopListToCommand().size()); }

bool UserData::CheckNewHero(std::string_view heroId) const {
    const HeroData* hero = GetHeroDataByGuid(heroId);
    if (!hero) throw KeyNotFoundException("The hero \"" + std::string(heroId) + "\" is not held.");
    // A flag of -1 marks a hero as new.
    return hero->Flag == -1;
}

bool UserData::CheckNewTroop(std::string_view troopId) const {
    const TroopData* troop = GetTroopDataById(troopId);
    if (!troop) throw KeyNotFoundException("The troop \"" + std::string(troopId) + "\" is not held.");
    // A hidden troop is not reported as new. GetNewTroopListToCommand applies the same two
    // conditions, so the single check and the count agree.
    return troop->Flag == -1 && Visible(*troop);
}

// Works on whichever heroes it is given, not only those held, and skips null entries.
std::vector<std::string> UserData::GetNewHeroListToCommand(const std::vector<std::shared_ptr<HeroData>>& heroDatas) {
    std::vector<std::string> ids;
    for (const auto& hero : heroDatas)
        if (hero && hero->Flag == -1) ids.push_back(hero->Id);
    return ids;
}

std::vector<std::string> UserData::GetNewTroopListToCommand() const {
    std::vector<std::string> ids;
    for (const auto& troop : GetAllTroops())
        if (troop->Flag == -1 && Visible(*troop)) ids.push_back(troop->Id);
    return ids;
}

// Returns the lowest number not in use: with "0", "1" and "3" held it gives "2". Nothing is
// reserved, so a second call before the hero is added returns the same id.
std::string UserData::HeroNewGuid(const UserData& userData) {
    for (int32_t id = 0;; ++id)
        if (!userData.GetHeroDataByGuid(std::to_string(id))) return std::to_string(id);
}

// The first handbook whose area list contains the kingdom's area wins. Handbook "1" is the
// fallback when the kingdom has no record, the table is absent or no handbook lists the area.
std::string UserData::GetHandBookId() const {
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, KingdomId);
    if (kingdom && GdsManager::IdHandBookDictionary)
        for (const auto& [id, handBook] : *GdsManager::IdHandBookDictionary)
            if (handBook && std::ranges::find(handBook->OpAreaList, kingdom->OpArea) != handBook->OpAreaList.end())
                return handBook->Id;
    return "1";
}

// Works out the heroes a training camp has finished by this time. Nullopt means the id is not a
// training camp of this player; an empty dictionary means a camp with nothing to collect. The
// heroes are only returned, not added to HeroDictionary.
std::optional<Dict<std::shared_ptr<HeroData>>> UserData::GenerateCollectHeroData(UserData* userData,
                                                                                 std::string_view id, int64_t time) {
    if (!userData || !userData->Buildings) return std::nullopt;
    auto it = userData->Buildings->find(id);
    if (it == userData->Buildings->end() || !it->second ||
        base::TryParseInt32(it->second->BaseId) != static_cast<int32_t>(BuildingEnum::TrainingCamp))
        return std::nullopt;
    const BuildingData& building = *it->second;
    const GdsTrainHero& train = RequiredRecord(GdsManager::IdTrainHeroDictionary, building.SelectId);
    const int64_t duration = train.TrainCost ? train.TrainCost->Duration : 0;
    // Counts whole durations since the start, capped at the number ordered. With a start of 1000,
    // a duration of 300 and a time of 1950, 950 / 300 gives 3, or 2 if only 2 were ordered. A
    // duration of 0 is caught first because it would divide by zero, and a time before the start
    // cannot give a positive count, so the loop does not run.
    const int64_t count =
        duration == 0 ? 0 : std::min<int64_t>((time - building.BeginTime) / duration, building.SelectCount);
    // The seed is the time itself, so the result depends on the exact time passed in and on the
    // sequence of draws. An extra draw, or one in another place, would change the heroes that
    // follow.
    BattleRandom random(static_cast<int32_t>(time));
    Dict<std::shared_ptr<HeroData>> heroes;
    int32_t nextId = userData->GetMaxSomethingCount(1);
    for (int64_t n = 0; n < count; ++n) {
        const int32_t r = random.Next(1, 10001);
        auto gain = std::ranges::find_if(train.Heroes, [&](const auto& hero) { return hero && hero->IsMatch(r); });
        // A draw that matches no entry yields no hero. It still uses up its turn and its random
        // number, but not an id, so the ids stay consecutive.
        if (gain == train.Heroes.end()) continue;
        auto hero = std::make_shared<HeroData>((*gain)->HeroId);
        hero->Id = std::to_string(nextId);
        nextId = base::WrapAdd(nextId, int32_t{1});
        heroes.insert_or_assign(hero->Id, hero);
    }
    return heroes;
}
