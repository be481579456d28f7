/*
 * Shows an error text in a dialogue and lets it be copied once per enable: a press disables the
 * button until NewEnable restores it.
 */
#include "ui/dialogues/BetterErrorLogView.h"

#include "net/PlatformAsync.h"
#include "ui/dialogues/CommonDialogueViewParam.h"

void BetterErrorLogView::SetData(const std::any& param) {
    CommonDialogue::SetData(param);
    auto data = UiViewParam::ParamAs<CommonDialogueViewParam>(param);
    // Without dialogue parameters the shown text stays as it was.
    if (!data) return;
    if (engine::Text* text = ShowErrorText.Get()) text->text = data->Contents;
}

void BetterErrorLogView::CopyButtonClick() {
    if (engine::Button* button = CopyButton.Get()) button->interactable = false;
    if (engine::Text* text = ShowErrorText.Get()) PlatformAsync::CopyTextToClipboard(text->text);
}

void BetterErrorLogView::NewEnable() {
    engine::Button* button = CopyButton.Get();
    if (!button) return;
    button->interactable = true;
    button->onClick.AddListener([this] { CopyButtonClick(); });
}

void BetterErrorLogView::NewOnDisable() {
    // Otherwise a second enable would leave two listeners.
    if (engine::Button* button = CopyButton.Get()) button->onClick.RemoveAllListeners();
}
