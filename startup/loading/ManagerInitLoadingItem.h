#pragma once
// The manager step, placed twice in the sequence: with IsPre (before login) it registers the trigger-event
// tracking handlers and ends in the frame it starts; without (after login) it loads the tutorial resources and
// the views kept for the whole run, then registers the package handlers.

#include "startup/loading/LoadingItemBase.h"

class ManagerInitLoadingItem : public LoadingItemBase {
public:
    // Template data.
    bool IsPre = false;

    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
