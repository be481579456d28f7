#pragma once
// One buff icon of a unit's buff row: the buff record's icon, and the "Show" trigger for a buff that has
// just appeared. The icon template is loaded once and kept until the soft reload.

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleBuffModelViewObject;
namespace engine {
class Animator;
class Template;
}  // namespace engine

class BattleBuffItemRenderer : public engine::Component {
public:
    static constexpr const char* Path = "BattleCommon/Prefabs/BattleBuffItemRenderer";
    static constexpr int32_t Show = engine::NameHash("Show");

    engine::Ref<engine::Image> BuffIcon;
    engine::Ref<engine::Animator> Animator;

    // Hands the icon template to the action: at once when it is cached, else once it has loaded (null when
    // it does not load).
    static void TemplateAsync(std::function<void(const engine::Template*)> action);
    // The icon of the buff's record; the "Show" trigger when the mirror is new.
    void SetData(const std::shared_ptr<BattleBuffModelViewObject>& buff);

    static void ResetStaticFields() { _templateField = nullptr; }
    static void RegisterType();

private:
    static inline const engine::Template* _templateField = nullptr;
};
