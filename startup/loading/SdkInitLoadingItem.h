#pragma once
// The loading step that starts the install-attribution service of the native side and waits up to 6 s of
// real time for its first answer. It always completes; a late or failed start only raises SdkInitErrorEvent.

#include <string>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

class SdkInitLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* ConversationMethod = "getAppsFlyerConversation";
    // Seconds of real time to wait for the native answer.
    static constexpr double AnswerTimeout = 6.0;

    // "Overtime" or "SdkInitFail".
    static inline Event<const std::string&> SdkInitErrorEvent;

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
};
