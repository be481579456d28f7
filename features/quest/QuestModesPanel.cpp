/*
 * Opens and closes the level-choice panel through its animator. Show activates the node and plays
 * the opening; Hide only starts the closing state, and the node is switched off later, when that
 * animation calls OnCloseAnimComplete.
 */
#include "features/quest/QuestModesPanel.h"

#include "features/quest/QuestClickableButton.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

// Hide plays the state by this hash, which is 0 until the component has been created.
void QuestModesPanel::OnCreate() { ModesCloseState = engine::Animator::StringToHash("QuestModesClose"); }

void QuestModesPanel::OnEnable() {
    touchOutSubscription_ = QuestClickableButton::TouchOutColliderEvent.Subscribe([this](QuestClickableButton* b) {
        // The event is static and carries touch-outs of other buttons too; only the panel's own
        // button may close it.
        if (b && b == ClickableButton.Get()) Hide();
    });
}

void QuestModesPanel::OnDisable() { touchOutSubscription_ = {}; }

void QuestModesPanel::Show() {
    GetNode()->SetActive(true);
    // The animator keeps its last state across a deactivation: the opening starts over on every show.
    engine::Animator* animator = ButtonAnimator.Get();
    if (!animator || animator->controller.layers.empty()) return;
    const engine::AnimatorLayerData& layer = animator->controller.layers.front();
    // A default state named "Open" is played as it is; with an empty default and the states "A"
    // and "B", "A" is played; with neither, the name stays empty and nothing is played.
    const std::string& opening = !layer.defaultState.empty()
                                     ? layer.defaultState
                                     : (layer.states.empty() ? layer.defaultState : layer.states.front().name);
    if (!opening.empty()) animator->Play(opening, 0, 0);
}

void QuestModesPanel::Hide() {
    if (engine::Animator* animator = ButtonAnimator.Get()) animator->Play(ModesCloseState);
}

bool QuestModesPanel::Active() const { return GetNode()->ActiveSelf(); }

void QuestModesPanel::OnOpenAnimComplete() { OnPanelAnimComplete.Invoke(); }

void QuestModesPanel::OnCloseAnimComplete() {
    // The callbacks run before the node is switched off, so Active() can still answer true inside
    // them.
    OnPanelAnimComplete.Invoke();
    GetNode()->SetActive(false);
}

void QuestModesPanel::Register() {
    auto& type = engine::ComponentRegistry::Instance().Register<QuestModesPanel>("QuestModesPanel", engine::PhaseNone);
    engine::AddField(type, "ClickableButton", &QuestModesPanel::ClickableButton);
    engine::AddField(type, "ButtonAnimator", &QuestModesPanel::ButtonAnimator);
    engine::AddMethod(type, "OnOpenAnimComplete", &QuestModesPanel::OnOpenAnimComplete);
    engine::AddMethod(type, "OnCloseAnimComplete", &QuestModesPanel::OnCloseAnimComplete);
}
