/*
 * Polls a status that the native side sets, once a frame, until it changes or the time is up.
 */
#include "startup/loading/SdkInitLoadingItem.h"

#include "net/PlatformAsync.h"
#include "startup/loading/CurrentEngine.h"

IteratorRoutine SdkInitLoadingItem::ActualLoadingRoutine() {
    // Taken before the native calls, so their time counts too: begun at 10.0, the wait ends at
    // 16.0.
    const double begin = CurrentEngine().RealtimeSinceStartup();
    // A conversation text already present means the service has answered before, so it is not
    // started again.
    if (!PlatformAsync::CallNative(ConversationMethod, std::string()).empty()) {
        co_yield nullptr;
        co_return;
    }
    PlatformAsync::AppFlyInit();
    // The status the native side reports: -1 until it answers, 1 for a failed start.
    while (PlatformAsync::AppFlyStatus == -1) {
        if (CurrentEngine().RealtimeSinceStartup() - begin >= AnswerTimeout) {
            SdkInitErrorEvent.Invoke("Overtime");
            co_return;
        }
        co_yield nullptr;
    }
    if (PlatformAsync::AppFlyStatus == 1) {
        SdkInitErrorEvent.Invoke("SdkInitFail");
        co_return;
    }
    co_yield nullptr;
}

void SdkInitLoadingItem::ResetStaticFields() { SdkInitErrorEvent.Clear(); }

void SdkInitLoadingItem::Register() { RegisterStep<SdkInitLoadingItem>("SdkInitLoadingItem"); }
