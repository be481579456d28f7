#pragma once
// The give-up page of a lost challenge-event fight: the player gives up, which ends the battle as lost, or
// pays a revive and fights on. For now only its give-up action is here, which the gate view hears while it is
// enabled; the page itself, its model view and its buttons come with the battle's end and complete this class
// in place.

#include "base/Event.h"

class ChallengeEventGiveUpView {
public:
    // What giving up does: raised when the player gives up.
    static inline Event<> GiveUpAction;

    // Soft reload.
    static void ResetStaticFields() { GiveUpAction.Clear(); }
};
