/*
 * Turns the property groups of a building into items on screen. ShowGroups makes one item per
 * group, and SetData gives each item its title, picks the kind of its line through
 * BuildingSmallProperty and reads the numbers from the building's design record. Production and a
 * building's own capacity come from the extra attributes; the player's food and iron capacity and
 * the recruit capacity come from the upgrade buffs. The numbers are ready at once, but the line
 * widgets are made in the callback of the line template, so an item can exist for a while before
 * its line does.
 */
#include "features/buildings/widgets/BuildingPropertyItem.h"

#include <optional>

#include "features/buildings/widgets/BuildingSmallProperty.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/BuildingData.h"

namespace {

// The value of a per-level list at index, or none past its end.
std::optional<int32_t> At(const std::vector<int32_t>& values, int32_t index) {
    // With three values the indexes 0 to 2 are valid and 3 gives none. A negative index is turned
    // away before the cast to an unsigned type.
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return std::nullopt;
    return values[static_cast<size_t>(index)];
}

}  // namespace

void BuildingPropertyItem::BuildingPropertyItemTemplateAsync(std::function<void(BuildingPropertyItem*)> callback) {
    ComponentTemplateAsync<BuildingPropertyItem>(_templateField, TemplatePath, std::move(callback));
}

void BuildingPropertyItem::ShowGroups(std::vector<engine::Ref<BuildingPropertyItem>>& items,
                                      const BuildingPropertyDictionary& dic, BuildingPropertyItem* prototype,
                                      engine::Node* parent) {
    // The refresh takes a plain list, so the groups are copied out of the dictionary in its order.
    // The list is local to this call; each copy shares ownership of its building data.
    std::vector<BuildingPropertyVo> groups;
    for (const auto& [kind, vo] : dic) groups.push_back(vo);
    PlinthUtils::Utility::RefreshItemList<BuildingPropertyItem, BuildingPropertyVo>(
        items, &groups, prototype, [](BuildingPropertyItem* item, const BuildingPropertyVo& vo) { item->SetData(vo); },
        parent);
}

std::string BuildingPropertyItem::GetBuildingPropertyName(BuildingPropertyEnum propEnum) {
    switch (propEnum) {
        // Food, iron and general kinds share one title; the icon of the line tells them apart.
        case BuildingPropertyEnum::Capacity:
        case BuildingPropertyEnum::FoodCapacity:
        case BuildingPropertyEnum::IronCapacity: return I18N::GetString("ui_capacity");
        case BuildingPropertyEnum::Production:
        case BuildingPropertyEnum::FoodProduction:
        case BuildingPropertyEnum::IronProduction: return I18N::GetString("ui_production_per_hour");
        case BuildingPropertyEnum::None: break;
    }
    return {};
}

// Two choices are made from the kind: which attribute to read and which kind to show. They differ
// for a farm or mine, where the general attribute is read but the line takes the food or iron
// kind, and with it the icon. A farm asked for Production reads ExtraAttrEnum::Production and
// returns a FoodProduction line.
SmallPropertyVo BuildingPropertyItem::GetSpVoForExtraAttr(SmallPropertyEnum type, const BuildingData& data,
                                                          bool isLevelUp) {
    const BuildingEnum kind = data.BuildingEnum();
    ExtraAttrEnum attribute = ExtraAttrEnum::None;
    // Stays as asked unless the building kind below narrows it.
    SmallPropertyEnum shown = type;
    switch (type) {
        case SmallPropertyEnum::BuildingFoodCapacity: attribute = ExtraAttrEnum::FoodCapacity; break;
        case SmallPropertyEnum::BuildingIronCapacity: attribute = ExtraAttrEnum::IronCapacity; break;
        case SmallPropertyEnum::FoodProduction: attribute = ExtraAttrEnum::FoodProduction; break;
        case SmallPropertyEnum::IronProduction: attribute = ExtraAttrEnum::IronProduction; break;
        case SmallPropertyEnum::Production:
            attribute = ExtraAttrEnum::Production;
            if (kind == BuildingEnum::Farm) shown = SmallPropertyEnum::FoodProduction;
            if (kind == BuildingEnum::Mine) shown = SmallPropertyEnum::IronProduction;
            break;
        case SmallPropertyEnum::BuildingCapacity:
            attribute = ExtraAttrEnum::Capacity;
            if (kind == BuildingEnum::Farm) shown = SmallPropertyEnum::BuildingFoodCapacity;
            if (kind == BuildingEnum::Mine) shown = SmallPropertyEnum::BuildingIronCapacity;
            break;
        default: break;
    }
    SmallPropertyVo vo{shown, 0, 0};
    const ExtraAttrItem* item = GdsManager::GetGdsBuilding(kind)->GetExtraAttr(attribute);
    const std::vector<int32_t>* values = item ? item->DataList() : nullptr;
    if (!values) return vo;
    // The level is used directly as the index. With values 100, 150, 200 a building at level 1
    // reads 150 and, when levelling up, adds 200 - 150 = 50; at level 2 it reads 200 and adds 0.
    vo.Number = At(*values, data.Level).value_or(0);
    // A list that ends at the building's level has nothing more to add.
    if (isLevelUp)
        if (const std::optional<int32_t> next = At(*values, data.Level + 1)) vo.AddNumber = *next - vo.Number;
    return vo;
}

SmallPropertyVo BuildingPropertyItem::GetSpVoForUpgradeBuff(SmallPropertyEnum type, const BuildingData& data,
                                                            bool isLevelUp) {
    SmallPropertyVo vo{type, 0, 0};
    // The two enums are tied together only by their numbers. Inserting or renumbering a value in
    // either one makes this read a different buff without any compile error.
    const auto buffKind = static_cast<BuffEffectEnum>(static_cast<int32_t>(type) + 5);
    const GdsBuilding* record = GdsManager::GetGdsBuilding(data.BuildingEnum());
    const std::shared_ptr<BuffEffect>* buff = record->UpgradeBuff.get(buffKind);
    // The entry may be absent, hold no buff or hold one without values; each case leaves the line
    // at 0. The upper end of the levels is not checked here but left to GetValue.
    if (!buff || !*buff || (*buff)->ValueArray.empty() || data.Level < 0) return vo;
    vo.Number = (*buff)->GetValue(data.Level);
    if (isLevelUp) vo.AddNumber = (*buff)->GetValue(data.Level + 1) - vo.Number;
    return vo;
}

void BuildingPropertyItem::SetData(const BuildingPropertyVo& vo) {
    PlinthUtils::Utility::SetTextContent(TitleText, GetBuildingPropertyName(vo.BuildingPropertyEnum));
    // An item is refilled when its list is refreshed, so the line of the previous group must go
    // first.
    _smallPropertyVos.clear();
    if (vo.BuildingData) {
        // The group and the building kind together decide the line: Capacity on a House becomes
        // RecruitCapacity, which is read from a buff, while on a Farm it becomes BuildingCapacity,
        // read from an attribute.
        const SmallPropertyEnum line =
            BuildingSmallProperty::GetPropertyEnum(vo.BuildingPropertyEnum, vo.BuildingData->BuildingEnum());
        switch (line) {
            case SmallPropertyEnum::BuildingFoodCapacity:
            case SmallPropertyEnum::BuildingIronCapacity:
            case SmallPropertyEnum::FoodProduction:
            case SmallPropertyEnum::IronProduction:
            case SmallPropertyEnum::Production:
            case SmallPropertyEnum::BuildingCapacity:
                _smallPropertyVos.push_back(GetSpVoForExtraAttr(line, *vo.BuildingData, vo.IsLevelUp));
                break;
            case SmallPropertyEnum::PlayerFoodCapacity:
            case SmallPropertyEnum::PlayerIronCapacity:
            case SmallPropertyEnum::RecruitCapacity:
                _smallPropertyVos.push_back(GetSpVoForUpgradeBuff(line, *vo.BuildingData, vo.IsLevelUp));
                break;
            // The list stays empty, and the refresh below then has no line to show.
            case SmallPropertyEnum::None: break;
        }
    }
    // The callback may run later, so it holds a reference it can test and not a bare pointer. It
    // reads the lines stored at that moment: after two quick SetData calls both callbacks show the
    // second call's data.
    BuildingSmallProperty::BuildingSmallPropertyTemplateAsync(
        [self = engine::Ref<BuildingPropertyItem>(this)](BuildingSmallProperty* prototype) {
            BuildingPropertyItem* group = self.Get();
            if (!group) return;
            // Without a separate parent the lines go under the group's own node.
            PlinthUtils::Utility::RefreshItemList<BuildingSmallProperty, SmallPropertyVo>(
                group->_smallProperties, &group->_smallPropertyVos, prototype,
                [](BuildingSmallProperty* line, const SmallPropertyVo& data) { line->SetData(data); },
                group->PropertyParent.Get() ? group->PropertyParent.Get() : group->GetNode());
        });
}
