#pragma once
// One resource line of a cost: the resource's icon and "x" the needed amount, coloured by whether the player
// holds enough. The template is loaded once and kept until the soft reload.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ResourceNumberGroup;
namespace engine {
class Template;
}

class CostResourceBox : public engine::Component {
public:
    static constexpr const char* ComponentName = "CostResourceBox";
    static constexpr const char* Path = "BuildingUI/Prefabs/CostResourceBox";

    engine::Ref<engine::Image> ResourceIcon;
    engine::Ref<engine::Text> NeedText;

    static void CostResourceBoxTemplateAsync(std::function<void(CostResourceBox*)> callback);
    void SetData(const ResourceNumberGroup& data);

    static void ResetStaticFields() { _costResourceBoxTemplateField = nullptr; }

private:
    static inline const engine::Template* _costResourceBoxTemplateField = nullptr;
};
