#pragma once
// The level-choice panel of a two-level quest set. Its node's activation plays the opening animation; the
// closing state is played by name. Both animations end in a call that runs the panel's callbacks; a touch
// outside its button closes it.

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/anim/Animator.h"

class QuestClickableButton;

class QuestModesPanel : public engine::Component {
public:
    engine::Ref<QuestClickableButton> ClickableButton;
    engine::Ref<engine::Animator> ButtonAnimator;
    Event<> OnPanelAnimComplete;
    int32_t ModesCloseState = 0;

    void Show();
    void Hide();
    bool Active() const;
    // Called by the opening and closing animations at their ends.
    void OnOpenAnimComplete();
    void OnCloseAnimComplete();

    static void Register();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<QuestClickableButton*>::Subscription touchOutSubscription_;
};
