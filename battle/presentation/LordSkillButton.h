#pragma once
// The lord skill button of the battle page: its icon, the turns until the skill is ready, the ready frames,
// a hold that shows the skill's tip, and a tap that casts the skill on the selected monster once it is ready.

#include <cstdint>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

struct GdsStageSkill;
class FloatTarget;
class FloatView;
class RepeatButton;

class LordSkillButton : public engine::Component {
public:
    engine::Ref<engine::Image> SkillIcon;
    engine::Ref<engine::Text> TurnText;
    engine::NodeRef InactiveFrame;
    engine::NodeRef ActiveFrame;
    engine::NodeRef ActiveEffect;
    engine::Ref<::RepeatButton> RepeatButton;
    engine::Ref<::FloatTarget> FloatTarget;

    // Keeps the record and its index among the fight's lord skills, loads the skill's icon and shows the
    // record's first turns.
    void SetData(const GdsStageSkill* skill, int32_t index);
    // Makes the button interactive again and shows the turns left: the inactive frame and the count while
    // some are left, the ready frame and effect at 0.
    void RefreshTurns(int32_t turns);

    int32_t Turns() const { return _turns; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHold();
    void OnRelease();
    void OnTap();

    const GdsStageSkill* _gdsStageSkill = nullptr;
    int32_t _turns = 0;
    int32_t _index = 0;
    bool _longPressTriggered = false;
    engine::Ref<FloatView> _floatView;
    std::vector<Event<>::Subscription> _subscriptions;
};
