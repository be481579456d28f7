/*
 * Shows the maintenance time left and runs the caller's confirm action. SetData stores the action
 * in the view and the seconds in the model; Refresh derives both the minute text and the countdown
 * from that one value. The click listener is held from enable to disable.
 */
#include "ui/dialogues/PreloadMaintenanceDialogueView.h"

#include <utility>

#include "foundation/I18N.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"

std::string PreloadMaintenanceDialogueView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum PreloadMaintenanceDialogueView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

void PreloadMaintenanceDialogueView::SetData(const std::any& param) {
    // The cast matches this exact pair type, so a caller must wrap a lambda in std::function
    // first.
    const auto* data = std::any_cast<std::pair<int64_t, std::function<void()>>>(&param);
    if (!data) return;
    _confirmAction = data->second;
    ModelView().SetTime(data->first);
}

void PreloadMaintenanceDialogueView::Refresh() {
    const int64_t time = ModelView().Time();
    // Whole minutes left, rounded up.
    const int64_t minutes = time > 0 ? (time + 59) / 60 : 0;
    if (engine::Text* description = Description.Get())
        description->text = I18N::GetString("server_maintenance_ongoing_info", {minutes});
    if (LabelButton* button = ConfirmBtn.Get()) button->SetText(I18N::GetString("ui_maintenance_button0"));
    if (ShowTimeText* countDown = CountDownTime.Get()) countDown->SetTime(time, true, nullptr, false);
}

void PreloadMaintenanceDialogueView::BeforeBaseOnEnable() {
    LabelButton* label = ConfirmBtn.Get();
    engine::Button* button = label ? label->Btn.Get() : nullptr;
    // The token doubles as a flag: while it is set, another enable adds no second listener.
    if (button && !_confirmToken) _confirmToken = button->onClick.AddListener([this] { ConfirmBtnClick(); });
}

void PreloadMaintenanceDialogueView::BeforeBaseOnDisable() {
    LabelButton* label = ConfirmBtn.Get();
    if (engine::Button* button = label ? label->Btn.Get() : nullptr; button && _confirmToken)
        button->onClick.RemoveListener(_confirmToken);
    _confirmToken = 0;
}

void PreloadMaintenanceDialogueView::ConfirmBtnClick() {
    // An empty address skips the page, but the confirm action still runs.
    if (!GameConfig::SocialPageAddress.empty())
        if (engine::Engine* engine = GetEngine()) engine->GetApplication().OpenAddress(GameConfig::SocialPageAddress);
    if (_confirmAction) {
        // Copied first: the action may reopen or destroy this dialogue.
        std::function<void()> action = _confirmAction;
        action();
    }
}
