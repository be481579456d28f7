/*
 * Plays the city's rules on a player's JSON record: upgrades, unit queues, research, collections,
 * cancels, gem skips and swaps of place. Apart from the swap, requests pass through OnBuilding,
 * which ends due upgrades, finds the building, runs the answer and replies with the building as
 * kept. An answer refuses by returning a status and accepts by returning an object without one. A
 * building's state, begin_time, end_time, select_id and select_count describe its work together,
 * so a change to one usually needs the others. Costs, durations and rates come from the design
 * tables by kind and level.
 */
#include "testsupport/BuildingAnswers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/NumberParse.h"
#include "battle/model/BattleRandom.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"
#include "testsupport/GameServer.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/StoredGems.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace building_answers {

using S = GdsEnumBuildingState;
using T = GdsEnumTaskType;

// The building result codes the client's commands share.
constexpr int32_t NoBuilding = 600, MaxLevel = 601, SlotsBusy = 602, CannotConvert = 603, MaxCount = 604,
                  NothingToSkip = 605, StorageFull = 609, NotIdle = 611, PlanUnlocked = 612, PlanUnavailable = 613,
                  NothingToCollect = 614, WrongTask = 615, NothingToCancel = 616, BusyWorking = 617, NoHeroPlan = 618,
                  NoItemPlan = 619, TileLocked = 620, FixedPlace = 621, TooSoon = 622, OtherPlan = 623;
// The cost check's codes: 100 plus the missing resource's number, 120 a missing item.
constexpr int32_t CostUnmet = 100, GemShortage = 103, ItemShortage = 120;

Json Status(int32_t code) { return Json{{"status", code}}; }

// Accepts an integer or its decimal text. A missing member, unreadable text or another JSON type,
// fractions included, gives 0, so a freshly created record can be counted up without setting its
// fields first.
int64_t Number(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) return base::TryParseInt64(it->get<std::string>()).value_or(0);
    return 0;
}

std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or unreadable base_id becomes -1 rather than 0, so that it is not taken for the kind
// numbered 0.
BuildingEnum KindOf(const Json& building) {
    return static_cast<BuildingEnum>(base::TryParseInt32(Text(building, "base_id")).value_or(-1));
}
// The state is kept as the decimal text of its number, and only text is read back: a state stored
// as a JSON number would read as 0. SetState therefore writes text.
S StateOf(const Json& building) { return static_cast<S>(base::TryParseInt32(Text(building, "state")).value_or(0)); }
void SetState(Json& building, S state) { building["state"] = std::to_string(static_cast<int32_t>(state)); }
int32_t LevelOf(const Json& building) { return static_cast<int32_t>(Number(building, "level")); }

const GdsBuilding* DesignOf(BuildingEnum kind) {
    // The dictionary is keyed by the kind's number as decimal text. Callers test the result for
    // null before using it.
    return OptionalRecord(GdsManager::IdBuildingDictionary, std::to_string(static_cast<int32_t>(kind)));
}
const BasicAttrItem* LevelItem(const GdsBuilding* design, int32_t level) {
    // Entries are indexed by the present level, so entry 0 holds the cost of going from level 0 to
    // level 1. A level outside the table gives null, which the cost helpers take as no cost.
    if (!design || level < 0 || static_cast<size_t>(level) >= design->BasicAttr.size()) return nullptr;
    return design->BasicAttr[static_cast<size_t>(level)].get();
}
const Cost* UpgradeCost(BuildingEnum kind, int32_t level) {
    const BasicAttrItem* item = LevelItem(DesignOf(kind), level);
    return item ? item->UpgradeCost.get() : nullptr;
}
// The first resource number of a cost (a skip's full gem price), 0 without one.
int32_t FirstNumber(const Cost* cost) {
    return cost && cost->CostResourceList && !cost->CostResourceList->empty()
               ? cost->CostResourceList->front().ResourceNumber
               : 0;
}

// An attribute's int value at a level; 0 when the kind has none.
int32_t AttrAt(const Json& building, ExtraAttrEnum key) {
    const GdsBuilding* design = DesignOf(KindOf(building));
    const ExtraAttrItem* item = design ? design->GetExtraAttr(key) : nullptr;
    const auto* list = item ? item->DataList() : nullptr;
    const int32_t level = LevelOf(building);
    // The level is the index into the attribute's list, with level 0 at its first entry; a level
    // past the list gives 0 just as a missing attribute does.
    return list && level >= 0 && static_cast<size_t>(level) < list->size() ? (*list)[static_cast<size_t>(level)] : 0;
}
// The seconds the watch tower waits between collections, one number for every level.
int64_t CollectInterval(const Json& building) {
    const GdsBuilding* design = DesignOf(KindOf(building));
    const ExtraAttrItem* item = design ? design->GetExtraAttr(ExtraAttrEnum::CollectDuration) : nullptr;
    // This attribute holds a single number, not a list by level, so the variant is read directly.
    // If it holds another type the interval is 0 and the tower may be collected without a wait.
    const auto* seconds = item ? std::get_if<int32_t>(&item->_data) : nullptr;
    return seconds ? *seconds : 0;
}
// The plan lists of a forge or camp at its level.
const std::vector<std::string>* PlansAt(const Json& building) {
    const GdsBuilding* design = DesignOf(KindOf(building));
    const ExtraAttrItem* item = design ? design->GetExtraAttr(ExtraAttrEnum::CraftItems) : nullptr;
    const auto* lists = item ? item->DataListList() : nullptr;
    const int32_t level = LevelOf(building);
    // The pointer leads into the design record, so nothing is copied and the caller must not keep
    // it past the design tables' life. Forge and camp share the one attribute, which is why the
    // plan ids need no split by kind here.
    return lists && level >= 0 && static_cast<size_t>(level) < lists->size() ? &(*lists)[static_cast<size_t>(level)]
                                                                             : nullptr;
}
bool Offers(const Json& building, const std::string& plan) {
    const std::vector<std::string>* plans = PlansAt(building);
    return plans && std::ranges::find(*plans, plan) != plans->end();
}

// ---- The player's resources ------------------------------------------------------------------------------------

const char* FieldOf(PlayerResourceEnum resource) {
    switch (resource) {
        case PlayerResourceEnum::Food:
            return "food";
        case PlayerResourceEnum::Iron:
            return "iron";
        case PlayerResourceEnum::Recruits:
            return "recruits";
        default:
            // Gems have no plain field and are handled apart by Held and PayCost. For a resource
            // with no field Held answers 0, so a cost that asks for some of it is never met.
            return nullptr;
    }
}
int64_t Held(const Json& player, PlayerResourceEnum resource) {
    if (resource == PlayerResourceEnum::Gem) return StoredGems(player);
    const char* field = FieldOf(resource);
    return field ? Number(player, field) : 0;
}

// The cost check: the code of the first unmet requirement, or 0.
int32_t CheckCost(const Json& player, const Cost* cost) {
    // Changes nothing and stops at the first unmet requirement, in the order stronghold level,
    // resources, items. No cost at all counts as met. The player must have a buildings member,
    // since the loop below indexes a const object.
    if (!cost) return 0;
    if (cost->MinStrongholdLevel > 0) {
        int32_t stronghold = 0;
        for (const auto& [id, building] : player["buildings"].items())
            if (KindOf(building) == BuildingEnum::Stronghold) stronghold = LevelOf(building);
        // A player without a stronghold is measured as level 0 and so fails a minimum above 0. The
        // code for this case is 106.
        if (stronghold < cost->MinStrongholdLevel) return CostUnmet + 6;
    }
    // The code comes from the resource's enum number, so renumbering the enum would change what
    // the client is told. Groups are compared one by one, not summed when a resource is listed
    // twice.
    if (cost->CostResourceList)
        for (const ResourceNumberGroup& group : *cost->CostResourceList)
            if (Held(player, group.ResourceType) < group.ResourceNumber)
                return CostUnmet + static_cast<int32_t>(group.ResourceType);
    if (cost->CostItemList)
        for (const ItemNumberGroup& group : *cost->CostItemList) {
            const auto items = player.find("items");
            const bool held = items != player.end() && items->contains(group.ItemId) &&
                              Number((*items)[group.ItemId], "num") >= group.ItemNumber;
            if (!held) return ItemShortage;
        }
    return 0;
}
// Pays (or, with sign -1, gives back) a cost's resources and items.
void PayCost(Json& player, const Cost* cost, int64_t sign = 1) {
    // Does not check that the player can pay, so CheckCost has to pass first; otherwise the plain
    // fields and item numbers could fall below zero.
    if (!cost) return;
    if (cost->CostResourceList)
        for (const ResourceNumberGroup& group : *cost->CostResourceList) {
            if (group.ResourceType == PlayerResourceEnum::Gem) {
                // Spending goes through the shared gem helper, while gems given back are added to
                // the free part of channel_gem, whichever part they were paid from.
                if (sign > 0)
                    SpendStoredGems(player, group.ResourceNumber);
                else
                    player["channel_gem"]["free"] = Number(player["channel_gem"], "free") + group.ResourceNumber;
            } else if (const char* field = FieldOf(group.ResourceType)) {
                player[field] = Number(player, field) - sign * group.ResourceNumber;
            }
        }
    if (cost->CostItemList)
        for (const ItemNumberGroup& group : *cost->CostItemList) {
            // Indexing creates the item's row when the player has none, and the id is written so
            // that a new row is complete. With a number of 5 and a cost of 2, paying leaves 3 and
            // giving back leaves 7.
            Json& item = player["items"][group.ItemId];
            item["id"] = group.ItemId;
            item["num"] = Number(item, "num") - sign * group.ItemNumber;
        }
}

// ---- The work's costs ------------------------------------------------------------------------------------------

const GdsItem* ItemPlan(const std::string& id) { return OptionalRecord(GdsManager::IdItemDictionary, id); }
const GdsTrainHero* HeroPlan(const std::string& id) { return OptionalRecord(GdsManager::IdTrainHeroDictionary, id); }
bool IsCamp(const Json& building) { return KindOf(building) == BuildingEnum::TrainingCamp; }

// One of the building's plan's costs: a hero plan's at the camp, an item plan's at the forge.
enum class PlanCost { Unit, UnitSkip, Research, ResearchSkip };
const Cost* PlanCostOf(const Json& building, PlanCost which) {
    const std::string plan = Text(building, "select_id");
    if (IsCamp(building)) {
        const GdsTrainHero* hero = HeroPlan(plan);
        if (!hero) return nullptr;
        // The order must match the PlanCost enum, whose value is the index; the forge's list below
        // follows the same order.
        const std::shared_ptr<Cost> costs[] = {hero->TrainCost, hero->SkipTrainCost, hero->ResearchCost,
                                               hero->SkipResearchCost};
        // The array's shared pointers end with this function, but the plan's record still owns the
        // cost, so the plain pointer stays valid as long as that record does.
        return costs[static_cast<int>(which)].get();
    }
    const GdsItem* item = ItemPlan(plan);
    if (!item) return nullptr;
    const std::shared_ptr<Cost> costs[] = {item->CraftCost, item->SkipCraftCost, item->ResearchCost,
                                           item->SkipResearchCost};
    return costs[static_cast<int>(which)].get();
}
const Cost* UnitCost(const Json& building) { return PlanCostOf(building, PlanCost::Unit); }
const Cost* ResearchCost(const Json& building) { return PlanCostOf(building, PlanCost::Research); }
int32_t DurationOf(const Cost* cost) { return cost ? cost->Duration : 0; }
// The researched plans, under the keys the client's player record reads.
const char* PlansField(const Json& building) {
    return IsCamp(building) ? "can_train_heroes" : "can_craft_items";
}
bool Unlocked(const Json& player, const Json& building, const std::string& plan) {
    // Having the plan's key is what counts; its value is not read. Collect adds the key when a
    // research is taken.
    const auto plans = player.find(PlansField(building));
    return plans != player.end() && plans->is_object() && plans->contains(plan);
}

// The gem price of finishing the work now: the full price less the share already worked, up to a whole gem.
int64_t SkipPrice(const Json& building, int64_t time) {
    const int64_t begin = Number(building, "begin_time");
    // A begin_time of 0 is the mark of a building without running work, so the price is 0 and
    // skip_task can go on to answer NothingToSkip.
    if (begin == 0) return 0;
    int64_t total = 0, full = 0;
    const int64_t count = Number(building, "select_count");
    switch (StateOf(building)) {
        case S::Upgrading: {
            const BasicAttrItem* item = LevelItem(DesignOf(KindOf(building)), LevelOf(building));
            full = FirstNumber(item ? item->UpgradeSkipCost.get() : nullptr);
            // During a conversion base_id already names the new kind, so both the price and the
            // duration are taken from the new kind's table at the level the work started from.
            total = DurationOf(UpgradeCost(KindOf(building), LevelOf(building)));
            break;
        }
        case S::Crafting:
            // Time and price both cover the whole queue: 3 units of 60 seconds at 4 gems each make
            // 180 seconds and 12 gems, not just the unit in work.
            total = DurationOf(UnitCost(building)) * count;
            full = FirstNumber(PlanCostOf(building, PlanCost::UnitSkip)) * count;
            break;
        case S::Researching:
            total = DurationOf(ResearchCost(building));
            full = FirstNumber(PlanCostOf(building, PlanCost::ResearchSkip));
            break;
        default:
            return 0;
    }
    // Work without a duration costs nothing to skip, and leaving here keeps the division below
    // away from zero.
    if (total <= 0) return 0;
    // The share is capped at 1, so overdue work costs 0 instead of a negative price. With a full
    // price of 10, a duration of 100 seconds and 25 worked, 0.75 of 10 is 7.5, which is rounded up
    // to 8 gems.
    const float done = std::min(static_cast<float>(time - begin) / static_cast<float>(total), 1.0f);
    return static_cast<int64_t>(std::ceil((1.0f - done) * static_cast<float>(full)));
}

// ---- Production ------------------------------------------------------------------------------------------------

// Food (or iron) made since the production period began: nothing below one whole unit.
int64_t Produced(const Json& building, int64_t time, ExtraAttrEnum rate) {
    const double made =
        AttrAt(building, rate) / 3600.0 * static_cast<double>(time - Number(building, "resource_collect_time"));
    // The rate is per hour. At 100 an hour, 30 seconds make 0.83 and give 0, while 40 seconds make
    // 1.11 and give 2, because an amount of at least one unit is rounded up.
    return made >= 1 ? static_cast<int64_t>(std::ceil(made)) : 0;
}
// The watch tower's two resources: the player's field, its room, the tower's kept amount, rate and capacity.
struct TowerResource {
    const char* held;
    const char* room;
    const char* kept;
    ExtraAttrEnum rate, capacity;
};
// EmptyWatchTower reads this table by position, so food has to stay first and iron second.
constexpr TowerResource kTowerResources[] = {
    {"food", "max_food", "accumulate_food", ExtraAttrEnum::FoodProduction, ExtraAttrEnum::FoodCapacity},
    {"iron", "max_iron", "accumulate_iron", ExtraAttrEnum::IronProduction, ExtraAttrEnum::IronCapacity}};
// What the tower holds of a resource at time: what it kept and has made since, up to its capacity.
int64_t TowerHolds(const Json& tower, int64_t time, const TowerResource& r) {
    // The capacity limits the sum, not just the new production: with 80 kept, 50 made and a
    // capacity of 100, the tower holds 100.
    return std::min<int64_t>(AttrAt(tower, r.capacity), Number(tower, r.kept) + Produced(tower, time, r.rate));
}
// Moves what the tower holds into the player's storage as far as it has room; the rest stays in the tower.
void TakeWatchTower(Json& player, Json& tower, int64_t time) {
    for (const TowerResource& r : kTowerResources) {
        const int64_t total = TowerHolds(tower, time, r);
        const int64_t held = Number(player, r.held), room = BuildingAnswers::Attribute(player, r.room);
        // With 950 held, room for 1000 and 120 in the tower, the gain is 50 and 70 stay behind. A
        // player already above the room gains 0 and loses nothing, which is what the lower limit
        // of 0 is for.
        const int64_t gain = held + total > room ? std::max<int64_t>(room - held, 0) : total;
        player[r.held] = held + gain;
        tower[r.kept] = total - gain;
    }
    // Both resources measure their production from this one time, so it moves only after the loop;
    // setting it inside would leave the second resource with no time elapsed.
    tower["resource_collect_time"] = time;
    tower["last_collect_watch_tower_time"] = time;
}
// Banks the tower's production at its present level before the level changes.
void BankWatchTower(Json& tower, int64_t time) {
    // Must run while the tower still has its old level, because AttrAt picks rate and capacity by
    // level. Here a fraction below one unit is rounded up too, unlike in Produced: 0.83 is banked
    // as 1.
    const double t = static_cast<double>(time - Number(tower, "resource_collect_time"));
    tower["accumulate_food"] = std::min<int64_t>(
        Number(tower, "accumulate_food") +
            static_cast<int64_t>(std::ceil(AttrAt(tower, ExtraAttrEnum::FoodProduction) / 3600.0 * t)),
        AttrAt(tower, ExtraAttrEnum::FoodCapacity));
    tower["accumulate_iron"] = std::min<int64_t>(
        Number(tower, "accumulate_iron") +
            static_cast<int64_t>(std::ceil(AttrAt(tower, ExtraAttrEnum::IronProduction) / 3600.0 * t)),
        AttrAt(tower, ExtraAttrEnum::IronCapacity));
    // Production starts afresh from here at whatever level the tower has next. The time of the
    // last collection is left alone, so an upgrade does not restart the wait between collections.
    tower["resource_collect_time"] = time;
}

// Ends a building's running work at time: an upgrade levels it up; a crafting or research becomes collectable.
void FinishWork(Json& player, Json& building, int64_t time) {
    if (KindOf(building) == BuildingEnum::WatchTower) BankWatchTower(building, time);
    // Units and research are only marked as ended here. Their state, plan and count stay, because
    // Collect needs them to hand out the result.
    if (StateOf(building) != S::Upgrading) {
        building["end_time"] = time;
        return;
    }
    const int32_t level = LevelOf(building);
    // Gives back the building slot that BeginUpgrade took; the lower limit keeps a record without
    // the count from going negative.
    player["upgrading_building_count"] = std::max<int64_t>(Number(player, "upgrading_building_count") - 1, 0);
    building["begin_time"] = 0;
    building["end_time"] = 0;
    // The level rises by one from the level the work began at, which turns a plain at level 0 into
    // a level 1 building of the kind chosen at the start.
    building["level"] = level + 1;
    SetState(building, S::Idle);
    building["select_id"] = "";
    building["select_count"] = 0;
}

bool Due(const Json& building, int64_t time) {
    const S state = StateOf(building);
    // Only upgrades end by themselves. Crafting, training and research wait for a collection
    // however long ago they ended, so they are never due here.
    return Number(building, "begin_time") != 0 && state == S::Upgrading && Number(building, "end_time") <= time;
}

// ---- The requests ----------------------------------------------------------------------------------------------

Json* BuildingOf(Json& player, const std::string& id) {
    auto buildings = player.find("buildings");
    // Tests for the id before indexing, because indexing a non-const JSON object would create an
    // empty building under an unknown id.
    if (buildings == player.end() || !buildings->is_object() || !buildings->contains(id)) return nullptr;
    return &(*buildings)[id];
}

int32_t CountOf(const Json& player, BuildingEnum kind) {
    int32_t count = 0;
    // A building in conversion already carries its new base_id, so it counts towards its new kind
    // while the work is still running.
    for (const auto& [id, building] : player["buildings"].items()) count += KindOf(building) == kind ? 1 : 0;
    return count;
}
// The most of a kind the stronghold's level allows, or 1 for a kind it does not count.
int64_t MostOf(const Json& player, BuildingEnum kind) {
    const char* field = nullptr;
    switch (kind) {
        case BuildingEnum::FoodStorage:
            field = "max_food_storage";
            break;
        case BuildingEnum::IronStorage:
            field = "max_iron_storage";
            break;
        case BuildingEnum::House:
            field = "max_house";
            break;
        case BuildingEnum::Forge:
            field = "max_forge";
            break;
        case BuildingEnum::TrainingCamp:
            field = "max_training_camp";
            break;
        case BuildingEnum::Farm:
            field = "max_farm";
            break;
        case BuildingEnum::Mine:
            field = "max_mine";
            break;
        case BuildingEnum::Barrack:
            field = "max_barrack";
            break;
        default:
            return 1;
    }
    // The limit is the full attribute, with the stored value and what the buildings and the
    // player's level add, not just the number in the record.
    return BuildingAnswers::Attribute(player, field);
}
// The tiles of the largest area the stronghold's level unlocks.
bool TileUnlocked(const Json& player, const std::string& tile) {
    const GdsBuilding* stronghold = DesignOf(BuildingEnum::Stronghold);
    const ExtraAttrItem* areas = stronghold ? stronghold->GetExtraAttr(ExtraAttrEnum::AreasUnlocked) : nullptr;
    const auto* rows = areas ? areas->IntDataListList() : nullptr;
    int32_t level = -1;
    for (const auto& [id, building] : player["buildings"].items())
        if (KindOf(building) == BuildingEnum::Stronghold) {
            level = LevelOf(building);
            break;
        }
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    // Whenever the stronghold, its row of areas or the setting is lacking, the tile counts as
    // locked. The level is also tested against 0 before it is used as an index.
    if (!rows || level < 0 || static_cast<size_t>(level) >= rows->size() || (*rows)[level].empty() || !setting ||
        !setting->Building)
        return false;
    // The first number of the level's row is an index into AreaToTiles; further numbers in the row
    // are not read.
    const size_t area = static_cast<size_t>((*rows)[level][0]);
    if (area >= setting->Building->AreaToTiles.size()) return false;
    const auto& tiles = setting->Building->AreaToTiles[area];
    // Text that is no number becomes -1 and is then looked up like any other tile number.
    const int32_t number = base::TryParseInt32(tile).value_or(-1);
    return std::ranges::find(tiles, number) != tiles.end();
}

Json BeginUpgrade(Json& player, Json& building, const std::string& id, const std::string& select, int64_t time) {
    // Nothing is changed before the last check has passed, so a refusal leaves both player and
    // building as they were.
    if (StateOf(building) != S::Idle) return Status(NotIdle);
    if (!TileUnlocked(player, id)) return Status(TileLocked);
    BuildingEnum kind = KindOf(building);
    const int32_t level = LevelOf(building);
    const GdsBuilding* target = DesignOf(kind);
    // An empty select is a plain level-up. Otherwise it names the kind to convert to, which the
    // present kind's first level entry must list and for which the city must still have room.
    if (!select.empty()) {
        const BasicAttrItem* base = LevelItem(target, 0);
        if (!base || std::ranges::find(base->ConvertTo, select) == base->ConvertTo.end()) return Status(CannotConvert);
        kind = static_cast<BuildingEnum>(base::TryParseInt32(select).value_or(-1));
        target = DesignOf(kind);
        if (!target) return Status(CannotConvert);
        if (CountOf(player, kind) >= MostOf(player, kind)) return Status(MaxCount);
    }
    // For a conversion, the building's present level is measured against the new kind's last
    // level, and the cost below is also taken from the new kind.
    if (!target || level == target->MaxLevel) return Status(MaxLevel);
    const Cost* cost = UpgradeCost(kind, level);
    // One slot is free to everyone: with no extra slot a second upgrade is refused while the first
    // runs, and with one extra slot the third is.
    if (Number(player, "upgrading_building_count") == Number(player, "extra_build_slot") + 1) return Status(SlotsBusy);
    if (const int32_t code = CheckCost(player, cost)) return Status(code);
    PayCost(player, cost);
    building["begin_time"] = time;
    // A missing cost gives a duration of 0, so the upgrade is due at its own begin time and ends
    // with the next request that finishes due work.
    building["end_time"] = time + DurationOf(cost);
    SetState(building, S::Upgrading);
    building["select_count"] = 1;
    building["select_id"] = select;
    // The kind changes at the start of the work, not at its end; SkipPrice and CountOf rely on
    // this.
    if (!select.empty()) building["base_id"] = select;
    // FinishWork lowers this count again, whether the upgrade runs its time or is skipped for
    // gems.
    player["upgrading_building_count"] = Number(player, "upgrading_building_count") + 1;
    return Json::object();
}

// Adds one unit to the building's queue, which holds a single plan at a time. Each request pays
// for one unit, and a unit added to a running queue waits behind the others.
Json BeginUnit(Json& player, Json& building, const std::string& select, T task, int64_t time) {
    const bool camp = task == T::TrainHero;
    const S state = StateOf(building);
    if (state == S::Researching || state == S::Upgrading) return Status(BusyWorking);
    if (state == S::Crafting && select != Text(building, "select_id")) return Status(OtherPlan);
    if (KindOf(building) != (camp ? BuildingEnum::TrainingCamp : BuildingEnum::Forge)) return Status(WrongTask);
    if (select.empty()) return Status(camp ? NoHeroPlan : NoItemPlan);
    // The plan has to be researched as well as listed at the building's present level; the two
    // failures have different codes, so the order of these checks decides which one the client
    // sees.
    if (!Unlocked(player, building, select)) return Status(PlanUnavailable);
    if (!Offers(building, select)) return Status(camp ? NoHeroPlan : NoItemPlan);
    const Cost* cost = camp ? (HeroPlan(select) ? HeroPlan(select)->TrainCost.get() : nullptr)
                            : (ItemPlan(select) ? ItemPlan(select)->CraftCost.get() : nullptr);
    if (const int32_t code = CheckCost(player, cost)) return Status(code);
    // Only the first unit sets the start. Moving it for a later unit would throw away the time
    // already worked.
    if (state == S::Idle) building["begin_time"] = time;
    SetState(building, S::Crafting);
    building["select_id"] = select;
    building["select_count"] = Number(building, "select_count") + 1;
    // The end is counted from the queue's start. With a start of 1000 and 60 seconds a unit, the
    // first unit ends at 1060, and adding a second moves the end to 1120.
    building["end_time"] = Number(building, "begin_time") + Number(building, "select_count") * DurationOf(cost);
    PayCost(player, cost);
    return Json::object();
}

Json BeginResearch(Json& player, Json& building, const std::string& select, T task, int64_t time) {
    const bool camp = task == T::UnlockTrainHero;
    // Research needs an idle building, so it can neither join a queue nor run beside one.
    if (StateOf(building) != S::Idle) return Status(NotIdle);
    if (KindOf(building) != (camp ? BuildingEnum::TrainingCamp : BuildingEnum::Forge)) return Status(WrongTask);
    if (select.empty()) return Status(camp ? NoHeroPlan : NoItemPlan);
    // Checks the offer before the unlock, so a known plan that this level does not list is
    // answered as unavailable, not as unlocked.
    if (!Offers(building, select)) return Status(PlanUnavailable);
    if (Unlocked(player, building, select)) return Status(PlanUnlocked);
    const Cost* cost = camp ? (HeroPlan(select) ? HeroPlan(select)->ResearchCost.get() : nullptr)
                            : (ItemPlan(select) ? ItemPlan(select)->ResearchCost.get() : nullptr);
    if (const int32_t code = CheckCost(player, cost)) return Status(code);
    // The research runs in the same fields as a unit queue, with a count of 1. The plan becomes
    // known only when Collect takes the finished research.
    SetState(building, S::Researching);
    building["begin_time"] = time;
    building["end_time"] = time + DurationOf(cost);
    building["select_count"] = 1;
    building["select_id"] = select;
    PayCost(player, cost);
    return Json::object();
}

// Whether a forge or camp has a finished unit or research at time.
bool HasFinished(const Json& building, int64_t time) {
    const S state = StateOf(building);
    const int64_t begin = Number(building, "begin_time");
    if (begin == 0 || (state != S::Crafting && state != S::Researching)) return false;
    // Covers the whole queue being done, and also work ended early by a skip, since FinishWork
    // moves end_time to the moment of the skip.
    if (time >= Number(building, "end_time") && Number(building, "select_count") > 0) return true;
    const int32_t unit = DurationOf(state == S::Researching ? ResearchCost(building) : UnitCost(building));
    // Part of a queue is ready once more than one unit's time has passed. For 3 units of 60
    // seconds from 1000 that is from 1061 on, well before the end at 1180.
    return time - begin > unit;
}

void BecomeIdle(Json& building) {
    SetState(building, S::Idle);
    building["select_count"] = 0;
    building["begin_time"] = 0;
    building["end_time"] = 0;
    building["select_id"] = "";
}

// The smallest whole number from start that names no hero of the player.
int64_t FreeHeroNumber(const Json& heroes, int64_t start) {
    while (heroes.contains(std::to_string(start))) ++start;
    return start;
}

// The camp's finished heroes, made as the client predicts them: one draw from 1 to 10000 for each, the first range
// of the plan that holds it naming the hero; ascending numeric ids. The camp keeps the units still in training.
Json TrainedHeroes(Json& player, Json& building, int64_t time) {
    const GdsTrainHero* plan = HeroPlan(Text(building, "select_id"));
    // The cost is looked up through select_id, so it has to be read before BecomeIdle clears that
    // field.
    const int64_t unit = DurationOf(UnitCost(building)), count = Number(building, "select_count");
    const int64_t begin = Number(building, "begin_time");
    // Only whole units count, and never more than were queued: with 60 seconds a unit and a count
    // of 3, 130 seconds give 2. Without a duration nothing is handed out.
    const int64_t done = unit > 0 ? std::min((time - begin) / unit, count) : 0;
    if (!plan || done <= 0) return Status(NothingToCollect);
    Json& held = player["heroes"];
    if (!held.is_object()) held = Json::object();
    Json made = Json::object();
    // The request's time is the seed, so the same time and plan repeat the same draws. One draw
    // more or less for a unit would shift the heroes that follow.
    BattleRandom random(static_cast<int32_t>(time));
    int64_t number = 0;
    for (int64_t n = 0; n < done; ++n) {
        const int32_t r = random.Next(1, 10001);
        const auto gain = std::ranges::find_if(plan->Heroes, [r](const auto& hero) { return hero && hero->IsMatch(r); });
        // A draw that falls in none of the plan's ranges makes no hero, yet its unit is used up
        // with the others.
        if (gain == plan->Heroes.end()) continue;
        // The search goes on from the last number given, so new ids only rise and skip the ids the
        // player already holds.
        number = FreeHeroNumber(held, number);
        const std::string id = std::to_string(number++);
        Json hero{{"id", id},         {"base_id", (*gain)->HeroId}, {"level", 1},     {"exp", 0},
                  {"skill_level", 1}, {"ascension_level", 1},       {"grow_star", 0}, {"flag", 1},
                  {"is_lock", false}, {"is_pre", false}};
        held[id] = hero;
        made[id] = std::move(hero);
    }
    building["select_count"] = count - done;
    // The start moves by whole units so that the unit in work keeps its progress. From 1000 with
    // 60 second units, a collection at 1130 takes 2 and sets the start to 1120, and end_time stays
    // right.
    building["begin_time"] = begin + unit * done;
    if (count - done == 0) BecomeIdle(building);
    // Counts the heroes really made, which can be fewer than the units finished.
    player["train_heroes"] = Number(player, "train_heroes") + static_cast<int64_t>(made.size());
    return Json{{"heroes", std::move(made)}};
}

Json Collect(Json& player, Json& building, int64_t time) {
    const BuildingEnum kind = KindOf(building);
    if (kind == BuildingEnum::WatchTower) {
        // Refuses only when both storages are full. With room for just one resource the collection
        // goes ahead and the other stays in the tower.
        if (Number(player, "food") >= BuildingAnswers::Attribute(player, "max_food") &&
            Number(player, "iron") >= BuildingAnswers::Attribute(player, "max_iron"))
            return Status(StorageFull);
        if (time - Number(building, "last_collect_watch_tower_time") < CollectInterval(building))
            return Status(TooSoon);
        TakeWatchTower(player, building, time);
        return Json::object();
    }
    if (kind != BuildingEnum::Forge && kind != BuildingEnum::TrainingCamp) return Status(NothingToCollect);
    if (!HasFinished(building, time)) return Status(NothingToCollect);
    const std::string plan = Text(building, "select_id");
    // A plan that is not known yet can only be a finished research, because BeginUnit refuses
    // unknown plans and BeginResearch refuses known ones. Taking it adds the plan and hands out no
    // item or hero.
    if (!Unlocked(player, building, plan)) {
        Json& plans = player[PlansField(building)];
        if (!plans.is_object()) plans = Json::object();
        plans[plan] = 1;
        BecomeIdle(building);
        return Json::object();
    }
    if (kind == BuildingEnum::TrainingCamp) return TrainedHeroes(player, building, time);
    const int64_t unit = DurationOf(UnitCost(building)), count = Number(building, "select_count");
    const int64_t begin = Number(building, "begin_time");
    // Before the queue's end only whole finished units are taken. From end_time on the whole queue
    // is, which is also how a queue skipped for gems is handed out in full.
    const int64_t taken =
        time < Number(building, "end_time") && unit > 0 ? std::min((time - begin) / unit, count) : count;
    building["select_count"] = count - taken;
    // As with the heroes, the start moves on by the units taken, so the unit in work does not
    // begin again.
    building["begin_time"] = begin + unit * taken;
    Json& item = player["items"][plan];
    item["id"] = plan;
    item["num"] = Number(item, "num") + taken;
    if (count - taken == 0) BecomeIdle(building);
    return Json::object();
}

Json Cancel(Json& player, Json& building, int64_t time) {
    const BuildingEnum kind = KindOf(building);
    if (kind != BuildingEnum::Forge && kind != BuildingEnum::TrainingCamp) return Status(WrongTask);
    const S state = StateOf(building);
    // Research and upgrades cannot be taken back; only a unit queue gets past this point.
    if (state == S::Idle || state == S::Upgrading || state == S::Researching) return Status(NothingToCancel);
    const int64_t count = Number(building, "select_count");
    if (count == 0) return Status(NothingToCancel);
    const Cost* cost = UnitCost(building);
    const int64_t unit = DurationOf(cost), begin = Number(building, "begin_time");
    // Takes one unit off the queue for each request, whatever the number still waiting.
    building["select_count"] = count - 1;
    const int64_t finished = unit > 0 ? (time - begin) / unit : 0;
    // Tells whether the unit in work is the queue's last. With 3 units of 60 seconds from 1000, at
    // 1130 two are finished and the third is in work, so its cost is not returned; at 1070 only
    // one is finished and the cost of a waiting unit is.
    if (finished == count - 1) {
        if (count == 1) {
            SetState(building, S::Idle);
            // With the only unit gone, a begin_time of 0 tells SkipPrice and HasFinished that no
            // work is running.
            building["begin_time"] = 0;
        }
    } else {
        PayCost(player, cost, -1);
    }
    return Json::object();
}

// The request's player with his due work finished first.
template <class Answer>
Json OnBuilding(PlayerAccess& access, const GameServer::Request& r, const char* key, Answer answer) {
    const int64_t time = RequestNumber(r, "time");
    const std::string id = RequestText(r, key);
    return access(RequestPlayer(r), [&](Json& player, Json&) {
        // Comes before the building is looked at, so the answer sees an upgrade whose time has
        // passed as done: the building is idle, its level is raised and its slot is free.
        BuildingAnswers::FinishDueWork(player, time);
        Json* building = BuildingOf(player, id);
        if (!building) return Status(NoBuilding);
        Json reply = answer(player, *building, time);
        // The client's commands read no member of the reply but a camp's trained heroes; it carries the building
        // as the server keeps it (looked up again: a member the answer added to the player may have moved it).
        building = BuildingOf(player, id);
        // A refusal goes out untouched with its status. An answer without one counts as status 0
        // and is replaced by the common reply.
        if (reply.value("status", 0) == 0 && building) {
            // Copied out before the reply is overwritten on the next line, which would lose them.
            Json heroes = reply.contains("heroes") ? reply["heroes"] : Json();
            reply = Json{{"server_time", time}, {"building", *building}};
            if (!heroes.is_null()) reply["heroes"] = std::move(heroes);
        }
        return reply;
    });
}

}  // namespace building_answers

void BuildingAnswers::AddCity(Json& player, int64_t serverTime) {
    using namespace building_answers;
    Json& buildings = player["buildings"];
    if (!buildings.is_object()) buildings = Json::object();
    const auto place = [&](const char* id, BuildingEnum kind, int32_t level) -> Json& {
        // A building the player already has under this id keeps its kind, level and work; only its
        // place and production time are set. The level passed in is for a new one.
        Json building = buildings.contains(id) ? buildings[id] : BuildingJson(id, kind, level);
        building["pos"] = id;
        building["resource_collect_time"] = serverTime;
        return buildings[id] = std::move(building);
    };
    place(StrongholdId, BuildingEnum::Stronghold, 1);
    // The reference is used before the next building is placed, because a member added to an
    // ordered_json object may move the others. The camp below is placed last for use in the same
    // way.
    Json& tower = place(WatchTowerId, BuildingEnum::WatchTower, 1);
    // Setting both times back gives the tower some production at once and counts the same seconds
    // towards the wait between collections.
    tower["resource_collect_time"] = serverTime - WatchTowerIdleSeconds;
    tower["last_collect_watch_tower_time"] = serverTime - WatchTowerIdleSeconds;
    place(ForgeId, BuildingEnum::Forge, 1);
    place(FoodStorageId, BuildingEnum::FoodStorage, 1);
    place(PlainId, BuildingEnum::Plain, 0);
    place(IronStorageId, BuildingEnum::IronStorage, 1);
    place(HouseId, BuildingEnum::House, 1);
    // The camp's one hero finished training a unit's time before the player was made, so it may be collected at
    // once.
    Json& camp = place(CampId, BuildingEnum::TrainingCamp, 1);
    const int64_t unit = HeroPlan(TrainPlan) ? DurationOf(HeroPlan(TrainPlan)->TrainCost.get()) : 0;
    SetState(camp, S::Crafting);
    camp["select_id"] = TrainPlan;
    camp["select_count"] = 1;
    // With a unit of 60 seconds and a server time of 1000, training begins at 880 and ends at 940,
    // so one whole unit is finished. Without the plan the unit is 0 and both times are the server
    // time.
    camp["begin_time"] = serverTime - 2 * unit;
    camp["end_time"] = serverTime - unit;
    // The plan has to be known, or Collect would take the finished unit for a research and hand
    // out no hero.
    player["can_train_heroes"] = Json{{TrainPlan, 1}};
    // Writes the iron back as a number, so the field exists even when the player was made without
    // it; an amount already there is kept.
    player["iron"] = Number(player, "iron");
    player["can_craft_items"] = Json{{CraftPlan, 1}};
    player["items"][CraftMaterial] = Json{{"id", CraftMaterial}, {"num", CraftMaterials}};
    player["items"][BandageMaterial] = Json{{"id", BandageMaterial}, {"num", BandageMaterials}};
    player["upgrading_building_count"] = 0;
    player["extra_build_slot"] = 0;
}

// The stored value, what each building's level adds, and what the player's level adds, as the client sums them
// when it loads the player.
int64_t BuildingAnswers::Attribute(const Json& player, const std::string& field) {
    using namespace building_answers;
    // Adds to the stored number without writing the sum back, so repeated calls do not add the
    // buffs twice. Storing the result in the same field would.
    int64_t value = Number(player, field.c_str()) + BuildingBuff(player, field);
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    const int32_t level = static_cast<int32_t>(Number(player, "level"));
    // A player without a level gets nothing from this part. Effects with no values are passed over
    // before GetValue is asked.
    if (setting && setting->Player && level > 0)
        for (const auto& [key, effect] : setting->Player->AttrPerLevel)
            if (effect && effect->Attr && effect->Attr->AttrName == field && !effect->ValueArray.empty())
                value += effect->GetValue(level);
    return value;
}

int64_t BuildingAnswers::BuildingBuff(const Json& player, const std::string& attribute) {
    using namespace building_answers;
    int64_t value = 0;
    const auto buildings = player.find("buildings");
    if (buildings == player.end() || !buildings->is_object()) return 0;
    for (const auto& [id, building] : buildings->items()) {
        // The sum runs over the buildings, not over the kinds, so two storages of one kind add
        // their buffs separately, each at its own level. A building without a design adds nothing.
        const GdsBuilding* design = DesignOf(KindOf(building));
        if (!design) continue;
        for (const auto& [key, effect] : design->UpgradeBuff)
            if (effect && effect->Attr && effect->Attr->AttrName == attribute && !effect->ValueArray.empty())
                value += effect->GetValue(LevelOf(building));
    }
    return value;
}

void BuildingAnswers::FinishDueWork(Json& player, int64_t time) {
    using namespace building_answers;
    const auto buildings = player.find("buildings");
    if (buildings == player.end() || !buildings->is_object()) return;
    for (auto& [id, building] : buildings->items())
        if (Due(building, time)) FinishWork(player, building, Number(building, "end_time"));
}

// Hands the tower's contents to the caller without putting them in the player's storage, so no
// room is checked and whatever the caller does not use is gone from the tower.
std::optional<BuildingAnswers::TowerHoldings> BuildingAnswers::EmptyWatchTower(Json& player, int64_t time) {
    using namespace building_answers;
    const auto buildings = player.find("buildings");
    if (buildings == player.end() || !buildings->is_object()) return std::nullopt;
    for (auto& [id, tower] : buildings->items()) {
        if (KindOf(tower) != BuildingEnum::WatchTower) continue;
        // The wait between collections holds here too. The first tower found decides, and empty
        // means that there is no tower or that it is too soon.
        if (time - Number(tower, "last_collect_watch_tower_time") < CollectInterval(tower)) return std::nullopt;
        // The amounts are read before the kept numbers and times below are reset, since they are
        // worked out from both.
        TowerHoldings taken{id, TowerHolds(tower, time, kTowerResources[0]), TowerHolds(tower, time, kTowerResources[1])};
        for (const TowerResource& r : kTowerResources) tower[r.kept] = 0;
        tower["resource_collect_time"] = time;
        tower["last_collect_watch_tower_time"] = time;
        return taken;
    }
    return std::nullopt;
}

void BuildingAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace building_answers;

    // The handler holds its own copy of access and is mutable because OnBuilding takes it by
    // non-const reference.
    server.Reply("begin_task", [access](const GameServer::Request& r) mutable {
        const std::string select = RequestText(r, "select_id");
        const int32_t task = base::TryParseInt32(RequestText(r, "task_type")).value_or(0);
        return OnBuilding(access, r, "building_id", [&](Json& player, Json& building, int64_t time) {
            // The building is looked up before the task type is judged, so an unknown building is
            // answered as such even when the task is wrong too.
            switch (static_cast<T>(task)) {
                case T::UpgradeBuilding:
                    return BeginUpgrade(player, building, RequestText(r, "building_id"), select, time);
                case T::TrainHero:
                case T::Craft:
                    return BeginUnit(player, building, select, static_cast<T>(task), time);
                case T::UnlockTrainHero:
                case T::UnlockCraft:
                    return BeginResearch(player, building, select, static_cast<T>(task), time);
                default:
                    return Status(WrongTask);
            }
        });
    });

    server.Reply("skip_task", [access](const GameServer::Request& r) mutable {
        return OnBuilding(access, r, "building_id", [](Json& player, Json& building, int64_t time) {
            // The price has to be taken before FinishWork, which clears an upgrade's begin_time
            // and would make it 0.
            const int64_t price = SkipPrice(building, time);
            if (StoredGems(player) < price) return Status(GemShortage);
            // A building without work has a price of 0, so it passes the gem check and is stopped
            // here. The same goes for an upgrade that OnBuilding has just ended as due.
            if (Number(building, "begin_time") == 0) return Status(NothingToSkip);
            FinishWork(player, building, time);
            SpendStoredGems(player, price);
            return Json::object();
        });
    });

    server.Reply("collect_building", [access](const GameServer::Request& r) mutable {
        return OnBuilding(access, r, "building_id", Collect);
    });

    server.Reply("cancel_task", [access](const GameServer::Request& r) mutable {
        return OnBuilding(access, r, "building_id", Cancel);
    });

    server.Reply("exchange_building", [access](const GameServer::Request& r) mutable {
        const std::string a = RequestText(r, "building_id1"), b = RequestText(r, "building_id2");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            BuildingAnswers::FinishDueWork(player, RequestNumber(r, "time"));
            // Works on two buildings, so it does the steps of OnBuilding itself. The second lookup
            // adds nothing to the record, so the first pointer stays good.
            Json* first = BuildingOf(player, a);
            Json* second = BuildingOf(player, b);
            if (!second || !first) return Status(NoBuilding);
            const auto fixed = [](const Json& building) {
                const BuildingEnum kind = KindOf(building);
                const GdsBuilding* design = DesignOf(kind);
                // Ruins and plains may be swapped even when their design has a fixed place, so a
                // building can be moved onto an empty spot.
                return design && design->FixedPos == 1 && kind != BuildingEnum::Ruin && kind != BuildingEnum::Plain;
            };
            if (fixed(*first) || fixed(*second)) return Status(FixedPlace);
            // Copied by value, as the first building's place is overwritten before the second
            // takes it. Only pos is exchanged: both buildings keep their ids, and so their keys in
            // the record.
            const Json pos = (*first)["pos"];
            (*first)["pos"] = (*second)["pos"];
            (*second)["pos"] = pos;
            return Json{{"server_time", RequestNumber(r, "time")}, {"buildings", {{a, *first}, {b, *second}}}};
        });
    });
}

}  // namespace testsupport
