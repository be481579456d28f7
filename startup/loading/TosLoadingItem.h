#pragma once
// The loading step that holds the loading until the terms are agreed: a stored consent passes at once;
// otherwise the terms pop-up opens (with this step as its parameter) and the step waits for its agree button.

#include "startup/loading/LoadingItemBase.h"

class TosLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* TosPopupViewName = "NewTosPopupView";

    // Set by the terms pop-up's agree button once the consent is stored; cleared when the step starts.
    static inline bool AgreeTos = false;

    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
