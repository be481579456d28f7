/*
 * Shows one line of a building property and decides which kind of line a group gets.
 * GetPropertyEnum maps group and building kind to a line kind, which the group item uses to choose
 * where the numbers come from. The finished values then reach SetData, which writes the texts at
 * once and requests the icon asynchronously. A request counter keeps the icon in step with the
 * latest data when a line is reused.
 */
#include "features/buildings/widgets/BuildingSmallProperty.h"

#include <string>

#include "foundation/game/GetSpriteUtil.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/BuildingEnum.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"

void BuildingSmallProperty::BuildingSmallPropertyTemplateAsync(std::function<void(BuildingSmallProperty*)> callback) {
    ComponentTemplateAsync<BuildingSmallProperty>(_templateField, TemplatePath, std::move(callback));
}

SmallPropertyEnum BuildingSmallProperty::GetPropertyEnum(BuildingPropertyEnum buildingPropertyEnum,
                                                         BuildingEnum buildingEnum) {
    // Farm and mine hold and produce their own stock, so their general groups become building
    // lines; storages and houses raise a limit of the player instead.
    const bool producer = buildingEnum == BuildingEnum::Farm || buildingEnum == BuildingEnum::Mine;
    switch (buildingPropertyEnum) {
        case BuildingPropertyEnum::Capacity:
            if (producer) return SmallPropertyEnum::BuildingCapacity;
            if (buildingEnum == BuildingEnum::FoodStorage) return SmallPropertyEnum::PlayerFoodCapacity;
            if (buildingEnum == BuildingEnum::IronStorage) return SmallPropertyEnum::PlayerIronCapacity;
            if (buildingEnum == BuildingEnum::House) return SmallPropertyEnum::RecruitCapacity;
            return SmallPropertyEnum::None;
        case BuildingPropertyEnum::Production: return producer ? SmallPropertyEnum::Production : SmallPropertyEnum::None;
        // From here on the group already names the resource, so the building kind no longer
        // matters.
        case BuildingPropertyEnum::FoodCapacity: return SmallPropertyEnum::BuildingFoodCapacity;
        case BuildingPropertyEnum::FoodProduction: return SmallPropertyEnum::FoodProduction;
        case BuildingPropertyEnum::IronCapacity: return SmallPropertyEnum::BuildingIronCapacity;
        case BuildingPropertyEnum::IronProduction: return SmallPropertyEnum::IronProduction;
        case BuildingPropertyEnum::None: break;
    }
    return SmallPropertyEnum::None;
}

void BuildingSmallProperty::SetData(const SmallPropertyVo& vo) {
    engine::Ref<engine::Image> icon = Icon;
    // Numbers this load. If a line is filled twice, as requests 1 and 2, and the icon of 1 arrives
    // last, it no longer equals the counter and is dropped.
    const uint64_t request = ++_iconRequest;
    GetSpriteUtil::GetBuildingPropertyIconAsync(
        vo.PropertyType,
        [self = engine::Ref<BuildingSmallProperty>(this), request, icon](const engine::AssetRef& sprite,
                                                                          engine::Object*) {
            const BuildingSmallProperty* line = self.Get();
            if (line && line->_iconRequest == request) PlinthUtils::Utility::SetImageSprite(icon, sprite);
        },
        icon.Get());
    PlinthUtils::Utility::SetTextContent(ValueText, std::to_string(vo.Number));
    PlinthUtils::Utility::SetTextContent(AddText, "+ " + std::to_string(vo.AddNumber));
    // The text is written even for 0, as "+ 0", and its node is hidden; a reused line gets it back
    // when the next increase is above 0.
    if (engine::Text* add = AddText.Get()) add->GetNode()->SetActive(vo.AddNumber > 0);
}
