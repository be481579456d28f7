// The player state's city: building queries by kind, the unlocked tiles, the upgrade queue, the research test,
// the gem price of finishing work at once, completion of due work and the storage capacities.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsWanted.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

// Works on the player's Buildings map from slot id to building, where the map may be absent and an
// entry may be null. Queries by kind share one filtered walk, and those bound to tiles add the
// unlocked area, whose index comes through this hook; while it is unset, no tile counts as
// unlocked. Finishing work takes two stages: the tick pass builds commands for due slots without
// touching them, and the completion call then changes the slot according to its state. An upgrade
// ends there at once, while crafting and research keep their state until collected.
// UpgradingBuildingCount is a running counter that InitBuildings rebuilds and each finished
// upgrade lowers.
std::function<int32_t(UserData&, std::vector<std::vector<int32_t>>&)> UserData::GetMaxAreasUnlockedIndexFunc;

namespace {

// Serves three purposes: the level reported when no building is found, the capacity of a resource
// without a limit, and a piece time that is practically never reached.
constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
constexpr std::string_view kWorkCompleteCommand = "building_work_complete";

using S = GdsEnumBuildingState;

// A null entry or a BaseId that is no number belongs to no kind, because an empty optional never
// equals a value. Visitors behind this test can therefore dereference the building without
// checking it again.
bool IsKind(const std::shared_ptr<BuildingData>& building, BuildingEnum kind) {
    return building && base::TryParseInt32(building->BaseId) == static_cast<int32_t>(kind);
}

// Calls visit(slot id, building) for every building of the kind, in map order.
template <class Visit>
void ForEachOfKind(const OptDict<std::shared_ptr<BuildingData>>& buildings, BuildingEnum kind, Visit&& visit) {
    // Without a map the visitor never runs, so callers fall back on their starting value: a count
    // of 0, an empty list or no building.
    if (!buildings) return;
    for (const auto& [id, building] : *buildings)
        if (IsKind(building, kind)) visit(id, building);
}

// The building's own Id, read as a number, is its tile number. An Id that is no number lies on no
// tile.
bool OnTile(const BuildingData& building, const std::vector<int32_t>& tiles) {
    const std::optional<int32_t> tile = base::TryParseInt32(building.Id);
    return tile && std::ranges::find(tiles, *tile) != tiles.end();
}

// The lowest-level building of the kind on the tiles: (slot id, level), the first of equal levels; (none,
// 2147483647) when there is none.
std::pair<std::optional<std::string>, int32_t> LowestOnTiles(const OptDict<std::shared_ptr<BuildingData>>& buildings,
                                                             BuildingEnum kind, const std::vector<int32_t>& tiles) {
    std::pair<std::optional<std::string>, int32_t> best{std::nullopt, kNone};
    ForEachOfKind(buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        // The level is compared first, so the Id is parsed and the tile list searched only for a
        // building that would win. The strict comparison keeps the earlier of two equals: levels
        // 4, 2, 2 give the second building.
        if (building->Level < best.second && OnTile(*building, tiles)) best = {building->Id, building->Level};
    });
    return best;
}

// The number of the first resource a cost asks for; 0 without a cost or a resource.
int32_t FirstResourceNumber(const std::shared_ptr<Cost>& cost) {
    // The empty list has to be ruled out before front(), which has no defined result on an empty
    // vector.
    if (!cost || !cost->CostResourceList || cost->CostResourceList->empty()) return 0;
    return cost->CostResourceList->front().ResourceNumber;
}

int32_t DurationOf(const std::shared_ptr<Cost>& cost) { return cost ? cost->Duration : 0; }

// Elapsed seconds of the running work, cut to 32 bits.
int32_t Elapsed(const BuildingData& building, int64_t now) {
    // Negative when now lies before BeginTime; ExchangeTimeToGem accepts such a value.
    return static_cast<int32_t>(base::WrapSub(now, building.BeginTime));
}

bool IsCraftingBuilding(BuildingEnum kind) { return kind == BuildingEnum::TrainingCamp || kind == BuildingEnum::Forge; }

// An index outside the list on either side reads as 0: with three entries, 0 to 2 are read, while
// -1 and 3 give 0.
template <class T>
int32_t EntryOr0(const std::vector<T>& list, int64_t index, int32_t (*read)(const T&)) {
    if (index < 0 || static_cast<uint64_t>(index) >= list.size()) return 0;
    return read(list[static_cast<size_t>(index)]);
}

}  // namespace

int32_t UserData::IronStorageHighestLevel() const {
    return GetHighestBuildingLevelByBuildingType(BuildingEnum::IronStorage);
}
int32_t UserData::FoodStorageHighestLevel() const {
    return GetHighestBuildingLevelByBuildingType(BuildingEnum::FoodStorage);
}
int32_t UserData::HouseHighestLevel() const { return GetHighestBuildingLevelByBuildingType(BuildingEnum::House); }
int32_t UserData::ForgeHighestLevel() const { return GetHighestBuildingLevelByBuildingType(BuildingEnum::Forge); }
int32_t UserData::TrainingCampHighestLevel() const {
    return GetHighestBuildingLevelByBuildingType(BuildingEnum::TrainingCamp);
}
int32_t UserData::BarrackHighestLevel() const { return GetHighestBuildingLevelByBuildingType(BuildingEnum::Barrack); }

// Starts from 0, so having no building of the kind and having only level 0 ones give the same
// answer.
int32_t UserData::GetHighestBuildingLevelByBuildingType(BuildingEnum kind) const {
    int32_t highest = 0;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        highest = std::max(highest, building->Level);
    });
    return highest;
}

int32_t UserData::GetBuildingCountByBuildingType(BuildingEnum kind) const {
    int32_t count = 0;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>&) { ++count; });
    return count;
}

// Only a level above 0 can win, so the result is null when every building of the kind is at level
// 0; levels 3, 5, 5 give the first 5. The pointer is borrowed from Buildings and lasts only as
// long as the building is kept there.
BuildingData* UserData::GetHighestBuildingDataLevelByBuildingType(BuildingEnum kind) const {
    BuildingData* best = nullptr;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        if (building->Level > (best ? best->Level : 0)) best = building.get();
    });
    return best;
}

// Takes the first building of the kind in map order, not the highest. At least one must exist,
// otherwise it throws; GetHighestBuildingLevelByBuildingType answers 0 in that case.
int32_t UserData::GetBuildingLevelByType(BuildingEnum kind) const {
    std::optional<int32_t> level;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        if (!level) level = building->Level;
    });
    if (!level) throw InvalidOperationException("Sequence contains no matching element");
    return *level;
}

// The list shares ownership, so its buildings stay alive even if their slots are changed
// afterwards.
std::vector<std::shared_ptr<BuildingData>> UserData::GetBuildingsByBuildingEnum(BuildingEnum kind) const {
    std::vector<std::shared_ptr<BuildingData>> list;
    ForEachOfKind(Buildings, kind,
                  [&](const std::string&, const std::shared_ptr<BuildingData>& building) { list.push_back(building); });
    return list;
}

// None marks a kind whose number no buff governs; GetBuildingMaxCountByBuildingType turns that
// into a maximum of one. A new kind that may stand more than once needs its case here.
BuffEffectEnum UserData::GetUpgradeBuffEnumByBuilding(BuildingEnum kind) const {
    switch (kind) {
        case BuildingEnum::Farm:
            return BuffEffectEnum::MaxFarm;
        case BuildingEnum::FoodStorage:
            return BuffEffectEnum::MaxFoodStorage;
        case BuildingEnum::Mine:
            return BuffEffectEnum::MaxMine;
        case BuildingEnum::IronStorage:
            return BuffEffectEnum::MaxIronStorage;
        case BuildingEnum::House:
            return BuffEffectEnum::MaxHouse;
        case BuildingEnum::TrainingCamp:
            return BuffEffectEnum::MaxTrainingCamp;
        case BuildingEnum::Forge:
            return BuffEffectEnum::MaxForge;
        case BuildingEnum::Barrack:
            return BuffEffectEnum::MaxBarrack;
        default:
            return BuffEffectEnum::None;
    }
}

int32_t UserData::GetBuildingMaxCountByBuildingType(BuildingEnum kind) {
    const BuffEffectEnum buff = GetUpgradeBuffEnumByBuilding(kind);
    if (buff == BuffEffectEnum::None) return 1;
    // The stronghold's own upgrade buffs keep the player's maximum of the kind raised.
    const GdsBuilding& stronghold = *GdsManager::GetGdsBuilding(BuildingEnum::Stronghold);
    const auto* effect = stronghold.UpgradeBuff.get(buff);
    if (!effect || !*effect)
        throw KeyNotFoundException("The stronghold's upgrade buffs have no " + std::string(base::EnumName(buff)) + ".");
    // The attribute is evaluated for this player. An effect without an attribute allows 0
    // buildings, and since no count is below 0, both availability tests then refuse the kind.
    return (*effect)->Attr ? static_cast<int32_t>((*effect)->Attr->GetValue(this, nullptr)) : 0;
}

// The tests run in a fixed order and the first failure is reported: a player who lacks both the
// player level and the stronghold level sees only PlayerLevelNotEnough. The levels come from the
// first entry of the design; without a cost there, both are skipped and only the count decides.
// All buildings of the kind count here, on unlocked tiles or not.
BuildingAvailableStatus UserData::GetBuildingAvailableStatus(std::string_view buildingId, UserData& userData) {
    const GdsBuilding& design = RequiredRecord(GdsManager::IdBuildingDictionary, buildingId);
    if (design.BasicAttr.empty() || !design.BasicAttr.front())
        throw ArgumentOutOfRangeException("The building record \"" + design.Id + "\" has no levels.", "index");
    const std::shared_ptr<Cost>& cost = design.BasicAttr.front()->UpgradeCost;
    if (cost && userData.Level < cost->MinPlayerLevel) return BuildingAvailableStatus::PlayerLevelNotEnough;
    if (cost && userData.StrongHoldLevel() < cost->MinStrongholdLevel)
        return BuildingAvailableStatus::StrongHoldLevelNotEnough;
    // The record id doubles as the number of the building kind, the same link IsKind relies on for
    // BaseId.
    const std::optional<int32_t> number = base::TryParseInt32(buildingId);
    if (!number) throw FormatException("The building record id \"" + std::string(buildingId) + "\" is no number.");
    const auto kind = static_cast<BuildingEnum>(*number);
    return userData.GetBuildingCountByBuildingType(kind) < userData.GetBuildingMaxCountByBuildingType(kind)
               ? BuildingAvailableStatus::CanBuild
               : BuildingAvailableStatus::BuildMaxCount;
}

std::vector<int32_t> UserData::GetUnlockedTiles() {
    // Needed only as the hook's second argument; what it holds afterwards is not read here.
    std::vector<std::vector<int32_t>> rows;
    const int32_t index = GetMaxAreasUnlockedIndexFunc ? GetMaxAreasUnlockedIndexFunc(*this, rows) : -1;
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    // No hook, a negative index or missing settings mean that no tile is unlocked. The counts on
    // unlocked tiles then come out as 0 and CanBuildBuilding refuses every kind. An index past the
    // table is treated as an error instead.
    if (index < 0 || !setting || !setting->Building) return {};
    const auto& areas = setting->Building->AreaToTiles;
    if (static_cast<size_t>(index) >= areas.size())
        throw ArgumentOutOfRangeException("The unlocked area " + std::to_string(index) + " is not in AreaToTiles.",
                                          "index");
    return areas[static_cast<size_t>(index)];
}

// The tiles are fetched once before the walk, so the hook runs once per call and not once per
// building.
int32_t UserData::GetUnlockedBuildingCountByBuildingEnum(BuildingEnum kind) {
    const std::vector<int32_t> tiles = GetUnlockedTiles();
    int32_t count = 0;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        if (OnTile(*building, tiles)) ++count;
    });
    return count;
}

std::optional<std::string> UserData::GetMinLevelBuildingByBuildingEnum(BuildingEnum kind) {
    return LowestOnTiles(Buildings, kind, GetUnlockedTiles()).first;
}

// With no building of the kind on unlocked tiles this is 2147483647, not 0, so callers must not
// take the result for a real level unchecked.
int32_t UserData::GetBuildingMinLevelByBuildingEnum(BuildingEnum kind) {
    return LowestOnTiles(Buildings, kind, GetUnlockedTiles()).second;
}

// It is enough to compare the lowest level: with the stronghold at 7, levels 7 and 8 pass, 6 and 7
// do not. Without any building of the kind on unlocked tiles the answer is true, as the lowest
// level is then 2147483647.
bool UserData::IsAllThatBuildingReachMaxLevel(BuildingEnum kind) {
    return GetBuildingMinLevelByBuildingEnum(kind) >= StrongHoldLevel();
}

// Looks for the kind's id among the conversions that the level 0 entries of Plain and Ruin offer.
// Plain is asked first and wins if both list it; None means that neither converts into the kind.
BuildingEnum UserData::GetBaseBuildingEnumByBuildingEnum(BuildingEnum kind) {
    const GdsBuilding& design = *GdsManager::GetGdsBuilding(kind);
    for (BuildingEnum base : {BuildingEnum::Plain, BuildingEnum::Ruin}) {
        const BasicAttrItem* level0 = GdsManager::GetGdsBuildingBasicAttrItem(base, 0);
        if (level0 && std::ranges::find(level0->ConvertTo, design.Id) != level0->ConvertTo.end()) return base;
    }
    return BuildingEnum::None;
}

// A new building replaces a Plain or Ruin one, so at least one of the matching base must stand on
// an unlocked tile. The maximum is then compared with the buildings on unlocked tiles only, unlike
// in GetBuildingAvailableStatus, which counts them all.
bool UserData::CanBuildBuilding(BuildingEnum kind) {
    if (GetUnlockedBuildingCountByBuildingEnum(GetBaseBuildingEnumByBuildingEnum(kind)) < 1) return false;
    return GetUnlockedBuildingCountByBuildingEnum(kind) < GetBuildingMaxCountByBuildingType(kind);
}

// VipGetUpgradingBuilding returns two entries even without buildings, so front() always has
// something to read.
std::optional<std::string> UserData::GetUpgradingBuilding() const { return VipGetUpgradingBuilding().front(); }

// Gives the first and the last upgrading slot in map order. With a single upgrade both entries
// hold the same id, with none both are empty, and with three the middle one is not reported.
std::vector<std::optional<std::string>> UserData::VipGetUpgradingBuilding() const {
    std::vector<std::optional<std::string>> ends{std::nullopt, std::nullopt};
    if (!Buildings) return ends;
    for (const auto& [id, building] : *Buildings) {
        if (!building || building->BuildingState() != S::Upgrading) continue;
        if (!ends[0]) ends[0] = id;
        ends[1] = id;
    }
    return ends;
}

// The highest level among buildings not busy upgrading, crafting or researching, the first of
// equals. Unlike in GetHighestBuildingDataLevelByBuildingType, a level 0 building can be chosen;
// the result is empty when all are busy.
std::optional<std::string> UserData::GetFreeResearchBuildingByMaxLevel(BuildingEnum kind) const {
    const BuildingData* best = nullptr;
    ForEachOfKind(Buildings, kind, [&](const std::string&, const std::shared_ptr<BuildingData>& building) {
        const S state = building->BuildingState();
        if (state == S::Upgrading || state == S::Crafting || state == S::Researching) return;
        if (!best || building->Level > best->Level) best = building.get();
    });
    return best ? std::optional<std::string>(best->Id) : std::nullopt;
}

// Judges by the selected plan and not by the building's state. Training camps are looked up in the
// hero plans and forges in the item plans; if that dictionary is absent, nothing has been
// researched yet and any selected plan counts as being researched.
bool UserData::BuildingIsResearch(std::string_view slotId) const {
    const std::shared_ptr<BuildingData>* found = Buildings ? Buildings->get(slotId) : nullptr;
    if (!found || !*found || (*found)->SelectId.empty()) return false;
    const BuildingData& building = **found;
    const OptDict<int32_t>* plans = nullptr;
    if (building.BuildingEnum() == BuildingEnum::TrainingCamp)
        plans = &HeroProductionPlans;
    else if (building.BuildingEnum() == BuildingEnum::Forge)
        plans = &ItemProductionPlans;
    else
        return false;
    // A selected plan that is not yet among the researched ones is being researched.
    return !*plans || !(*plans)->contains(building.SelectId);
}

// Both outputs are cleared first, so an empty slot leaves them null. For a filled slot they are
// set even when the answer is false: a BeginTime of 0 means that no work is running. The building
// pointer is borrowed from userData.
bool UserData::BuildingIsWorking(const UserData& userData, std::string_view slotId, BuildingData*& building,
                                 const GdsBuilding*& gdsBuilding) {
    building = nullptr;
    gdsBuilding = nullptr;
    const std::shared_ptr<BuildingData>* found = userData.Buildings ? userData.Buildings->get(slotId) : nullptr;
    if (!found || !*found) return false;
    building = found->get();
    gdsBuilding = GdsManager::GetGdsBuilding(building->BuildingEnum());
    return building->BeginTime != 0;
}

int32_t UserData::GetSkipBuildingWorkGemNumber(const UserData& userData, std::string_view slotId, int64_t now) {
    BuildingData* building = nullptr;
    const GdsBuilding* design = nullptr;
    if (!BuildingIsWorking(userData, slotId, building, design)) return 0;
    switch (building->BuildingState()) {
        case S::Upgrading:
            return GetSkipUpgradeGemNumber(*building, *design, now);
        case S::Crafting:
            return GetSkipCraftOrTrainGemNumber(*building, now);
        case S::Researching:
            return GetSkipResearchGemNumber(*building, now);
        default:
            return 0;
    }
}

int32_t UserData::GetSkipUpgradeGemNumber(const BuildingData& building, const GdsBuilding& gdsBuilding, int64_t now) {
    if (building.Level < 0 || static_cast<size_t>(building.Level) >= gdsBuilding.BasicAttr.size() ||
        !gdsBuilding.BasicAttr[static_cast<size_t>(building.Level)])
        throw ArgumentOutOfRangeException(
            "The building record \"" + gdsBuilding.Id + "\" has no level " + std::to_string(building.Level) + ".",
            "index");
    // Level rises only at completion, so during the upgrade it still points at the entry whose
    // costs belong to the running step.
    const BasicAttrItem& level = *gdsBuilding.BasicAttr[static_cast<size_t>(building.Level)];
    return ExchangeTimeToGem(DurationOf(level.UpgradeCost), FirstResourceNumber(level.UpgradeSkipCost),
                             Elapsed(building, now));
}

int32_t UserData::GetSkipCraftOrTrainGemNumber(const BuildingData& building, int64_t now) {
    const BuildingEnum kind = building.BuildingEnum();
    if (!IsCraftingBuilding(kind)) return 0;
    const int32_t pieceTime = DurationOf(GdsManager::GetGdsBuildingCraftOrTrainCost(kind, building.SelectId));
    const int32_t pieceGems =
        FirstResourceNumber(GdsManager::GetGdsBuildingSkipCraftOrTrainCost(kind, building.SelectId));
    // Time and gems are both scaled to the whole batch before the share is taken. Three pieces of
    // 60 seconds and 5 gems make 180 seconds and 15 gems; after 90 seconds half is left, and 7.5
    // is rounded up to 8.
    return ExchangeTimeToGem(base::WrapMul(pieceTime, building.SelectCount),
                             base::WrapMul(pieceGems, building.SelectCount), Elapsed(building, now));
}

// Same pricing as for crafting, but SelectCount plays no part: a research is priced as a single
// piece of work.
int32_t UserData::GetSkipResearchGemNumber(const BuildingData& building, int64_t now) {
    const BuildingEnum kind = building.BuildingEnum();
    if (!IsCraftingBuilding(kind)) return 0;
    return ExchangeTimeToGem(DurationOf(GdsManager::GetGdsBuildingResearchCost(kind, building.SelectId)),
                             FirstResourceNumber(GdsManager::GetGdsBuildingSkipResearchCost(kind, building.SelectId)),
                             Elapsed(building, now));
}

int32_t UserData::ExchangeTimeToGem(int32_t totalTime, int32_t totalGems, int32_t elapsed) {
    // Work that takes no time has nothing to skip, and the division below needs a total other than
    // 0.
    if (totalTime == 0) return 0;
    // No lower bound: an elapsed time below 0 asks more than the total.
    const float fraction = std::min(static_cast<float>(elapsed) / static_cast<float>(totalTime), 1.0f);
    // Charges the share of time still left, rounded up: 25 of 100 seconds at 10 gems leave 7.5, so
    // 8 gems. From 100 seconds on the price is 0, while an elapsed time of -50 gives 15.
    return base::ToInt32(std::ceil((1.0f - fraction) * static_cast<float>(totalGems)));
}

// Here the share is the time left until WorkTime, where the other overload starts from the time
// elapsed. With a cool-down of 600 seconds, 150 left and a cost of 20 gems, the price is 5. The
// cap at 1 keeps a longer wait from costing more than the full price.
int32_t UserData::ExchangeTimeToGem(WantedType wantedType) const {
    const std::string key = std::to_string(static_cast<int32_t>(wantedType));
    const WantedData* wanted = WantedDictionary ? WantedDictionary->get(key) : nullptr;
    if (!wanted) throw KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    const GdsWanted& design = RequiredRecord(GdsManager::IdWantedDictionary, wanted->BaseId);
    // An order without a cool-down has nothing to skip (the share would divide by zero).
    if (design.CollDownDuration <= 0) return 0;
    const float fraction = std::min(
        static_cast<float>(base::WrapSub(wanted->WorkTime, UpdateTime)) / static_cast<float>(design.CollDownDuration),
        1.0f);
    const int32_t gems = design.SkipCost ? design.SkipCost->GemsConsumed : 0;
    return base::ToInt32(std::ceil(fraction * static_cast<float>(gems)));
}

bool UserData::HaveSomethingToCollect(const BuildingData& building, int64_t time) {
    const S state = building.BuildingState();
    if (building.BeginTime == 0 || (state != S::Researching && state != S::Crafting)) return false;
    // A batch whose end is reached counts as collectable whatever its piece time. Before that, the
    // last line asks whether a first piece is done.
    if (time >= building.EndTime && building.SelectCount > 0) return true;
    const BuildingEnum kind = building.BuildingEnum();
    int64_t pieceTime = kNone;
    if (IsCraftingBuilding(kind)) {
        const std::shared_ptr<Cost> cost = state == S::Researching
                                               ? GdsManager::GetGdsBuildingResearchCost(kind, building.SelectId)
                                               : GdsManager::GetGdsBuildingCraftOrTrainCost(kind, building.SelectId);
        if (cost) pieceTime = cost->Duration;
    }
    // Strictly more than one piece time must have passed: work begun at 1000 with pieces of 60
    // seconds qualifies from 1061 on. Without a known cost the piece time stays at 2147483647, so
    // running work is not reported early.
    return base::WrapSub(time, building.BeginTime) > pieceTime;
}

// A resource and its Max counterpart share one limit, so either may be asked for. Kinds not listed
// have a capacity of 0, which callers cannot tell from a real limit of 0.
int32_t UserData::GetStorageCapacity(PlayerResourceEnum kind) const {
    using R = PlayerResourceEnum;
    switch (kind) {
        case R::Food:
        case R::MaxFood:
            return MaxFood;
        case R::Iron:
        case R::MaxIron:
            return MaxIron;
        case R::Gem:
        case R::Jade:
            return kNone;
        case R::Recruits:
        case R::MaxRecruits:
            return MaxRecruits;
        case R::WorldEnergy:
        case R::MaxWorldEnergy:
            return MaxWorldEnergy;
        case R::TitanEnergy:
        case R::MaxTitanEnergy:
            return MaxTitanEnergy;
        case R::ArenaEnergy:
        case R::MaxArenaEnergy:
            return MaxArenaEnergy;
        case R::MaxMine:
            return MaxMine;
        case R::MaxFarm:
            return MaxFarm;
        case R::MaxFoodStorage:
            return MaxFoodStorage;
        case R::MaxIronStorage:
            return MaxIronStorage;
        case R::MaxForge:
            return MaxForge;
        case R::MaxTrainingCamp:
            return MaxTrainingCamp;
        case R::MaxHouse:
            return MaxHouse;
        case R::MaxBarrack:
            return MaxBarrack;
        case R::Exp: {
            // Past the level table (the highest level) there is no next step.
            const Player* settings = GdsPlayer();
            // The current level is the index itself, so level 5 reads the sixth entry, and with 60
            // entries level 60 gives 0.
            return settings ? EntryOr0<int32_t>(settings->ExpPerLevel, Level, [](const int32_t& exp) { return exp; })
                            : 0;
        }
        case R::ToadCoin:
            return GetNeedToadCoin();
        case R::ChallengeBattleEnergy:
        case R::MaxChallengeBattleEnergy:
            return MaxChallengeBattleEnergy;
        case R::MaxTrainTowerTicket:
            return MaxTrainTowerTickets;
        default:
            return 0;
    }
}

void UserData::ProcessBuildingWorkingCompleteCommands(int64_t time,
                                                      std::vector<std::shared_ptr<AbstractCommand>>& commands) {
    if (!Buildings) return;
    // Slots are meant to run "0" to n - 1. One missing or misnamed slot must not stop the others from
    // completing, so every numbered slot is visited in ascending order and a gap is logged once.
    std::vector<std::pair<int32_t, const std::string*>> slots;
    // Null buildings and ids that are no number are left out here. They still count in the size of
    // the map, so they show up as a gap below.
    for (const auto& [id, building] : *Buildings)
        if (const std::optional<int32_t> number = base::TryParseInt32(id); number && building)
            slots.emplace_back(*number, &id);
    // Ordering by number matters because ids compared as text would put "10" before "2". The
    // pointers refer to keys of the map, which must not change until the loop below has finished.
    std::ranges::sort(slots);
    bool gap = slots.size() != Buildings->size();
    // With slots 0, 1 and 3, the entry at position 2 holds 3, which reveals the missing slot.
    for (size_t i = 0; i < slots.size(); ++i) gap = gap || slots[i].first != static_cast<int32_t>(i);
    // The flag lives on the player state because this method runs on every pass of the tick. An
    // empty map has no gap, so the size minus one in the message cannot wrap around.
    if (gap && !_buildingSlotGapLogged) {
        _buildingSlotGapLogged = true;
        Foundation::Utility::LogWarning("The building slots do not run from \"0\" to \"" +
                                        std::to_string(Buildings->size() - 1) +
                                        "\" without gaps; the numbered slots are completed in order.");
    }
    for (const auto& [number, id] : slots) {
        const BuildingData& building = *Buildings->at(*id);
        // Work is due from the second of EndTime on. A finished upgrade no longer passes this
        // test, as its completion sets BeginTime to 0 and the state to idle; without that the next
        // pass would ask for it again.
        if (building.BeginTime == 0 || building.BuildingState() == S::Idle || time < building.EndTime ||
            building.BuildingWorkAlreadySkipped)
            continue;
        if (auto command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>, std::string>(kWorkCompleteCommand, time,
                                                                                           SharedSelf(), *id))
            commands.push_back(std::move(command));
    }
}

// Does not compare time with EndTime, so the caller decides that the work is due. The state alone
// picks the path, and an idle building is left unchanged without an error.
void UserData::BuildingWorkComplete(int64_t time, std::string_view slotId) {
    const std::shared_ptr<BuildingData>* found = Buildings ? Buildings->get(slotId) : nullptr;
    if (!found || !*found) throw KeyNotFoundException("The building slot \"" + std::string(slotId) + "\" is empty.");
    BuildingData& building = **found;
    switch (building.BuildingState()) {
        case S::Upgrading:
            BuildingUpgradeComplete(time, building, *this);
            break;
        case S::Crafting:
        case S::Researching:
            BuildingCraftOrResearchComplete(time, building);
            break;
        default:
            break;
    }
}

void UserData::BuildingUpgradeComplete(int64_t time, BuildingData& building, UserData& userData) {
    // Must run once per finished upgrade, or the counter drifts from the number of upgrading slots
    // until InitBuildings counts them anew.
    userData.UpgradingBuildingCount = base::WrapSub(userData.UpgradingBuildingCount, int32_t{1});
    // Kept before the level changes, since the buff step needs both the new and the old level.
    const int32_t oldLevel = building.Level;
    building.BeginTime = 0;
    building.EndTime = 0;
    building.Level = base::WrapAdd(oldLevel, int32_t{1});
    building.ApplyUpgradeBuffEffect(building.Level, oldLevel, &userData);
    building.SetBuildingState(S::Idle);
    building.SelectCount = 0;
    building.SelectId.clear();
    // A producer starts a new period at the completion, at its new rates.
    if (building.BuildingEnum() == BuildingEnum::Mine || building.BuildingEnum() == BuildingEnum::Farm) {
        // The start of the period and the food and iron counted in it belong together, so all
        // three are reset in one step.
        building.ResourceCollectTime = time;
        building.AccumulateFood = 0;
        building.AccumulateIron = 0;
    }
    // Comes last, when the level, the buffs and the idle state are already in place for anything
    // that reads them.
    userData.TaskProgressChange();
}

// Moves only the end time. From then on HaveSomethingToCollect answers true for a positive
// SelectCount, and the selection and BeginTime remain for the collection to use.
void UserData::BuildingCraftOrResearchComplete(int64_t time, BuildingData& building) {
    // The state stays until the collection takes the output.
    building.EndTime = time;
}

void UserData::InitBuildings() {
    // Starting from 0 makes a repeated call harmless, as the counter is rebuilt and not added to.
    UpgradingBuildingCount = 0;
    if (!Buildings) return;
    for (const auto& [id, building] : *Buildings) {
        if (!building) continue;
        building->Init(this);
        // Counted after Init, so that the state Init leaves behind is the one that counts.
        if (building->BuildingState() == S::Upgrading) ++UpgradingBuildingCount;
    }
}
