#pragma once
// The identity step: holds its place in the sequence for one frame; no verification takes place.

#include "startup/loading/LoadingItemBase.h"

class IdentityVerifyLoadingItem : public LoadingItemBase {
public:
    static inline bool IdentityVerifyFinish = false;

    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
