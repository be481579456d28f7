#pragma once
// One property line of a building: the icon of its kind, the value at the building's level and, on the
// upgrade screen, what the next level adds. The line template is loaded once and kept until the soft reload.

#include <functional>

#include "features/buildings/widgets/BuildingPropertyVo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

enum class BuildingEnum : int32_t;
namespace engine {
class Template;
}

class BuildingSmallProperty : public engine::Component {
public:
    static constexpr const char* ComponentName = "BuildingSmallProperty";
    static constexpr const char* TemplatePath = "BuildingUI/Prefabs/SmallBuildingProperty";

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> AddText;

    // Hands the cached line template to callback, loading it first when needed; a template without a line
    // is logged and calls nothing.
    static void BuildingSmallPropertyTemplateAsync(std::function<void(BuildingSmallProperty*)> callback);
    // The line kind that a group shows for a building kind.
    static SmallPropertyEnum GetPropertyEnum(BuildingPropertyEnum buildingPropertyEnum, BuildingEnum buildingEnum);

    // The icon by kind, the value, and "+ n" only for an increase above 0.
    void SetData(const SmallPropertyVo& vo);

    static void ResetStaticFields() { _templateField = nullptr; }

private:
    static inline const engine::Template* _templateField = nullptr;
    uint64_t _iconRequest = 0;  // the latest icon load; earlier ones that arrive late are ignored
};
