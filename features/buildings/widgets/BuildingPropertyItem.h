#pragma once
// One property group of a building (a capacity or a production): its title and its line. The group template
// is loaded once and kept until the soft reload.

#include <functional>
#include <string>
#include <vector>

#include "features/buildings/widgets/BuildingPropertyVo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BuildingSmallProperty;
namespace engine {
class Template;
}

class BuildingPropertyItem : public engine::Component {
public:
    static constexpr const char* ComponentName = "BuildingPropertyItem";
    static constexpr const char* TemplatePath = "BuildingUI/Prefabs/BuildingPropertyItem";

    engine::Ref<engine::Text> TitleText;
    engine::NodeRef PropertyParent;

    // Hands the cached group template to callback, loading it first when needed; a template without a group
    // is logged and calls nothing.
    static void BuildingPropertyItemTemplateAsync(std::function<void(BuildingPropertyItem*)> callback);

    // Brings the group items under parent in step with the groups of dic, in their order, from the prototype.
    static void ShowGroups(std::vector<engine::Ref<BuildingPropertyItem>>& items, const BuildingPropertyDictionary& dic,
                           BuildingPropertyItem* prototype, engine::Node* parent);

    // The title of the group and its one line (none for a group the building kind does not show).
    void SetData(const BuildingPropertyVo& vo);
    // "ui_capacity" or "ui_production_per_hour" (localised); empty for None.
    static std::string GetBuildingPropertyName(BuildingPropertyEnum propEnum);
    // The line read from the extra attribute the kind names; a farm's or mine's general capacity and
    // production take the food or iron kind. A missing attribute, or a level past its values, reads 0.
    static SmallPropertyVo GetSpVoForExtraAttr(SmallPropertyEnum type, const BuildingData& data, bool isLevelUp);
    // The line read from the upgrade buff numbered kind + 5 (MaxFood, MaxIron, MaxRecruits); 0 without it.
    static SmallPropertyVo GetSpVoForUpgradeBuff(SmallPropertyEnum type, const BuildingData& data, bool isLevelUp);

    const std::vector<SmallPropertyVo>& Lines() const { return _smallPropertyVos; }

    static void ResetStaticFields() { _templateField = nullptr; }

private:
    static inline const engine::Template* _templateField = nullptr;
    std::vector<engine::Ref<BuildingSmallProperty>> _smallProperties;
    std::vector<SmallPropertyVo> _smallPropertyVos;
};
