/*
 * Clears the finish flag on each run, then yields once and does nothing more.
 */
#include "startup/loading/IdentityVerifyLoadingItem.h"

IteratorRoutine IdentityVerifyLoadingItem::ActualLoadingRoutine() {
    IdentityVerifyFinish = false;
    co_yield nullptr;
}

void IdentityVerifyLoadingItem::Register() { RegisterStep<IdentityVerifyLoadingItem>("IdentityVerifyLoadingItem"); }
