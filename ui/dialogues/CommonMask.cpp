/*
 * Runs one showing of the waiting mask: OnEnable resets the text, hides the reload button and
 * starts the delay routine that reveals it, while HideReloadBtn and OnDisable stop that routine.
 * The label and the reload record both take their text from ShownInfo.
 */
#include "ui/dialogues/CommonMask.h"

#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"

void CommonMask::SetInfo(const std::optional<std::string>& info) {
    _noticeInfo = info;
    if (engine::Text* text = NoticeInfoText.Get()) text->text = ShownInfo();
}

void CommonMask::HideReloadBtn() {
    // Hiding the button is not enough during the delay, since the routine would show it again when
    // the time runs out.
    _showReloadBtnCor.Stop();
    if (engine::Button* button = ReloadButton.Get()) button->GetNode()->SetActive(false);
}

void CommonMask::ReloadButtonClick() {
    // Recorded before the reload, while the text and the active screens are still those the player
    // was waiting on.
    StartupHooks::UploadReloadDataLog(ShownInfo(), GetActiveViewNames());
    StartupHooks::Reload();
}

std::vector<std::string> CommonMask::GetActiveViewNames() {
    std::vector<std::string> names;
    UiManager* manager = UiManager::Instance();
    if (!manager) return names;
    for (UiLayerEnum layer : {UiLayerEnum::Base, UiLayerEnum::Normal, UiLayerEnum::Popup})
        if (std::optional<std::string> name = manager->GetActiveViewName(layer)) names.push_back(*name);
    return names;
}

void CommonMask::ResetStaticFields() { HideReloadBtnEvent.Clear(); }

void CommonMask::OnEnable() {
    _defaultInfo = I18N::GetString(DefaultInfoKey);
    // Drops the text of the previous showing, so SetInfo has to be called after the mask is
    // enabled.
    _noticeInfo.reset();
    hideSubscription_ = HideReloadBtnEvent.Subscribe([this] { HideReloadBtn(); });
    if (engine::Button* button = ReloadButton.Get()) {
        reloadToken_ = button->onClick.AddListener([this] { ReloadButtonClick(); });
        button->GetNode()->SetActive(false);
    }
    _showReloadBtnCor = StartRoutine(ShowReloadBtnDelay());
}

void CommonMask::OnDisable() {
    hideSubscription_.Reset();
    if (engine::Button* button = ReloadButton.Get(); button && reloadToken_) button->onClick.RemoveListener(reloadToken_);
    reloadToken_ = 0;
    _showReloadBtnCor.Stop();
}

engine::Routine CommonMask::ShowReloadBtnDelay() {
    co_await engine::WaitForSecondsRealtime(ShowReloadBtnTime);
    if (engine::Button* button = ReloadButton.Get()) button->GetNode()->SetActive(true);
    // OnEnable does not write the label, so without a SetInfo call the default text first appears
    // here.
    if (engine::Text* text = NoticeInfoText.Get()) text->text = ShownInfo();
}
