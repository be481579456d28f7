/*
 * Gives typed and by-name access to a building's stored fields and carries the upgrade buffs of
 * its kind onto the player. The buff methods find the kind's design through DesignOf and leave the
 * player alone when there is none.
 */
#include "player/BuildingData.h"

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

const GdsBuilding* DesignOf(const BuildingData& building) {
    return OptionalRecord(GdsManager::IdBuildingDictionary, building.BaseId);
}

}  // namespace

::BuildingEnum BuildingData::BuildingEnum() const {
    // Only text that does not parse falls back to None. A number without an enumerator passes
    // through the cast, so callers cannot assume a named kind.
    return static_cast<::BuildingEnum>(base::TryParseInt32(BaseId).value_or(static_cast<int32_t>(BuildingEnum::None)));
}

GdsEnumBuildingState BuildingData::BuildingState() const {
    return static_cast<GdsEnumBuildingState>(
        base::TryParseInt32(State).value_or(static_cast<int32_t>(GdsEnumBuildingState::Idle)));
}

int64_t BuildingData::Item(std::string_view attrName) const {
    // Item and SetItem must list the same names; LastCollectWatchTowerTime is in neither and is
    // reached only as a field.
    if (attrName == "level") return Level;
    if (attrName == "begin_time") return BeginTime;
    if (attrName == "end_time") return EndTime;
    if (attrName == "resource_collect_time") return ResourceCollectTime;
    if (attrName == "accumulate_food") return AccumulateFood;
    if (attrName == "accumulate_iron") return AccumulateIron;
    if (attrName == "select_count") return SelectCount;
    if (attrName == "update_time") return UpdateTime;
    return 0;
}

// Level and SelectCount keep the low 32 bits: 4294967297 is stored as 1.
void BuildingData::SetItem(std::string_view attrName, int64_t value) {
    if (attrName == "level")
        Level = static_cast<int32_t>(value);
    else if (attrName == "begin_time")
        BeginTime = value;
    else if (attrName == "end_time")
        EndTime = value;
    else if (attrName == "resource_collect_time")
        ResourceCollectTime = value;
    else if (attrName == "accumulate_food")
        AccumulateFood = value;
    else if (attrName == "accumulate_iron")
        AccumulateIron = value;
    else if (attrName == "select_count")
        SelectCount = static_cast<int32_t>(value);
    else if (attrName == "update_time")
        UpdateTime = value;
}

void BuildingData::Init(UserData* userData) {
    if (Level > 0) ApplyUpgradeBuffEffect(Level, 0, userData);
}

void BuildingData::ApplyUpgradeBuffEffect(int32_t newLevel, int32_t oldLevel, UserData* userData) const {
    const GdsBuilding* design = DesignOf(*this);
    if (!design) return;
    // The old level's effects go before the new ones come: a move from 3 to 4 removes those of
    // level 3, then applies those of level 4. From level 0 there is nothing to remove.
    if (oldLevel > 0) BuffEffect::RemoveBuffEffects(&design->UpgradeBuff, userData, oldLevel, nullptr);
    BuffEffect::ApplyBuffEffects(&design->UpgradeBuff, userData, newLevel, nullptr);
}

void BuildingData::ClearUpgradeBuffEffect(UserData* userData) const {
    if (const GdsBuilding* design = DesignOf(*this))
        BuffEffect::ClearBuffEffects(&design->UpgradeBuff, userData, nullptr);
}

std::pair<bool, int64_t> BuildingData::CheckWatchTowerTime(int64_t time) const {
    const GdsBuilding& design = *GdsManager::GetGdsBuilding(BuildingEnum());
    const ExtraAttrItem* duration = design.GetExtraAttr(ExtraAttrEnum::CollectDuration);
    if (!duration) throw KeyNotFoundException("The building record \"" + design.Id + "\" has no CollectDuration.");
    const int64_t interval = duration->Data();
    // With a last collection at 1000 and an interval of 600, time 1500 gives (false, 100), 1600
    // gives (true, 0) and 1700 gives (true, -100).
    return {base::WrapSub(time, LastCollectWatchTowerTime) >= interval,
            base::WrapSub(base::WrapAdd(LastCollectWatchTowerTime, interval), time)};
}
