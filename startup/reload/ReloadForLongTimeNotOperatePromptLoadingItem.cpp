/*
 * Decides after an idle reload whether the player must confirm before loading goes on. It waits
 * for focus, then either confirms by itself or opens a dialogue and polls for its answer or a
 * focus change. The static flags carry the state across the reload and are put back at the end, so
 * the next ordinary start passes through.
 */
#include "startup/reload/ReloadForLongTimeNotOperatePromptLoadingItem.h"

#include "foundation/I18N.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"

void ReloadForLongTimeNotOperatePromptLoadingItem::ResetStaticFields() {
    NeedLoading = false;
    HasFocus = true;
    ConfirmPopupOpened = false;
    FocusStateChanged = false;
}

void ReloadForLongTimeNotOperatePromptLoadingItem::Register() {
    RegisterStep<ReloadForLongTimeNotOperatePromptLoadingItem>("ReloadForLongTimeNotOperatePromptLoadingItem");
}

IteratorRoutine ReloadForLongTimeNotOperatePromptLoadingItem::ActualLoadingRoutine() {
    if (!NeedLoading) co_return;
    // Sampled before the wait, because HasFocus may turn true during it and the background case
    // could no longer be told apart.
    const bool wasInBackground = !HasFocus;
    // The idle watch's focus handler sets the flag; the engine's own state also counts, for a focus that came
    // back before the new scene's watch was listening.
    auto focused = [this] {
        engine::Engine* engine = GetEngine();
        return HasFocus || (engine && engine->Focused());
    };
    while (!focused()) co_yield nullptr;

    // Empty means unanswered; the wait below ends on any value.
    _confirm.reset();
    if (wasInBackground) {
        _confirm = true;
    } else {
        // Set before the dialogue is shown, since the focus handler records a change only while
        // this flag is set.
        ConfirmPopupOpened = true;
        engine::Ref<ReloadForLongTimeNotOperatePromptLoadingItem> self(this);
        const bool shown = StartupHooks::ShowPreloadCommonDialogue(
            I18N::GetString(TitleKey), I18N::GetString(ContentsKey), I18N::GetString(ButtonKey), std::nullopt, false,
            [self] {
                if (auto* step = self.Get()) step->_confirm = true;
            },
            nullptr);
        // Without a dialogue there is nothing to wait for.
        if (!shown) {
            engine::Log::Warning("ReloadForLongTimeNotOperatePromptLoadingItem: no dialogue to show, going on");
            _confirm = true;
        }
    }
    while (!_confirm.has_value()) {
        if (FocusStateChanged) {
            // The dialogue is still open on this path, as no button was pressed, so it is closed
            // here before loading goes on.
            StartupHooks::PopUi(DialogueName, StartupHooks::PopupLayer);
            break;
        }
        co_yield nullptr;
    }
    ResetStaticFields();
}
