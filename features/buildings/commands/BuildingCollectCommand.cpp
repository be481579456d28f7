/*
 * Empties a building of what it has produced: food and iron from resource buildings, crafted items
 * and finished research from forge and camp, and trained heroes. The local change picks the path
 * by kind and state. For resources it first computes the outcome into static fields and then
 * copies them to player and building. Heroes are not made locally; they arrive with the reply, and
 * only then does the camp's queue shrink.
 */
#include "features/buildings/commands/BuildingCollectCommand.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/Conversions.h"
#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/records/BuildingCollectData.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/HeroData.h"
#include "player/UserData.h"

// Invoked by UpdateResNumberAndCollectTime when a collection fills a storage and its caller asked
// for the notice.
Event<PlayerResourceEnum> BuildingCollectCommand::ResourceFullAction;
// These static fields hold the result of the latest UpdateResNumberAndCollectTime call. The next
// call overwrites them, whichever building it is for, so they have to be read straight afterwards.
int32_t BuildingCollectCommand::_collectCount = 0;
int32_t BuildingCollectCommand::_resourceFood = 0;
int32_t BuildingCollectCommand::_resourceIron = 0;
// Holds the collection time for iron as well as food; the building has one ResourceCollectTime for
// both.
int64_t BuildingCollectCommand::_lastCollectTimeFood = 0;
int32_t BuildingCollectCommand::_accumulateFood = 0;
int32_t BuildingCollectCommand::_accumulateIron = 0;

namespace {

using E = ExtraAttrEnum;
using S = GdsEnumBuildingState;
using R = PlayerResourceEnum;

// The attribute a kind keeps a key's value in; None for a key the kind does not produce.
E SourceOf(BuildingEnum kind, E key) {
    // Farm and mine keep their single resource under the general Production and Capacity
    // attributes. A farm asked for FoodCapacity reads Capacity, and asked for IronProduction gets
    // None. Other kinds, such as the watch tower, use the key as it is.
    const bool food = key == E::FoodProduction || key == E::FoodCapacity;
    const bool production = key == E::FoodProduction || key == E::IronProduction;
    if (kind == BuildingEnum::Farm) return food ? (production ? E::Production : E::Capacity) : E::None;
    if (kind == BuildingEnum::Mine) return food ? E::None : (production ? E::Production : E::Capacity);
    return key;
}

// Units made in t seconds at rate per hour (x in double precision); a fraction of a first unit yields nothing,
// from one unit up every begun unit counts.
int32_t Produced(int32_t rate, int64_t t) {
    // The rate is per hour and t is in seconds. At 100 an hour, 30 seconds give 0.83 and so 0,
    // while 90 seconds give 2.5 and so 3.
    const double x = static_cast<double>(rate) / 3600.0 * static_cast<double>(t);
    return x >= 1.0 ? base::ToInt32(std::ceil(x)) : 0;
}

// accumulated + the whole units begun in t seconds at rate per hour, capped by the capacity.
int64_t Banked(int64_t accumulated, int32_t rate, int32_t capacity, int64_t t) {
    // Here a fraction of the first unit already counts, unlike in Produced: at 100 an hour, 30
    // seconds give 1. With 40 accumulated the result is 41, or 40 if that is the capacity.
    const int64_t produced = base::ToInt64(std::ceil(static_cast<double>(rate) / 3600.0 * static_cast<double>(t)));
    return std::min(base::WrapAdd(accumulated, produced), static_cast<int64_t>(capacity));
}

// One resource of a collection, in 32-bit integers as the server computes it.
struct Split {
    int32_t gain = 0;    // what the player receives
    int32_t left = 0;    // what stays in the building
    int32_t amount = 0;  // the player's new amount
};

// Shares the building's content between player and building. With 80 produced, 30 accumulated and
// a capacity of 100, the total is 100. A player holding 950 of 1000 gains 50, ends at 1000, and 50
// stay behind. With room for the whole total, nothing is left.
Split SplitResource(int32_t produced, int64_t accumulated, int32_t capacity, int32_t held, int32_t storage) {
    // The capacity limits old and new units together, so what was left from earlier collections
    // uses up room for new production.
    const int32_t total = std::min(capacity, base::WrapAdd(static_cast<int32_t>(accumulated), produced));
    Split split;
    if (base::WrapAdd(held, total) > storage) {
        split.gain = base::WrapSub(storage, held);
        split.left = base::WrapSub(base::WrapAdd(held, total), storage);
    } else {
        split.gain = total;
    }
    split.amount = base::WrapAdd(held, split.gain);
    return split;
}

// The kinds whose output grows with time by a rate, as opposed to the forge and camp, which work
// through a queue.
bool IsResourceBuilding(BuildingEnum kind) {
    return kind == BuildingEnum::Farm || kind == BuildingEnum::Mine || kind == BuildingEnum::WatchTower;
}

std::shared_ptr<BuildingCollectData> CollectData(CollectType type, const std::string& buildingId,
                                                 CommandChangeInfo data) {
    auto collect = std::make_shared<BuildingCollectData>();
    collect->CollectType = type;
    collect->BuildingId = buildingId;
    collect->CollectData = std::move(data);
    return collect;
}

// The duration of one unit of a plan; 0 without a cost.
int32_t UnitDuration(const std::shared_ptr<Cost>& cost) { return cost ? cost->Duration : 0; }

}  // namespace

// An automatic collection skips the watch tower's waiting time and reports a full storage; the
// rest runs as for a collection by hand.
BuildingCollectCommand::BuildingCollectCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId,
                                               bool autoCollect)
    : AbstractBuildingCommand(time, std::move(data), std::move(buildingId)), _auto(autoCollect) {}

nlohmann::ordered_json BuildingCollectCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["building_id"] = BuildingId;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

// A resource the kind does not produce gives 0, so callers can ask for food and iron alike without
// looking at the kind first. For one it does produce, a missing list or level is an error and not
// 0, so gaps in the design data are not mistaken for an idle building.
int32_t BuildingCollectCommand::GetExtraAttr(const ::BuildingData& building, ExtraAttrEnum key) {
    const E source = SourceOf(building.BuildingEnum(), key);
    if (source == E::None) return 0;
    const ::GdsBuilding& design = *GdsManager::GetGdsBuilding(building.BuildingEnum());
    const ExtraAttrItem* attr = design.GetExtraAttr(source);
    const ExtraAttrItem::IntList* values = attr ? attr->DataList() : nullptr;
    if (!values)
        throw KeyNotFoundException("The building record \"" + design.Id + "\" has no " +
                                   std::string(base::EnumName(source)) + " list.");
    // The level is the index into the list, so a list of 10 values serves levels 0 to 9. The sign
    // is tested before the cast to an unsigned type.
    if (building.Level < 0 || static_cast<size_t>(building.Level) >= values->size())
        throw ArgumentOutOfRangeException("The building record \"" + design.Id + "\" has no " +
                                              std::string(base::EnumName(source)) + " for level " +
                                              std::to_string(building.Level) + ".",
                                          "index");
    return (*values)[static_cast<size_t>(building.Level)];
}

bool BuildingCollectCommand::CheckBuildingCanCollect(const ::UserData& userData, int64_t time,
                                                     const ::BuildingData& building) {
    const BuildingEnum kind = building.BuildingEnum();
    if (!IsResourceBuilding(kind)) return false;
    // Seconds since the last collection, the unit the hourly rates are divided down to.
    const int64_t t = base::WrapSub(time, building.ResourceCollectTime);
    // There must be room in the storage as well as something to take. Leftovers count too, so a
    // building collected a moment ago can still be collectable if the storage was full then and
    // has room now.
    const bool food =
        userData.Food < userData.GetStorageCapacity(R::Food) &&
        base::WrapAdd(int64_t{Produced(GetExtraAttr(building, E::FoodProduction), t)}, building.AccumulateFood) > 0;
    const bool iron =
        userData.Iron < userData.GetStorageCapacity(R::Iron) &&
        base::WrapAdd(int64_t{Produced(GetExtraAttr(building, E::IronProduction), t)}, building.AccumulateIron) > 0;
    if (kind == BuildingEnum::Farm) return food;
    if (kind == BuildingEnum::Mine) return iron;
    // For the watch tower one collectable resource is enough, even when the other storage is full.
    return food || iron;
}

// Works out a collection without changing player or building; the outcome goes to the static
// fields. CollectResources copies it from there.
void BuildingCollectCommand::UpdateResNumberAndCollectTime(const ::UserData& userData, int64_t time,
                                                           const ::BuildingData& building, bool postResourceFull) {
    const BuildingEnum kind = building.BuildingEnum();
    // Checked before the attribute lookups, so an unknown number is reported as a bad kind. The
    // test relies on None being the lowest and Ruin the highest kind.
    if (static_cast<int32_t>(kind) < static_cast<int32_t>(BuildingEnum::None) ||
        static_cast<int32_t>(kind) > static_cast<int32_t>(BuildingEnum::Ruin))
        throw ArgumentOutOfRangeException(
            "The building kind " + std::to_string(static_cast<int32_t>(kind)) + " is no building kind.",
            "buildingEnum");
    const int64_t t = base::WrapSub(time, building.ResourceCollectTime);
    const int32_t foodStorage = userData.GetStorageCapacity(R::Food);
    const int32_t ironStorage = userData.GetStorageCapacity(R::Iron);
    const Split food = SplitResource(Produced(GetExtraAttr(building, E::FoodProduction), t), building.AccumulateFood,
                                     GetExtraAttr(building, E::FoodCapacity), userData.Food, foodStorage);
    const Split iron = SplitResource(Produced(GetExtraAttr(building, E::IronProduction), t), building.AccumulateIron,
                                     GetExtraAttr(building, E::IronCapacity), userData.Iron, ironStorage);
    // One figure for the whole collection; for a watch tower it is food and iron added together.
    _collectCount = base::WrapAdd(food.gain, iron.gain);
    _resourceFood = food.amount;
    _resourceIron = iron.amount;
    _accumulateFood = food.left;
    _accumulateIron = iron.left;
    _lastCollectTimeFood = time;
    // The handlers run after the static fields are set but, when called from CollectResources,
    // before the player's amounts are written. A handler reading the player then still sees the
    // old amounts.
    if (!postResourceFull) return;
    // Only a resource the kind yields is reported, so a farm collection says nothing of iron even
    // if that storage is full.
    if ((kind == BuildingEnum::Farm || kind == BuildingEnum::WatchTower) && _resourceFood >= foodStorage)
        ResourceFullAction.Invoke(R::Food);
    if ((kind == BuildingEnum::Mine || kind == BuildingEnum::WatchTower) && _resourceIron >= ironStorage)
        ResourceFullAction.Invoke(R::Iron);
}

// Returns the food and iron the tower would hold at the given time, with that time, and stores
// none of it. Accumulations and time belong together: a caller that saved the new amounts with the
// old collect time would count the same seconds twice.
std::tuple<int64_t, int64_t, int64_t> BuildingCollectCommand::UpdateWatchTowerCollectTime(
    int64_t time, const ::BuildingData& building) {
    const int64_t t = base::WrapSub(time, building.ResourceCollectTime);
    const int64_t food = Banked(building.AccumulateFood, GetExtraAttr(building, E::FoodProduction),
                                GetExtraAttr(building, E::FoodCapacity), t);
    const int64_t iron = Banked(building.AccumulateIron, GetExtraAttr(building, E::IronProduction),
                                GetExtraAttr(building, E::IronCapacity), t);
    return {food, iron, time};
}

// The building is dereferenced without a test, so the call has to come through GetResultCode or
// after an equal check.
int32_t BuildingCollectCommand::GetResultCodeWithBuildingExisted(bool) {
    namespace C = BuildingResultCodes;
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return C::NothingToCollect;
    const ::BuildingData& building = *BuildingData;
    switch (building.BuildingEnum()) {
        case BuildingEnum::Farm:
        case BuildingEnum::Mine: {
            // Unlike the tower, a farm or mine must be idle. An upgrade therefore collects it
            // before setting the new state.
            if (building.BuildingState() != S::Idle) return C::NotIdle;
            const R resource = building.BuildingEnum() == BuildingEnum::Farm ? R::Food : R::Iron;
            const int32_t held = resource == R::Food ? user->Food : user->Iron;
            // Tested before the amount, so a full storage is reported as such even when the
            // building is empty too.
            if (held >= user->GetStorageCapacity(resource)) return C::StorageFull;
            return CheckBuildingCanCollect(*user, Time, building) ? C::Success : C::NothingToCollect;
        }
        case BuildingEnum::WatchTower:
            // Collectable in any state, also while it upgrades.
            if (user->Food >= user->GetStorageCapacity(R::Food) && user->Iron >= user->GetStorageCapacity(R::Iron))
                return C::StorageFull;
            // A collection by hand has to wait out the tower's interval, while an automatic one
            // passes at once. The content is not tested, so a collection that yields 0 can
            // succeed.
            return Auto() || building.CheckWatchTowerTime(Time).first ? C::Success : C::CollectIntervalNotPassed;
        case BuildingEnum::TrainingCamp:
        case BuildingEnum::Forge:
            return ::UserData::HaveSomethingToCollect(building, Time) ? C::Success : C::NothingToCollect;
        default:
            return C::NothingToCollect;
    }
}

// Trusts the rule check for the conditions and tests only that player and building exist. A kind
// that produces nothing throws instead of being ignored.
void BuildingCollectCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !BuildingData) return;
    ::BuildingData& building = *BuildingData;
    const BuildingEnum kind = building.BuildingEnum();
    if (IsResourceBuilding(kind)) {
        CollectResources(*user, building, changeInfo);
    } else if (kind == BuildingEnum::TrainingCamp || kind == BuildingEnum::Forge) {
        // Research and queued units share the same fields, so the player state is asked which of
        // the two is waiting before the fields are read.
        if (user->BuildingIsResearch(BuildingId))
            CollectResearch(*user, building, changeInfo);
        else if (kind == BuildingEnum::Forge)
            CollectCraftedItems(*user, building, changeInfo);
        // A training camp's heroes come with the reply.
    } else {
        throw ArgumentOutOfRangeException(
            "The building kind " + std::string(base::EnumName(kind)) + " has nothing to collect.", "buildingEnum");
    }
}

void BuildingCollectCommand::CollectResources(::UserData& user, ::BuildingData& building,
                                              CommandChangeInfo& changeInfo) {
    // The figures must be computed before the lines below overwrite the amounts and the collect
    // time they are based on.
    UpdateResNumberAndCollectTime(user, Time, building, Auto());
    const BuildingEnum kind = building.BuildingEnum();
    // Starts the tower's next waiting interval, kept apart from ResourceCollectTime, from which
    // production is counted.
    if (kind == BuildingEnum::WatchTower) building.LastCollectWatchTowerTime = Time;
    // A farm changes only food, a mine only iron, and the watch tower both.
    if (kind != BuildingEnum::Mine) user.Food = _resourceFood;
    if (kind != BuildingEnum::Farm) user.Iron = _resourceIron;
    // Time and leftovers move together: production restarts from now, and what did not fit in the
    // storage stays as the accumulated amount. Keeping the old time would pay out the same seconds
    // again.
    building.ResourceCollectTime = _lastCollectTimeFood;
    building.AccumulateFood = _accumulateFood;
    building.AccumulateIron = _accumulateIron;
    CollectType type = CollectType::CollectFoodAndIron;
    if (kind == BuildingEnum::Farm) {
        type = CollectType::CollectFood;
        // The running totals behind the task progress are kept for farm and mine only; the watch
        // tower's branch adds to neither.
        user.AccumulateCollectFoodCount = base::WrapAdd(user.AccumulateCollectFoodCount, int64_t{_collectCount});
        user.TaskProgressChange();
    } else if (kind == BuildingEnum::Mine) {
        type = CollectType::CollectIron;
        user.AccumulateCollectIronCount = base::WrapAdd(user.AccumulateCollectIronCount, int64_t{_collectCount});
        user.TaskProgressChange();
    }
    // The amount travels as text, whereas research and crafting hand over a pair of id and count.
    changeInfo = CollectData(type, BuildingId, std::make_shared<std::string>(std::to_string(_collectCount)));
}

void BuildingCollectCommand::CollectResearch(::UserData& user, ::BuildingData& building,
                                             CommandChangeInfo& changeInfo) {
    const bool camp = building.BuildingEnum() == BuildingEnum::TrainingCamp;
    // Copied, because SelectId is cleared below while the change information still needs the plan.
    const std::string plan = building.SelectId;
    OptDict<int32_t>& plans = camp ? user.HeroProductionPlans : user.ItemProductionPlans;
    // A player without a plan table yet gets an empty one first.
    if (!plans) plans.emplace();
    // This entry is what the craft and train checks of BuildingBeginWorkCommand look for. A plan
    // already present is set to 1 again, not added up.
    plans->insert_or_assign(plan, 1);
    // The whole work record is reset. A count left at 1 would be taken as a queued unit when the
    // next crafting adds to it.
    building.SetBuildingState(S::Idle);
    building.SelectCount = 0;
    building.BeginTime = 0;
    building.EndTime = 0;
    building.SelectId.clear();
    user.TaskProgressChange();
    changeInfo = CollectData(camp ? CollectType::CollectResearchHero : CollectType::CollectResearchItem, BuildingId,
                             std::make_shared<std::pair<std::string, int32_t>>(plan, 1));
}

void BuildingCollectCommand::CollectCraftedItems(::UserData& user, ::BuildingData& building,
                                                 CommandChangeInfo& changeInfo) {
    // A copy, since SelectId is cleared below once the queue is empty while the change information
    // still names the item.
    const std::string item = building.SelectId;
    const int32_t d = UnitDuration(GdsManager::GetGdsBuildingCraftOrTrainCost(BuildingEnum::Forge, item));
    // Starts from the full queue, with a negative count taken as none. That stands when the end
    // time has been reached, without dividing by the duration.
    int32_t n = std::max(building.SelectCount, 0);
    // Units of no duration are all made at once; otherwise only the whole units done so far are taken.
    if (Time < building.EndTime && d > 0)
        n = static_cast<int32_t>(std::clamp<int64_t>(base::WrapSub(Time, building.BeginTime) / d, 0, n));
    // With a begin time of 1000, 60 seconds a unit, 3 queued and a time of 1130, 130 / 60 gives n
    // = 2. One unit remains and the begin time moves to 1120, so the 10 seconds already spent on
    // it still count.
    building.SelectCount = base::WrapSub(building.SelectCount, n);
    // The unit in progress keeps its elapsed time.
    building.BeginTime = base::WrapAdd(building.BeginTime, int64_t{d} * n);
    user.AddItem(item, n);
    user.AccumulateCollectPropCount = base::WrapAdd(user.AccumulateCollectPropCount, int64_t{n});
    user.TaskProgressChange();
    // The last unit is out, so the building becomes idle and can take another plan. With units
    // left it stays in Crafting and keeps its end time, which still fits because the begin time
    // moved on by the units taken.
    if (building.SelectCount <= 0) {
        building.SetBuildingState(S::Idle);
        building.SelectId.clear();
        building.BeginTime = 0;
        building.EndTime = 0;
    }
    changeInfo = CollectData(CollectType::CollectCraftItem, BuildingId,
                             std::make_shared<std::pair<std::string, int32_t>>(item, n));
}

// Brings in the heroes of a training camp, the part the local change leaves to the server. A
// missing reply, or one with no heroes in it, changes nothing, so replies for the other kinds pass
// through.
void BuildingCollectCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!reply) return;
    auto member = reply->find("heroes");
    if (member == reply->end() || member->is_null()) return;
    // The whole map is read, and every hero's design looked up, before anything changes.
    Dict<std::shared_ptr<HeroData>> heroes;
    record_json::AtPath("heroes", [&] { record_json::ReadChecked(*member, heroes); });
    if (heroes.empty()) return;
    for (const auto& [id, hero] : heroes) {
        if (!hero) throw record_json::JsonReadError("heroes." + id, "a hero record is expected");
        // The map key stands in for a record that carries no id of its own; an id in the record
        // wins.
        if (hero->Id.empty()) hero->Id = id;
        // A hero without a design would fail later, with part of the roster already changed. One
        // bad hero therefore rejects the whole reply here.
        if (!OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId))
            throw record_json::JsonReadError("heroes." + id, "no hero design \"" + hero->BaseId + "\"");
    }
    // Kept in the member until the success event has run, then emptied.
    _heroDic = std::move(heroes);
    std::shared_ptr<::UserData> user = UserData();
    if (!user) {
        _heroDic.clear();
        return;
    }
    const int32_t n = static_cast<int32_t>(_heroDic.size());
    // The collection was checked against the roster before it was sent; the server has made these heroes, so
    // all of them are kept even when they go beyond the holding limit.
    if (base::WrapAdd(user->HeroCount(), n) > user->MaxHeroHolding())
        engine::Log::Warning("collect_building: " + std::to_string(n) + " trained heroes take the roster to " +
                             std::to_string(base::WrapAdd(user->HeroCount(), n)) + " of " +
                             std::to_string(user->MaxHeroHolding()) + "; all of them are kept");
    // Only a training camp has its queue shortened; the heroes join the roster whatever the
    // building is now.
    if (BuildingData && BuildingData->BuildingEnum() == BuildingEnum::TrainingCamp) {
        ::BuildingData& camp = *BuildingData;
        // Looked up before SelectId can be cleared below, because the cost is found by the plan.
        const int32_t d =
            UnitDuration(GdsManager::GetGdsBuildingCraftOrTrainCost(BuildingEnum::TrainingCamp, camp.SelectId));
        // The number of heroes received decides how far the queue moves. With 5 queued, 2 received
        // and 60 seconds a unit, 3 remain and the begin time moves on by 120. More heroes than
        // queued units leave 0, not a negative count.
        camp.SelectCount = std::max(base::WrapSub(camp.SelectCount, n), 0);
        camp.BeginTime = base::WrapAdd(camp.BeginTime, int64_t{d} * n);
        // An empty queue returns the camp to idle, which the check for upgrades and research asks
        // for.
        if (camp.SelectCount == 0) {
            camp.BeginTime = 0;
            camp.EndTime = 0;
            camp.SelectId.clear();
            camp.SetBuildingState(S::Idle);
        }
    }
    user->AccumulateTrainHeroCount = base::WrapAdd(user->AccumulateTrainHeroCount, int64_t{n});
    user->TaskProgressChange();
    auto ids = std::make_shared<std::vector<std::string>>();
    for (const auto& [id, hero] : _heroDic) {
        // Star growth and power are brought up to date before the hero joins the roster, so
        // AddHero gets a finished record.
        hero->RefreshGrowStar(hero->BaseId);
        hero->RefreshPower();
        user->AddHero(hero);
        ids->push_back(hero->Id);
    }
    // Sent last, so that handlers find the heroes in the roster and the camp's queue already
    // shortened. The reply raises its own event because the hero ids were not known when the local
    // change ran.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               CollectData(CollectType::CollectTrainHero, BuildingId, ids));
    _heroDic.clear();
}

// Drops the event's handlers and the last computed collection, which as static data would
// otherwise outlive the player state they came from.
void BuildingCollectCommand::ResetStaticFields() {
    ResourceFullAction.Clear();
    _collectCount = 0;
    _resourceFood = 0;
    _resourceIron = 0;
    _lastCollectTimeFood = 0;
    _accumulateFood = 0;
    _accumulateIron = 0;
}
