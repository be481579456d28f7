#include "battle/flow/BattleFeatureHooks.h"

#include "foundation/Messenger.h"

void BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum step) {
    if (Messenger::ListenerCount(TutorialStepEventName) == 0) return;
    Messenger::Broadcast<TutorialStepEventEnum>(TutorialStepEventName, step);
}
