#pragma once
// The lord skill widget of the stage preview (and, in its compact form, of the history book): the skill's
// icon and name, sized at its next update to the width of its parts, and a tap that opens the skill's tip.
// Its template is loaded once and kept until the soft reload.

#include <functional>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

struct GdsStageSkill;

class UiLordSkill : public engine::Component {
public:
    static constexpr const char* Path = "StageDetailPage/Prefabs/LordSkill";

    engine::Ref<engine::Image> SkillIcon;
    engine::Ref<engine::Text> SkillName;
    engine::NodeRef SkillText;
    engine::Ref<FloatTarget> SkillFloat;
    engine::Ref<engine::Button> SkillButton;
    std::vector<engine::NodeRef> ChildRects;
    engine::NodeRef SkillBottom;

    static void LordSkillTemplateAsync(std::function<void(const engine::Template*)> callback);
    // Binds and refreshes; isStageItem is the compact form.
    void SetData(const GdsStageSkill* skill, bool isStageItem);
    const GdsStageSkill* Skill() const { return _skill; }

    static void ResetStaticFields() { _template = nullptr; }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Refresh();
    void ShowSkillTip();

    const GdsStageSkill* _skill = nullptr;
    bool isStageItem = false;
    bool _needResize = false;
    EventToken clickToken_ = 0;
    static inline const engine::Template* _template = nullptr;
};
