/*
 * Works out which property groups a building has by going through its design record.
 * RefreshPropertyData finds the building by its tile and maps each extra attribute and upgrade
 * buff to a group with the two GetBuildingPropertyEnum overloads. Kinds without a group map to
 * None and are left out. The resulting dictionary holds the building and the level-up flag, not
 * numbers; those are read when a group is displayed.
 */
#include "features/buildings/widgets/BuildingViewUtil.h"

#include "foundation/I18N.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

void BuildingViewUtil::RefreshPropertyData(const std::shared_ptr<UserData>& userData, BuildingPropertyDictionary& dic,
                                           const std::string& pos, bool isLevelUp) {
    // A missing user, a missing building map and an unknown tile all end the same way, with dic
    // untouched.
    const std::shared_ptr<BuildingData>* found =
        userData && userData->Buildings ? userData->Buildings->get(pos) : nullptr;
    if (!found || !*found) return;
    const std::shared_ptr<BuildingData>& building = *found;
    const GdsBuilding* record = GdsManager::GetGdsBuilding(building->BuildingEnum());
    const auto add = [&](BuildingPropertyEnum group) {
        // The first entry of a group wins. A record with both a Capacity attribute and a MaxFood
        // buff gives one Capacity group. Entries already in dic are also kept, with their old
        // building and flag, so a dictionary reused for another tile must be emptied by the
        // caller.
        if (group == BuildingPropertyEnum::None || dic.contains(group)) return;
        dic.emplace(group, BuildingPropertyVo{group, building, isLevelUp});
    };
    for (const auto& [kind, attribute] : record->ExtraAttr) add(GetBuildingPropertyEnum(kind));
    for (const auto& [kind, buff] : record->UpgradeBuff) add(GetBuildingPropertyEnum(kind));
}

BuildingPropertyEnum BuildingViewUtil::GetBuildingPropertyEnum(ExtraAttrEnum extraAttrEnum) {
    switch (extraAttrEnum) {
        case ExtraAttrEnum::Capacity: return BuildingPropertyEnum::Capacity;
        case ExtraAttrEnum::Production: return BuildingPropertyEnum::Production;
        case ExtraAttrEnum::FoodCapacity: return BuildingPropertyEnum::FoodCapacity;
        case ExtraAttrEnum::FoodProduction: return BuildingPropertyEnum::FoodProduction;
        case ExtraAttrEnum::IronCapacity: return BuildingPropertyEnum::IronCapacity;
        case ExtraAttrEnum::IronProduction: return BuildingPropertyEnum::IronProduction;
        default: return BuildingPropertyEnum::None;
    }
}

// The three limits fall together into Capacity; which one is meant is recovered later from the
// building kind in BuildingSmallProperty::GetPropertyEnum.
BuildingPropertyEnum BuildingViewUtil::GetBuildingPropertyEnum(BuffEffectEnum buffEffectEnum) {
    switch (buffEffectEnum) {
        case BuffEffectEnum::MaxFood:
        case BuffEffectEnum::MaxIron:
        case BuffEffectEnum::MaxRecruits: return BuildingPropertyEnum::Capacity;
        default: return BuildingPropertyEnum::None;
    }
}

std::string BuildingViewUtil::GetBuildingViewDescByBuildingType(BuildingEnum buildingEnum) {
    switch (buildingEnum) {
        case BuildingEnum::TrainingCamp: return I18N::GetString("ui_act_train");
        case BuildingEnum::Forge: return I18N::GetString("ui_act_craft");
        case BuildingEnum::Barrack: return I18N::GetString("ui_act_troop");
        default: return {};
    }
}
