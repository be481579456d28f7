/*
 * Orders heroes, troops and equipment pieces by comparing two instance ids at a time, and keeps
 * the static team maps, chosen colours and stored sort methods that the lists share. A sort first
 * needs the team maps pointed at current data, by CommonHeroSortSetData or by the caller. Each
 * comparison then looks up both records of the signed-in player and runs down a chain of criteria,
 * where the first difference decides and a tie falls through to the next. Team membership goes
 * through one routine, CompareByTeam, which takes the hero or troop lookups as function pointers.
 * The sort methods pass through the engine settings as plain numbers and are checked when read
 * back.
 */
#include "features/heroes/roster/HeroCompareUtils.h"

#include <optional>

#include "base/Exceptions.h"
#include "base/ListSort.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

// An empty map with a fixed address, which SortCeTeam falls back to when there are no special
// teams. As a local static it is built on first call, so the initialiser of SortCeTeam can use it
// during static start-up.
HeroCompareUtils::TeamGroups& OwnSpecialTeams() {
    static HeroCompareUtils::TeamGroups empty;
    return empty;
}

// -1 when a comes first under "lower first", 1 when b does, 0 when equal.
template <class T>
int32_t LowerFirst(const T& a, const T& b) {
    // Needs only operator<, so it serves numbers and strings alike. LowerFirst(2, 5) gives -1 and
    // LowerFirst(5, 2) gives 1.
    return a < b ? -1 : (b < a ? 1 : 0);
}
template <class T>
int32_t HigherFirst(const T& a, const T& b) {
    // Swapping the arguments turns the order round while equal values still give 0: HigherFirst(2,
    // 5) is LowerFirst(5, 2), which is 1, so 5 comes first.
    return LowerFirst(b, a);
}

// The reference points into the object held by UserDataInstance, so it must not be kept after the
// signed-in player is replaced.
const UserData& SignedIn() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) throw InvalidOperationException("no player is signed in");
    return *user;
}

// Turns a null lookup into an exception, so the comparisons can use the record without checking
// it.
const HeroData& OwnedHero(const UserData& user, const std::string& id) {
    const HeroData* hero = user.GetHeroDataByGuid(id);
    if (!hero) throw KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    return *hero;
}

const TroopData& OwnedTroop(const UserData& user, const std::string& id) {
    const TroopData* troop = user.GetTroopDataById(id);
    if (!troop) throw KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    return *troop;
}

EquipmentData& OwnedEquipment(const UserData& user, const std::string& id) {
    const std::shared_ptr<EquipmentData> piece = user.GetEquipment(id);
    if (!piece) throw KeyNotFoundException("The given key '" + id + "' was not present in the dictionary.");
    return *piece;
}

const GdsHero& HeroDesign(const HeroData& hero) { return RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId); }
const GdsTroop& TroopDesign(const TroopData& troop) {
    return RequiredRecord(GdsManager::IdTroopDictionary, troop.BaseId);
}

using InTeams = std::optional<std::vector<std::string>> (*)(std::string_view, const Dict<TeamData>*,
                                                            const Dict<TeamData>*, const Dict<TeamData>*,
                                                            const Dict<Dict<TeamData>>*);
using InTeamsPos = std::optional<std::string> (*)(std::string_view, const Dict<TeamData>*, const Dict<TeamData>*,
                                                  const std::vector<std::string>&, const Dict<TeamData>*,
                                                  const Dict<Dict<TeamData>>*);

// The team codes a unit was found under. No value and an empty list both mean that it stands in no
// team, so front() may be read only after InTeam() is true.
struct TeamPlace {
    std::optional<std::vector<std::string>> codes;
    bool InTeam() const { return codes && !codes->empty(); }
};

// Reads the shared team maps at the moment of the call. They must therefore stay the same for the
// whole of a sort, or two comparisons in it could disagree.
TeamPlace PlaceOf(InTeams inTeams, const std::string& id) {
    return {inTeams(id, HeroCompareUtils::HeroSortTeam, HeroCompareUtils::SortNormalTeam,
                    HeroCompareUtils::SortArenaTeam, HeroCompareUtils::SortCeTeam)};
}

int32_t SlotOf(InTeamsPos inTeamsPos, const std::string& id, const std::vector<std::string>& codes) {
    const std::optional<std::string> slot =
        inTeamsPos(id, HeroCompareUtils::HeroSortTeam, HeroCompareUtils::SortNormalTeam, codes,
                   HeroCompareUtils::SortArenaTeam, HeroCompareUtils::SortCeTeam);
    // Equal first codes name a team holding both units, so a slot is always found there.
    return slot ? base::ParseInt32(*slot) : 0;
}

// Units in teams first, by first team code, then by slot in that team. byDifference gives the codes'
// difference (the troops' rule) in place of -1 or 1.
int32_t CompareByTeam(InTeams inTeams, InTeamsPos inTeamsPos, const std::string& id1, const std::string& id2,
                      bool byDifference) {
    const TeamPlace a = PlaceOf(inTeams, id1);
    const TeamPlace b = PlaceOf(inTeams, id2);
    // A tie here lets the caller go on to its next criterion, such as power.
    if (!a.InTeam() && !b.InTeam()) return 0;
    if (!a.InTeam()) return 1;
    if (!b.InTeam()) return -1;
    // Only the first code counts, even for a unit in several teams. It is compared as a number
    // because as text "10" would come before "9".
    const int32_t codeA = base::ParseInt32(a.codes->front());
    const int32_t codeB = base::ParseInt32(b.codes->front());
    // For codes 3 and 7 the troops' rule gives -4 and the heroes' rule -1; both put the first unit
    // in front.
    if (codeA != codeB) return byDifference ? base::WrapSub(codeA, codeB) : LowerFirst(codeA, codeB);
    // The slots are comparable because both units share the first team code here. Slots 1 and 4
    // give -3, so callers may rely on the sign but not on the size of the result.
    return base::WrapSub(SlotOf(inTeamsPos, id1, *a.codes), SlotOf(inTeamsPos, id2, *b.codes));
}

// Without engine settings the choice is dropped silently. Save follows every write, so a choice
// does not wait for some later save.
void SaveInt(std::string_view slot, int32_t value) {
    engine::Settings* settings = engine::Engine::CurrentSettings();
    if (!settings) return;
    settings->SetInt(slot, value);
    settings->Save();
}

}  // namespace

// These pointers do not own their maps. Whoever sets them must keep the maps alive until they are
// pointed elsewhere.
const HeroCompareUtils::Teams* HeroCompareUtils::HeroSortTeam = nullptr;
const HeroCompareUtils::Teams* HeroCompareUtils::SortNormalTeam = nullptr;
const HeroCompareUtils::Teams* HeroCompareUtils::SortArenaTeam = nullptr;
HeroCompareUtils::TeamGroups* HeroCompareUtils::SortCeTeam = &OwnSpecialTeams();
HeroFilterColorType HeroCompareUtils::HeroListPageViewColor = HeroFilterColorType::All;
HeroFilterColorType HeroCompareUtils::HeroBreakDownViewColor = HeroFilterColorType::All;
HeroFilterColorType HeroCompareUtils::LevelUpPageViewColor = HeroFilterColorType::All;
HeroFilterColorType HeroCompareUtils::EditTeamHeroPanelViewColor = HeroFilterColorType::All;
HeroFilterColorType HeroCompareUtils::ResurrectionHeroViewColor = HeroFilterColorType::All;
std::shared_ptr<UserData> HeroCompareUtils::_teamsOwner;

// Adds the design's power for the hero's current stats and skill level, the power of the worn
// equipment and the talent power: 1000, 200 and 50 make 1250. Nothing is cached, so the sum is
// worked out again for both heroes in each comparison that reaches the power step.
int32_t HeroCompareUtils::HeroPower(const UserData& user, const HeroData& hero) {
    std::vector<PowerEquipment> pieces;
    // A hero may have no equipment record at all, and a part may hold no piece; both simply add
    // nothing to the list.
    if (const std::optional<WornEquipments> worn = user.GetHeroEquippedEquipments(hero.Id))
        for (const auto& [part, piece] : *worn)
            if (piece) pieces.push_back(piece->ToPowerEquipment());
    int32_t power = HeroDesign(hero).GetStatPower(hero.Attack, hero.Defence, hero.Health, hero.SkillLevel);
    power = base::WrapAdd(power, CommonUtils::GetEquipmentPower(hero.Id, pieces));
    return base::WrapAdd(power, hero.TalentPower);
}

// Works from ids alone, so the equipment order can use it with the wearers' ids without fetching
// hero records.
int32_t HeroCompareUtils::HeroIdsCompareByTeam(const std::string& heroId1, const std::string& heroId2) {
    return CompareByTeam(&UserData::GetHeroInTeams, &UserData::GetHeroInTeamsPos, heroId1, heroId2, false);
}

int32_t HeroCompareUtils::HeroCompareByTeam(const HeroData& heroData1, const HeroData& heroData2) {
    return HeroIdsCompareByTeam(heroData1.Id, heroData2.Id);
}

// Takes the two heroes, not the pieces, and gives the same result as HeroCompareByTeam.
int32_t HeroCompareUtils::EquipmentCompareByTeam(const HeroData& heroData1, const HeroData& heroData2) {
    return HeroIdsCompareByTeam(heroData1.Id, heroData2.Id);
}

// Uses the troop lookups and asks for the code difference, so first codes 2 and 5 give -3 rather
// than -1.
int32_t HeroCompareUtils::TroopsCompareByTeam(const TroopData& troopData1, const TroopData& troopData2) {
    return CompareByTeam(&UserData::GetTroopInTeams, &UserData::GetTroopInTeamsPos, troopData1.Id, troopData2.Id, true);
}

// Puts Shu before Wei and gives units without a realm 7. The other realms sort by their own enum
// number, so a realm added with number 7 would tie with no realm and a higher one would come after
// it.
int32_t HeroCompareUtils::GetRealmSortCode(RealmEnum realm) {
    switch (realm) {
        case RealmEnum::RealmNone:
            return 7;
        case RealmEnum::Wei:
            return 2;
        case RealmEnum::Shu:
            return 1;
        default:
            return static_cast<int32_t>(realm);
    }
}

// The chain is team place (for Usage or break-down), lock (break-down only), the chosen method,
// power, element and design id. A result of 0 is possible, for two copies of one design with equal
// power for example.
int32_t HeroCompareUtils::HeroCompareMethod(const std::string& id1, const std::string& id2,
                                            HeroOrTroopSortMethod heroSortEnum, bool decompose) {
    const UserData& user = SignedIn();
    const HeroData& hero1 = OwnedHero(user, id1);
    const HeroData& hero2 = OwnedHero(user, id2);
    // Break-down applies the team step whatever the sort method is, so team heroes stay together
    // at the end of the list.
    if (heroSortEnum == HeroOrTroopSortMethod::Usage || decompose) {
        // Break-down lists put the heroes outside teams first, team heroes in reverse team and slot order.
        const int32_t c = HeroCompareByTeam(hero1, hero2);
        // The reversed result is brought down to 1 or -1: a slot difference of -3 becomes 1.
        if (c != 0) return decompose ? (c < 0 ? 1 : -1) : c;
    }
    // In a break-down list locked heroes come after unlocked ones, but only among heroes that tied
    // on team place.
    if (decompose && hero1.IsLock != hero2.IsLock) return hero1.IsLock ? 1 : -1;

    const GdsHero& design1 = HeroDesign(hero1);
    const GdsHero& design2 = HeroDesign(hero2);
    const auto element1 = static_cast<int32_t>(design1.Element);
    const auto element2 = static_cast<int32_t>(design2.Element);
    switch (heroSortEnum) {
        case HeroOrTroopSortMethod::Element:
            if (element1 != element2) return LowerFirst(element1, element2);
            break;
        case HeroOrTroopSortMethod::Ascend:
            if (hero1.AscensionLevel != hero2.AscensionLevel)
                return HigherFirst(hero1.AscensionLevel, hero2.AscensionLevel);
            break;
        case HeroOrTroopSortMethod::Star: {
            // A special hero and a filled Switch each count as one more star: Star 5 with both
            // gives 7. The sum is 64-bit, so the additions cannot overflow.
            auto starValue = [](const GdsHero& design, const HeroData& hero) {
                return int64_t{design.Star} + (design.IsSpHero ? 1 : 0) + (hero.Switch.empty() ? 0 : 1);
            };
            const int64_t star1 = starValue(design1, hero1), star2 = starValue(design2, hero2);
            if (star1 != star2) return HigherFirst(star1, star2);
            // GrowStar only separates heroes whose star values are equal; it does not add to them.
            if (hero1.GrowStar != hero2.GrowStar) return HigherFirst(hero1.GrowStar, hero2.GrowStar);
            break;
        }
        case HeroOrTroopSortMethod::Realm: {
            const int32_t realm1 = GetRealmSortCode(design1.RealmEnum);
            const int32_t realm2 = GetRealmSortCode(design2.RealmEnum);
            if (realm1 != realm2) return LowerFirst(realm1, realm2);
            break;
        }
        // Power needs no case of its own, as the power step below follows at once. Usage also
        // lands here once its team step has tied.
        default:
            break;
    }
    const int32_t power1 = HeroPower(user, hero1), power2 = HeroPower(user, hero2);
    if (power1 != power2) return HigherFirst(power1, power2);
    // Under the Element method the elements are already equal here, so this line matters for the
    // other methods.
    if (element1 != element2) return LowerFirst(element1, element2);
    return HigherFirst(hero1.BaseId, hero2.BaseId);
}

// Team place comes first for every sort value, unlike heroes, where it depends on the method.
// After that, Element gives element, power, star; Power gives power, element, star; any other
// value follows the same order as Element.
int32_t HeroCompareUtils::TroopsCompareMethod(const std::string& troopId1, const std::string& troopId2,
                                              TroopSortEnum troopSortEnum) {
    const UserData& user = SignedIn();
    const TroopData& troop1 = OwnedTroop(user, troopId1);
    const TroopData& troop2 = OwnedTroop(user, troopId2);
    if (const int32_t c = TroopsCompareByTeam(troop1, troop2); c != 0) return c;
    const GdsTroop& design1 = TroopDesign(troop1);
    const GdsTroop& design2 = TroopDesign(troop2);
    const auto element1 = static_cast<int32_t>(design1.Element);
    const auto element2 = static_cast<int32_t>(design2.Element);
    if (troopSortEnum == TroopSortEnum::Element && element1 != element2) return LowerFirst(element1, element2);
    if (troopSortEnum == TroopSortEnum::Power && troop1.Power != troop2.Power)
        return HigherFirst(troop1.Power, troop2.Power);
    // Reached with equal power under Power, or with equal elements under Element, so these two
    // lines supply whichever criterion has not been used yet.
    if (element1 != element2) return LowerFirst(element1, element2);
    if (troop1.Power != troop2.Power) return HigherFirst(troop1.Power, troop2.Power);
    return HigherFirst(design1.Star, design2.Star);
}

// teamStart decides which end the worn pieces go to: true puts them first in team order, false
// puts them last in reverse team order. Power, star and design id settle what is left.
int32_t HeroCompareUtils::EquipmentsCompareMethod(const std::string& equipmentId1, const std::string& equipmentId2,
                                                  bool teamStart, EquipmentSortEnum equipmentSortEnum) {
    const UserData& user = SignedIn();
    EquipmentData& piece1 = OwnedEquipment(user, equipmentId1);
    EquipmentData& piece2 = OwnedEquipment(user, equipmentId2);
    if (piece1.IsWear() && piece2.IsWear()) {
        // Team membership needs only the wearers' ids.
        const int32_t c = HeroIdsCompareByTeam(piece1.HeroId, piece2.HeroId);
        // A result of 0 means that neither wearer is in a team or that both share a place, as two
        // pieces on one hero do; the comparison then goes on below.
        if (c != 0) return teamStart ? c : (c < 0 ? 1 : -1);
    } else if (piece1.IsWear() != piece2.IsWear()) {
        // Exactly one piece is worn here. With teamStart true a worn first piece gives -1; with
        // teamStart false an unworn first piece gives -1.
        return piece1.IsWear() == teamStart ? -1 : 1;
    }
    // Locked pieces move back only when worn ones go last; with teamStart true the lock has no
    // effect on the order.
    if (!teamStart && piece1.LockStatus != piece2.LockStatus) return piece1.LockStatus ? 1 : -1;
    const int32_t power1 = piece1.GetEquipmentPower(), power2 = piece2.GetEquipmentPower();
    // Power sorts by power and then star. Any other value skips this line and sorts by star and
    // then power.
    if (equipmentSortEnum == EquipmentSortEnum::Power && power1 != power2) return HigherFirst(power1, power2);
    const int32_t star1 = piece1.Gds().Star, star2 = piece2.Gds().Star;
    if (star1 != star2) return HigherFirst(star1, star2);
    if (power1 != power2) return HigherFirst(power1, power2);
    // The lower design id comes first here, the opposite of the last step for heroes.
    return LowerFirst(piece1.BaseId, piece2.BaseId);
}

// Call it again after the signed-in player changes, since the maps keep pointing at the earlier
// player's data until then.
void HeroCompareUtils::CommonHeroSortSetData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Holding the player here keeps the map pointers taken below valid even if UserDataInstance is
    // replaced between this call and a sort.
    _teamsOwner = user;
    if (!user) {
        HeroSortTeam = SortNormalTeam = SortArenaTeam = nullptr;
        SortCeTeam = &OwnSpecialTeams();
        return;
    }
    // Takes the address of the player's own map rather than a copy, so later edits inside that map
    // are seen by the next sort.
    HeroSortTeam = user->Teams ? &*user->Teams : nullptr;
    SortNormalTeam = HeroSortTeam;
    SortArenaTeam = user->ArenaTeams ? &*user->ArenaTeams : nullptr;
    // Falls back to the shared empty map instead of null, because ResetStaticFields dereferences
    // SortCeTeam without a check.
    SortCeTeam = user->SpecialTeams ? &*user->SpecialTeams : &OwnSpecialTeams();
}

// Does not set the team maps itself, so the caller must have done so. Each id must belong to a
// hero the player holds, or the comparison throws out of the sort.
void HeroCompareUtils::CommonHeroSort(std::vector<std::string>& listSort, HeroOrTroopSortMethod sortType,
                                      bool decompose) {
    if (sortType == HeroOrTroopSortMethod::None || sortType == HeroOrTroopSortMethod::Normal) return;
    base::SortByComparison(listSort, [&](const std::string& a, const std::string& b) {
        return HeroCompareMethod(a, b, sortType, decompose);
    });
}

bool HeroCompareUtils::IsHeroInColor(HeroFilterColorType colorType, const GdsHero& gdsHero) {
    switch (colorType) {
        case HeroFilterColorType::All:
            return true;
        case HeroFilterColorType::Red:
            return gdsHero.Element == ElementEnum::Red;
        case HeroFilterColorType::Yellow:
            return gdsHero.Element == ElementEnum::Yellow;
        case HeroFilterColorType::Blue:
            return gdsHero.Element == ElementEnum::Blue;
        case HeroFilterColorType::Purple:
            return gdsHero.Element == ElementEnum::Purple;
        case HeroFilterColorType::Green:
            return gdsHero.Element == ElementEnum::Green;
    }
    // Reached only by a number outside the cases above, which then matches no hero.
    return false;
}

bool HeroCompareUtils::IsHeroInColor(HeroFilterColorType colorType, std::string_view baseId) {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, baseId);
    // The design is looked up before the colour is considered, so an unknown id is refused even
    // under All.
    return design && IsHeroInColor(colorType, *design);
}

// Stores the enum's number, so renumbering HeroOrTroopSortMethod would change what settings
// already saved mean.
void HeroCompareUtils::_saveSortType(HeroOrTroopSortMethod sortType, std::string_view slot) {
    SaveInt(slot, static_cast<int32_t>(sortType));
}

HeroOrTroopSortMethod HeroCompareUtils::_loadSortType(std::string_view slot, HeroOrTroopSortMethod defaultType,
                                                      bool noUse) {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    // Without settings the default takes the place of the stored number and goes through the same
    // check.
    const int32_t stored =
        settings ? settings->GetInt(slot, static_cast<int32_t>(defaultType)) : static_cast<int32_t>(defaultType);
    return _checkSaveSortType(stored, defaultType, noUse);
}

// Only the stored number is tested against the accepted methods. The default is returned as given,
// so a caller that passes noUse should not pass Usage as its default.
HeroOrTroopSortMethod HeroCompareUtils::_checkSaveSortType(int32_t sortMethod, HeroOrTroopSortMethod defaultType,
                                                           bool noUse) {
    HeroOrTroopSortMethod method = defaultType;
    switch (static_cast<HeroOrTroopSortMethod>(sortMethod)) {
        // Element and Ascend can be sorted by but are not restored: either one read from the
        // settings gives the default.
        case HeroOrTroopSortMethod::Power:
        case HeroOrTroopSortMethod::Star:
        case HeroOrTroopSortMethod::Realm:
        case HeroOrTroopSortMethod::Usage:
            method = static_cast<HeroOrTroopSortMethod>(sortMethod);
            break;
        default:
            break;
    }
    if (noUse && method == HeroOrTroopSortMethod::Usage) method = defaultType;
    return method;
}

void HeroCompareUtils::CommonHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, SortMethodSlot);
}
HeroOrTroopSortMethod HeroCompareUtils::CommonHeroLoadSortType() {
    return _loadSortType(SortMethodSlot, HeroOrTroopSortMethod::Power, false);
}
void HeroCompareUtils::SortBreakDownHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, SortBreakDownSlot);
}
// Passing true for noUse makes a stored Usage come back as Power on this screen; the level-up page
// does the same.
HeroOrTroopSortMethod HeroCompareUtils::SortBreakDownHeroLoadSortType() {
    return _loadSortType(SortBreakDownSlot, HeroOrTroopSortMethod::Power, true);
}
void HeroCompareUtils::LevelUpPageHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, LevelUpPageSlot);
}
HeroOrTroopSortMethod HeroCompareUtils::LevelUpPageHeroLoadSortType() {
    return _loadSortType(LevelUpPageSlot, HeroOrTroopSortMethod::Power, true);
}
void HeroCompareUtils::ResurrectionHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, ResurrectionSlot);
}
HeroOrTroopSortMethod HeroCompareUtils::ResurrectionHeroLoadSortType() {
    return _loadSortType(ResurrectionSlot, HeroOrTroopSortMethod::Power, false);
}
void HeroCompareUtils::TroopHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, TroopSortMethodSlot);
}
HeroOrTroopSortMethod HeroCompareUtils::TroopHeroLoadSortType() {
    return _loadSortType(TroopSortMethodSlot, HeroOrTroopSortMethod::Power, false);
}
void HeroCompareUtils::EquipmentHeroSaveSortType(HeroOrTroopSortMethod sortType) {
    _saveSortType(sortType, EquipmentSortMethodSlot);
}
// The one loader that falls back to Star instead of Power.
HeroOrTroopSortMethod HeroCompareUtils::EquipmentHeroLoadSortType() {
    return _loadSortType(EquipmentSortMethodSlot, HeroOrTroopSortMethod::Star, false);
}

void HeroCompareUtils::ResetStaticFields() {
    HeroSortTeam = SortNormalTeam = SortArenaTeam = nullptr;
    // Empties whichever map is pointed at, which can be the player's own special teams. It has to
    // run before _teamsOwner is released, since that may be the last thing keeping the map alive.
    SortCeTeam->clear();
    SortCeTeam = &OwnSpecialTeams();
    // Comes after the map pointers have been moved away, so none of them is left pointing into
    // player data freed here.
    _teamsOwner = nullptr;
    HeroListPageViewColor = HeroBreakDownViewColor = LevelUpPageViewColor = EditTeamHeroPanelViewColor =
        ResurrectionHeroViewColor = HeroFilterColorType::All;
}
