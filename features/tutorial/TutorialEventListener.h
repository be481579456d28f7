#pragma once
// The tutorial's event listener: the class-wide event raised just before a tutorial step switches to the city
// scene, so that the HUD can leave a focused province at once.

#include "base/Event.h"

class TutorialEventListener {
public:
    static inline Event<> ChangeSceneEvent;

    static void ResetStaticFields() { ChangeSceneEvent.Clear(); }
};
