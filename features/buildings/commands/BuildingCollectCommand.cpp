#include "features/buildings/commands/BuildingCollectCommand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Conversions.h"
#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "player/BuildingData.h"

namespace {

using E = ExtraAttrEnum;

// The attribute a kind keeps a key's value in; None for a key the kind does not produce.
E SourceOf(BuildingEnum kind, E key) {
    const bool food = key == E::FoodProduction || key == E::FoodCapacity;
    const bool production = key == E::FoodProduction || key == E::IronProduction;
    if (kind == BuildingEnum::Farm) return food ? (production ? E::Production : E::Capacity) : E::None;
    if (kind == BuildingEnum::Mine) return food ? E::None : (production ? E::Production : E::Capacity);
    return key;
}

// accumulated + the whole units begun in t seconds at rate per hour, capped by the capacity.
int64_t Banked(int64_t accumulated, int32_t rate, int32_t capacity, int64_t t) {
    const int64_t produced = base::ToInt64(std::ceil(static_cast<double>(rate) / 3600.0 * static_cast<double>(t)));
    return std::min(base::WrapAdd(accumulated, produced), static_cast<int64_t>(capacity));
}

}  // namespace

int32_t BuildingCollectCommand::GetExtraAttr(const ::BuildingData& building, ExtraAttrEnum key) {
    const E source = SourceOf(building.BuildingEnum(), key);
    if (source == E::None) return 0;
    const ::GdsBuilding& design = *GdsManager::GetGdsBuilding(building.BuildingEnum());
    const ExtraAttrItem* attr = design.GetExtraAttr(source);
    const ExtraAttrItem::IntList* values = attr ? attr->DataList() : nullptr;
    if (!values)
        throw KeyNotFoundException("The building record \"" + design.Id + "\" has no " +
                                   std::string(base::EnumName(source)) + " list.");
    if (building.Level < 0 || static_cast<size_t>(building.Level) >= values->size())
        throw ArgumentOutOfRangeException("The building record \"" + design.Id + "\" has no " +
                                              std::string(base::EnumName(source)) + " for level " +
                                              std::to_string(building.Level) + ".",
                                          "index");
    return (*values)[static_cast<size_t>(building.Level)];
}

std::tuple<int64_t, int64_t, int64_t> BuildingCollectCommand::UpdateWatchTowerCollectTime(
    int64_t time, const ::BuildingData& building) {
    const int64_t t = base::WrapSub(time, building.ResourceCollectTime);
    const int64_t food = Banked(building.AccumulateFood, GetExtraAttr(building, E::FoodProduction),
                                GetExtraAttr(building, E::FoodCapacity), t);
    const int64_t iron = Banked(building.AccumulateIron, GetExtraAttr(building, E::IronProduction),
                                GetExtraAttr(building, E::IronCapacity), t);
    return {food, iron, time};
}
