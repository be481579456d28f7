#pragma once
// The orders of every list of the player's heroes, troops and equipment, the colour filter of the hero lists,
// the colour chosen on each list screen (kept for the run) and the sort method chosen on each screen (kept in
// the stored settings). Comparisons take instance ids of held units and read the signed-in player's records;
// an id the player does not hold is a KeyNotFoundException. A comparison is negative when the first comes
// first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/equipment/model/EquipmentSortEnum.h"
#include "features/heroes/roster/HeroSortEnums.h"
#include "net/records/TeamData.h"
#include "player/records/RecordMaps.h"

class GdsHero;
class HeroData;
class TroopData;
class UserData;
enum class RealmEnum : int32_t;

class HeroCompareUtils {
public:
    using Teams = Dict<TeamData>;
    using TeamGroups = Dict<Dict<TeamData>>;

    // The team maps that team membership is read from. They belong to the player data or the team editor;
    // callers point them right before they sort, since every sorting screen shares them.
    static const Teams* HeroSortTeam;    // searched first: the team being edited, or the player's teams
    static const Teams* SortNormalTeam;  // the player's normal teams
    static const Teams* SortArenaTeam;   // the player's arena teams
    static TeamGroups* SortCeTeam;       // the player's special teams; never null

    // The colour chosen on each list screen; in memory only.
    static HeroFilterColorType HeroListPageViewColor;
    static HeroFilterColorType HeroBreakDownViewColor;
    static HeroFilterColorType LevelUpPageViewColor;
    static HeroFilterColorType EditTeamHeroPanelViewColor;
    static HeroFilterColorType ResurrectionHeroViewColor;

    // Stored-setting keys of the screens' sort methods.
    static constexpr std::string_view LevelUpPageSlot = "SortLevelUpPageMethodEnum";
    static constexpr std::string_view ResurrectionSlot = "SortResurrectionMethodEnum";
    static constexpr std::string_view SortBreakDownSlot = "SortBreakDownMethodEnum";
    static constexpr std::string_view SortMethodSlot = "SortMethodEnum";
    static constexpr std::string_view TroopSortMethodSlot = "TroopSortMethodEnum";
    static constexpr std::string_view EquipmentSortMethodSlot = "EquipmentSortMethodEnum";

    static int32_t HeroCompareMethod(const std::string& id1, const std::string& id2, HeroOrTroopSortMethod heroSortEnum,
                                     bool decompose);
    // Heroes in teams first, by team code, then by slot; 0 when neither stands in a team.
    static int32_t HeroCompareByTeam(const HeroData& heroData1, const HeroData& heroData2);
    static int32_t EquipmentCompareByTeam(const HeroData& heroData1, const HeroData& heroData2);
    // Shu, Wei, Wu, Qun, Han, Xian, then no realm.
    static int32_t GetRealmSortCode(RealmEnum realm);
    static int32_t TroopsCompareMethod(const std::string& troopId1, const std::string& troopId2,
                                       TroopSortEnum troopSortEnum);
    static int32_t TroopsCompareByTeam(const TroopData& troopData1, const TroopData& troopData2);
    static int32_t EquipmentsCompareMethod(const std::string& equipmentId1, const std::string& equipmentId2,
                                           bool teamStart, EquipmentSortEnum equipmentSortEnum);

    // Points the team maps at the signed-in player's teams.
    static void CommonHeroSortSetData();
    // Sorts in place by HeroCompareMethod; None and Normal keep the list's order.
    static void CommonHeroSort(std::vector<std::string>& listSort, HeroOrTroopSortMethod sortType, bool decompose);

    static bool IsHeroInColor(HeroFilterColorType colorType, const GdsHero& gdsHero);
    // False for a design id the hero table lacks.
    static bool IsHeroInColor(HeroFilterColorType colorType, std::string_view baseId);

    static void CommonHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod CommonHeroLoadSortType();
    static void SortBreakDownHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod SortBreakDownHeroLoadSortType();
    static void LevelUpPageHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod LevelUpPageHeroLoadSortType();
    static void ResurrectionHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod ResurrectionHeroLoadSortType();
    static void TroopHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod TroopHeroLoadSortType();
    static void EquipmentHeroSaveSortType(HeroOrTroopSortMethod sortType);
    static HeroOrTroopSortMethod EquipmentHeroLoadSortType();

    // The stored number under the slot; defaultType when absent, when not Power, Star, Realm or Usage, and for
    // Usage when noUse.
    static void _saveSortType(HeroOrTroopSortMethod sortType, std::string_view slot);
    static HeroOrTroopSortMethod _loadSortType(std::string_view slot, HeroOrTroopSortMethod defaultType, bool noUse);
    static HeroOrTroopSortMethod _checkSaveSortType(int32_t sortMethod, HeroOrTroopSortMethod defaultType, bool noUse);

    // Team maps back to none (the special teams emptied in place) and every colour back to All.
    static void ResetStaticFields();

private:
    static int32_t HeroIdsCompareByTeam(const std::string& heroId1, const std::string& heroId2);
    static int32_t HeroPower(const UserData& user, const HeroData& hero);
    // Keeps the player data whose maps CommonHeroSortSetData pointed at alive until the next reset.
    static std::shared_ptr<UserData> _teamsOwner;
};
