/*
 * Checks and applies the start of a piece of building work. The check for the task type runs
 * first: it refuses with a code or picks the cost into _costData, which the local change then pays
 * and reads the duration from. The change therefore depends on an earlier check on the same
 * command object. Upgrades, queued units and research share the building's state, begin and end
 * time, SelectId and SelectCount, but fill them differently. Two static helpers answer questions
 * about upgrades and unlocked areas without starting work.
 */
#include "features/buildings/commands/BuildingBeginWorkCommand.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "player/UserData.h"

namespace {

namespace Code = BuildingResultCodes;
using S = GdsEnumBuildingState;
using T = GdsEnumTaskType;

// Being marked noreturn, it can end a switch branch of a function that returns a value.
[[noreturn]] void ThrowTaskType(T type) {
    throw ArgumentOutOfRangeException(
        "The task type " + std::to_string(static_cast<int32_t>(type)) + " is not a building task.", "workType");
}

// A design cost, or an empty one where the record leaves it out: no requirements and no duration.
std::shared_ptr<const Cost> OrEmpty(std::shared_ptr<Cost> cost) {
    // The checks store this result in _costData, so a null _costData means that no check has
    // chosen a cost yet, not that the work is free.
    if (cost) return cost;
    return std::make_shared<const Cost>();
}

// Whether the building's CraftItems row for its level offers the plan; a level without a row offers none.
bool Offers(const ::GdsBuilding* design, int32_t level, const std::string& plan) {
    // A missing design, attribute or list counts as no offer rather than an error, so the checks
    // answer with a plain result code.
    const ExtraAttrItem* items = design ? design->GetExtraAttr(ExtraAttrEnum::CraftItems) : nullptr;
    const ExtraAttrItem::TextListList* rows = items ? items->DataListList() : nullptr;
    // The level is the row index, counted from 0: with 3 rows, levels 0 to 2 can offer plans and
    // level 3 offers none. The sign is tested before the cast, which would turn a negative level
    // into a huge index.
    if (!rows || level < 0 || static_cast<size_t>(level) >= rows->size()) return false;
    const std::vector<std::string>& row = (*rows)[static_cast<size_t>(level)];
    return std::ranges::find(row, plan) != row.end();
}

// Only the presence of the id counts; the number stored with it is not looked at. A player without
// a plan table has no plans.
bool HasPlan(const std::optional<Dict<int32_t>>& plans, const std::string& id) { return plans && plans->contains(id); }

}  // namespace

BuildingBeginWorkCommand::BuildingBeginWorkCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId,
                                                   std::optional<std::string> selectId, GdsEnumTaskType workType)
    : AbstractBuildingCommand(time, std::move(data), std::move(buildingId)),
      _selectId(std::move(selectId)),
      _workType(workType) {
    // Looked up without failing, so a stashed request naming a kind that is gone still rebuilds; the check
    // reports the missing record.
    if (_workType == T::UpgradeBuilding && HasSelectId())
        _buildGdsBuilding = OptionalRecord(GdsManager::IdBuildingDictionary, *_selectId);
}

nlohmann::ordered_json BuildingBeginWorkCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["building_id"] = BuildingId;
    // A missing select id is sent as null, while an empty one is sent as an empty string.
    // HasSelectId treats both as a plain upgrade, but the request keeps them apart.
    parameters["select_id"] = _selectId ? nlohmann::ordered_json(*_selectId) : nlohmann::ordered_json(nullptr);
    parameters["task_type"] = std::to_string(static_cast<int32_t>(_workType));
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

// Needs a non-null BuildingData, since the four checks dereference it at once. GetResultCode and
// GetCanUpgrade test for that before they call here.
int32_t BuildingBeginWorkCommand::GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) throw InvalidOperationException("\"begin_task\" needs the player state.");
    switch (_workType) {
        case T::UpgradeBuilding:
            return UpgradeBuildingCheck(*user, canPostNotEnoughResourceEvent);
        case T::TrainHero:
            return TrainHeroCheck(*user, canPostNotEnoughResourceEvent);
        case T::Craft:
            return CraftCheck(*user, canPostNotEnoughResourceEvent);
        // Both research types share one check, which reads _workType again to tell hero plans from
        // item plans.
        case T::UnlockTrainHero:
        case T::UnlockCraft:
            return UnlockCheck(*user, canPostNotEnoughResourceEvent);
        default:
            ThrowTaskType(_workType);
    }
}

// The order of the tests decides which code the player gets when several apply: state, tile,
// conversion target, kind limit, level, free builder, and the cost last. A passed check leaves
// _costData set for the local change.
int32_t BuildingBeginWorkCommand::UpgradeBuildingCheck(::UserData& user, bool report) {
    const ::BuildingData& building = *BuildingData;
    if (building.BuildingState() != S::Idle) return Code::NotIdle;
    const std::vector<int32_t> tiles = user.GetUnlockedTiles();
    // The building id doubles as its tile number. An id that is not a number cannot match a tile
    // and is reported as locked.
    const std::optional<int32_t> tile = base::TryParseInt32(BuildingId);
    if (!tile || std::ranges::find(tiles, *tile) == tiles.end()) return Code::TileLocked;

    // For a plain upgrade, kind and target stay those of the building itself. A conversion
    // replaces both, so that the level limit and the cost below are those of the new kind.
    BuildingEnum kind = building.BuildingEnum();
    const ::GdsBuilding* target = GdsBuilding;
    if (HasSelectId()) {
        // The list of allowed targets comes from the current kind's entry for level 0, whatever
        // level the building has.
        const std::vector<std::string>& convertTo = GdsManager::GetGdsBuildingBasicAttrItem(kind, 0)->ConvertTo;
        if (std::ranges::find(convertTo, *_selectId) == convertTo.end()) return Code::CannotConvert;
        // Reached only for a target the current kind may become, so a missing record here is a gap
        // in the design data and throws instead of giving a result code.
        if (!_buildGdsBuilding)
            throw KeyNotFoundException("The building kind \"" + *_selectId + "\" has no design record.");
        kind = static_cast<BuildingEnum>(base::ParseInt32(*_selectId));
        // The building still has its old kind here and is not part of this count unless it
        // converts to its own kind. With a maximum of 3, a player owning 3 is refused and one
        // owning 2 may go on.
        if (user.GetBuildingCountByBuildingType(kind) >= user.GetBuildingMaxCountByBuildingType(kind))
            return Code::MaxBuildingCount;
        target = _buildGdsBuilding;
    }
    if (!target) throw KeyNotFoundException("The building \"" + BuildingId + "\" has no design record of its kind.");
    // A level past the maximum (a record shortened under a stored city) cannot go further either.
    if (building.Level >= target->MaxLevel) return Code::MaxLevel;
    // The cost is looked up with the present level, not the one being built.
    _costData = OrEmpty(GdsManager::GetGdsBuildingUpgradeCost(kind, building.Level));
    // One builder always, one more per extra slot. At or above the limit: a count left above it by an extra
    // slot that has since gone must not let another upgrade start.
    if (user.UpgradingBuildingCount >= base::WrapAdd(user.ExtraBuildSlot, 1)) return Code::NoFreeBuildSlot;
    // The cost check supplies the final code. Nothing is paid here; payment belongs to
    // ServerClientCommonUpdateData.
    return GetCostResponseEnum(&user, *_costData, T::UpgradeBuilding, report, 0);
}

// Checks one more unit for the queue, so a camp already in the Crafting state passes as long as
// the plan is the same one.
int32_t BuildingBeginWorkCommand::TrainHeroCheck(::UserData& user, bool report) {
    const ::BuildingData& building = *BuildingData;
    const S state = building.BuildingState();
    if (state == S::Researching || state == S::Upgrading) return Code::UpgradingOrResearching;
    // A queue holds one plan, because SelectId and the duration apply to the whole of it. While
    // plan A is being made, asking for A adds a unit; asking for B, or for nothing, is refused.
    if (state == S::Crafting && (!_selectId || *_selectId != building.SelectId)) return Code::OtherPlanInWork;
    if (building.BuildingEnum() != BuildingEnum::TrainingCamp) return Code::WrongBuildingKind;
    if (!_selectId) return Code::HeroPlanNotOffered;
    // The plan has to be unlocked by the player and also offered at the building's level. The two
    // failures have separate codes, and the unlock is tested first.
    if (!HasPlan(user.HeroProductionPlans, *_selectId)) return Code::PlanNotAvailable;
    if (!Offers(GdsBuilding, building.Level, *_selectId)) return Code::HeroPlanNotOffered;
    _costData = OrEmpty(GdsManager::GetGdsBuildingCraftOrTrainCost(BuildingEnum::TrainingCamp, *_selectId));
    // The cost is that of a single unit, however many are queued already.
    return GetCostResponseEnum(&user, *_costData, T::TrainHero, report, 0);
}

// Follows TrainHeroCheck with the forge and the item plans, but tests the kind before the state.
// An upgrading farm thus gives WrongBuildingKind here and UpgradingOrResearching there.
int32_t BuildingBeginWorkCommand::CraftCheck(::UserData& user, bool report) {
    const ::BuildingData& building = *BuildingData;
    const S state = building.BuildingState();
    if (building.BuildingEnum() != BuildingEnum::Forge) return Code::WrongBuildingKind;
    if (state == S::Upgrading || state == S::Researching) return Code::UpgradingOrResearching;
    if (state == S::Crafting && (!_selectId || *_selectId != building.SelectId)) return Code::OtherPlanInWork;
    if (!_selectId) return Code::ItemPlanNotOffered;
    if (!HasPlan(user.ItemProductionPlans, *_selectId)) return Code::PlanNotAvailable;
    if (!Offers(GdsBuilding, building.Level, *_selectId)) return Code::ItemPlanNotOffered;
    _costData = OrEmpty(GdsManager::GetGdsBuildingCraftOrTrainCost(BuildingEnum::Forge, *_selectId));
    return GetCostResponseEnum(&user, *_costData, T::Craft, report, 0);
}

// Research needs an idle building, since it uses the same SelectId, SelectCount and times as a
// craft queue and would overwrite one.
int32_t BuildingBeginWorkCommand::UnlockCheck(::UserData& user, bool report) {
    const ::BuildingData& building = *BuildingData;
    const bool hero = _workType == T::UnlockTrainHero;
    const BuildingEnum kind = hero ? BuildingEnum::TrainingCamp : BuildingEnum::Forge;
    if (building.BuildingState() != S::Idle) return Code::NotIdle;
    if (building.BuildingEnum() != kind) return Code::WrongBuildingKind;
    if (!_selectId) return hero ? Code::HeroPlanNotOffered : Code::ItemPlanNotOffered;
    // PlanNotAvailable means here that the building's level does not offer the plan; in the train
    // and craft checks it means that the player has not unlocked it.
    if (!Offers(GdsBuilding, building.Level, *_selectId)) return Code::PlanNotAvailable;
    if (HasPlan(hero ? user.HeroProductionPlans : user.ItemProductionPlans, *_selectId))
        return Code::PlanAlreadyUnlocked;
    _costData = OrEmpty(GdsManager::GetGdsBuildingResearchCost(kind, *_selectId));
    return GetCostResponseEnum(&user, *_costData, _workType, report, 0);
}

void BuildingBeginWorkCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    // Without a player or building there is nothing to change, and the call ends quietly. The two
    // throws after it are for a wrong task type or a skipped check.
    if (!user || !BuildingData) return;
    // Relies on UpgradeBuilding being the lowest and UnlockCraft the highest of the five building
    // task types. The default branch below treats whatever is left as research, so other values
    // have to be stopped here.
    if (_workType < T::UpgradeBuilding || _workType > T::UnlockCraft) ThrowTaskType(_workType);
    if (!_costData) throw InvalidOperationException("\"begin_task\" applied before its rule check chose a cost.");
    ::BuildingData& building = *BuildingData;
    building.BuildingWorkAlreadySkipped = false;
    const Cost& cost = *_costData;
    const std::string select = _selectId.value_or("");
    switch (_workType) {
        case T::UpgradeBuilding: {
            const BuildingEnum before = building.BuildingEnum();
            // The cost is paid before the farm or mine is collected, so food or iron spent here
            // makes room in the storage for what the collection brings in.
            ResAndItemCost(user.get(), cost, 1);
            // What a farm or mine made so far is banked at its old level before the work starts.
            if (before == BuildingEnum::Mine || before == BuildingEnum::Farm)
                std::make_shared<BuildingCollectCommand>(Time, Data, BuildingId, true)->Execute();
            // These fields are written after the collection, whose own check accepts a farm or
            // mine only while it is idle. Setting the Upgrading state first would make that check
            // refuse.
            building.BeginTime = Time;
            building.EndTime = base::WrapAdd(Time, static_cast<int64_t>(cost.Duration));
            building.SetBuildingState(S::Upgrading);
            building.SelectCount = 1;
            building.SelectId = select;
            // A build or conversion shows as the new kind, under construction, from now on.
            if (!select.empty()) building.SetBuildingEnum(static_cast<BuildingEnum>(base::ParseInt32(select)));
            // Takes up a builder. UpgradeBuildingCheck compares this count with the number of
            // slots before it lets the next upgrade start.
            user->UpgradingBuildingCount = base::WrapAdd(user->UpgradingBuildingCount, 1);
            changeInfo = std::make_shared<BuildingBeginWorkInfo>(BuildingId, _costData);
            return;
        }
        case T::TrainHero:
        case T::Craft:
            // Units are made one after the other from the first unit's begin time.
            if (building.BuildingState() == S::Idle) building.BeginTime = Time;
            // Set after the idle test above. The other way round, the first unit would not get its
            // begin time.
            building.SetBuildingState(S::Crafting);
            building.SelectId = select;
            // Adds to the count already there, so an idle building must arrive with 0; a leftover
            // count would push the end time back.
            building.SelectCount = base::WrapAdd(building.SelectCount, 1);
            // The end is worked out from the start of the queue, not from now. With a begin time
            // of 1000 and 60 seconds a unit, the third unit moves the end to 1000 + 3 * 60 = 1180,
            // whenever it is ordered.
            building.EndTime = base::WrapAdd(
                building.BeginTime,
                base::WrapMul(static_cast<int64_t>(building.SelectCount), static_cast<int64_t>(cost.Duration)));
            ResAndItemCost(user.get(), cost, 1);
            return;
        default:  // UnlockTrainHero, UnlockCraft
            // Research is a single job: the count is set to 1, not raised, and the end is counted
            // from now. The plan itself is granted later, when BuildingCollectCommand collects the
            // research.
            building.SetBuildingState(S::Researching);
            building.BeginTime = Time;
            building.EndTime = base::WrapAdd(Time, static_cast<int64_t>(cost.Duration));
            building.SelectCount = 1;
            building.SelectId = select;
            ResAndItemCost(user.get(), cost, 1);
            return;
    }
}

// Builds a throwaway command without a select id and runs its check alone, so no state changes.
// Missing design records still throw as they do in the check.
bool BuildingBeginWorkCommand::GetCanUpgrade(int64_t time, std::shared_ptr<::Data> data, const std::string& pos) {
    BuildingBeginWorkCommand command(time, std::move(data), pos, std::nullopt, T::UpgradeBuilding);
    // The check is called directly, past GetResultCode and its test for a missing building, so
    // that test is repeated here.
    if (!command.BuildingData) return false;
    return command.GetResultCodeWithBuildingExisted(false) == Code::Success;
}

int32_t BuildingBeginWorkCommand::GetMaxAreasUnlockedIndex(const ::UserData& userData,
                                                           std::vector<std::vector<int32_t>>& unlockedData) {
    // Cleared before the first return, so a caller that reuses its vector does not keep old rows
    // when there is no stronghold.
    unlockedData.clear();
    const std::vector<std::shared_ptr<::BuildingData>> strongholds =
        userData.GetBuildingsByBuildingEnum(BuildingEnum::Stronghold);
    if (strongholds.empty() || !strongholds.front()) return -1;
    const int32_t level = strongholds.front()->Level;
    const ::GdsBuilding& design = *GdsManager::GetGdsBuilding(BuildingEnum::Stronghold);
    const ExtraAttrItem* areas = design.GetExtraAttr(ExtraAttrEnum::AreasUnlocked);
    // An empty list has to be refused before the row is chosen: the clamp below would otherwise
    // get an upper bound of -1 under its lower bound of 0.
    if (!areas || !areas->IntDataListList() || areas->IntDataListList()->empty())
        throw KeyNotFoundException("The stronghold record \"" + design.Id + "\" has no AreasUnlocked rows.");
    // The caller gets a copy of the rows, so changing them does not touch the design record.
    unlockedData = *areas->IntDataListList();
    // A stronghold above the last row keeps the last row's areas.
    const size_t row =
        static_cast<size_t>(std::clamp<int64_t>(level, 0, static_cast<int64_t>(unlockedData.size()) - 1));
    // With 5 rows, level 7 uses row 4. The row still needs one element, as its first is the
    // result.
    if (unlockedData[row].empty())
        throw ArgumentOutOfRangeException(
            "The stronghold's AreasUnlocked has no area for level " + std::to_string(level) + ".", "index");
    return unlockedData[row].front();
}
