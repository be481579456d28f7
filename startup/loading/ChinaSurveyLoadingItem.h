#pragma once
// The survey step: holds its place in the sequence for one frame.

#include "startup/loading/LoadingItemBase.h"

class ChinaSurveyLoadingItem : public LoadingItemBase {
public:
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
