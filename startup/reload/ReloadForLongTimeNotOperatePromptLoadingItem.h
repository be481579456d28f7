#pragma once
// The loading step that follows an idle reload: once the application has focus it holds the loading screen
// behind the disconnection dialogue until the player confirms. An ordinary start passes at once; after an
// idle reload in the background it confirms by itself, and a focus change while the dialogue is open closes
// the dialogue and goes on.

#include <optional>

#include "startup/loading/LoadingItemBase.h"

class ReloadForLongTimeNotOperatePromptLoadingItem : public LoadingItemBase {
public:
    // The texts of the dialogue (keys).
    static constexpr const char* TitleKey = "disconnected_popup_title";
    static constexpr const char* ContentsKey = "disconnected_timeout_info";
    static constexpr const char* ButtonKey = "error_popup";
    static constexpr const char* DialogueName = "PreloadCommonDialogue";

    // The last reload was an idle reload, so the prompt runs.
    static inline bool NeedLoading = false;
    static inline bool HasFocus = true;
    static inline bool ConfirmPopupOpened = false;
    // The focus changed while the dialogue was open.
    static inline bool FocusStateChanged = false;

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    std::optional<bool> _confirm;
};
