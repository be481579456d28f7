/*
 * Waits on a static flag that outlives the step, so it is cleared first; an earlier agreement
 * would otherwise end the wait at once.
 */
#include "startup/loading/TosLoadingItem.h"

#include "player/AccountData.h"
#include "startup/boot/StartupHooks.h"

IteratorRoutine TosLoadingItem::ActualLoadingRoutine() {
    AgreeTos = false;
    if (AccountData::IsAgreeTos()) co_return;
    StartupHooks::TosPpLog("open", false);
    StartupHooks::ShowUi(TosPopupViewName, static_cast<LoadingItemBase*>(this));
    while (!AgreeTos) co_yield nullptr;
}

void TosLoadingItem::Register() { RegisterStep<TosLoadingItem>("TosLoadingItem"); }
