#pragma once
// The loading step that compares the client's version with the configured minimum and latest versions. A
// client below the minimum stops at the forced-update dialogue, whose only button opens the update address and
// quits; the step never ends then.

#include <string>

#include "startup/loading/LoadingItemBase.h"

class VersionCheckLoadingItem : public LoadingItemBase {
public:
    // Text keys of the forced-update dialogue (template data).
    std::string ForceUpdateTitle;
    std::string ForceUpdateContents;
    std::string ForceButton0Contents;

    // Whether the client is the latest version; the HUD shows an update notice while it is false.
    static inline bool IsLatest = false;

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
