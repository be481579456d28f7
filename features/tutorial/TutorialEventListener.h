#pragma once
// The scene component that connects the tutorial to the rest of the client. While active it holds the
// tutorial manager's subscriptions: trigger messages start tutorials, step-event messages drive the step
// machine, and every dispatched step runs a routine that carries it out (waits, closed layers, music, a drama,
// the scripted tutorial battle, a scene switch, the name choice, the city centred on a building, or the
// overlay). It also locks the scene cameras' touch controls while a tutorial runs. Its node must be active
// before the first screen posts a tutorial message, since a message nobody listens to is an error.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/framework/UiLayerEnum.h"

class TutorialInstruction;

class TutorialEventListener : public engine::Component {
public:
    // Raised just before a step switches to the city scene, so that the HUD leaves a focused province at once.
    static inline Event<> ChangeSceneEvent;

    // A trigger message: starts a tutorial for it, always without a game condition.
    static void GuideEventListener(std::string trigger, TutorialGuideCondition condition);
    // A step-event message: advances the step machine.
    static void StepEventListener(TutorialStepEventEnum stepEvent);
    // Starts the step's routine on this listener.
    void ExecuteInstruction(std::shared_ptr<TutorialInstruction> instruction);
    engine::Routine InstructionRoutine(std::shared_ptr<TutorialInstruction> instruction);
    // The drama's completion callback: the step is complete and the step machine hears StoryLineClose.
    static void OnStoryLineComplete();
    // Enables the scene cameras' touch controllers when free, disables them otherwise; the Map camera's is
    // enabled exactly when no province is focused.
    static void SwitchCameraState(bool free);
    // "normal", "base", "popup", "dialog" and "error" of a comma-separated list, in order; other names are
    // skipped; none for an empty text.
    static std::optional<std::vector<UiLayerEnum>> GetLayers(const std::string& layers);

    static void ResetStaticFields() { ChangeSceneEvent.Clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TutorialBattleRoutine(std::string stageId);

    Event<std::shared_ptr<TutorialInstruction>>::Subscription _executeSubscription;
    Event<bool>::Subscription _stateSubscription;
};
