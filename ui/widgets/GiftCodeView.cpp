/*
 * Carries one gift code from the input field to the server command and back to a closed screen.
 * Typing updates _code and the button, a click runs Claim, and the outcome arrives through two
 * static events that call OnSuccess or OnFail. The handlers are attached on enable and detached on
 * disable, so outcomes are heard only in between.
 */
#include "ui/widgets/GiftCodeView.h"

#include <algorithm>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/GiftCodeCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

// Only the space character is removed; a tab or line break stays and counts as content.
std::string GiftCodeView::RemoveSpaces(const std::string& text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

void GiftCodeView::BeforeBaseOnEnable() {
    _code.clear();
    // The text is set without a notification, so the button is disabled by hand below.
    if (engine::InputField* input = InputField.Get()) input->SetTextWithoutNotify("");
    if (engine::Button* button = GetButton.Get()) button->interactable = false;
    ShowWaitPanel(false);
    failToken_ = ViewRespondListener::GetGiftCodeFailEvent.Add([this](const std::string& text) { OnFail(text); });
    successToken_ = ViewRespondListener::GiftCodeSuccessEvent.Add([this] { OnSuccess(); });
    if (engine::InputField* input = InputField.Get())
        input->onValueChanged.Add([this](const std::string& text) { OnValueChanged(text); });
    claimToken_ = PlinthUtils::Utility::AddButtonClickListener(GetButton, [this] { Claim(); });
}

void GiftCodeView::BeforeBaseOnDisable() {
    ViewRespondListener::GetGiftCodeFailEvent.Remove(failToken_);
    ViewRespondListener::GiftCodeSuccessEvent.Remove(successToken_);
    failToken_ = successToken_ = 0;
    // No token is kept for the input handler; Clear drops every listener added to this field from
    // code.
    if (engine::InputField* input = InputField.Get()) input->onValueChanged.Clear();
    PlinthUtils::Utility::RemoveButtonClickListener(GetButton, claimToken_);
    claimToken_ = 0;
}

void GiftCodeView::OnValueChanged(const std::string& text) {
    _code = text;
    if (engine::Button* button = GetButton.Get()) button->interactable = !RemoveSpaces(text).empty();
}

// Strips the raw text again, so "AB 12 " is sent as "AB12", and checks for empty itself because it
// can be called without the button.
void GiftCodeView::Claim() {
    const std::string code = RemoveSpaces(_code);
    if (code.empty()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("GiftCodeView: no player state; the gift code is not sent");
        return;
    }
    std::shared_ptr<AbstractCommand> command = BuildPlayerCommand<int64_t, std::shared_ptr<Data>, std::string>(
        GiftCodeCommand::WireName, UserDataUpdateManager::Time, user, code);
    if (!command) return;
    // Shown only once a command exists, and before Execute, so that an outcome reported during
    // Execute can still hide it.
    ShowWaitPanel(true);
    command->Execute();
}

void GiftCodeView::ShowWaitPanel(bool shown) {
    if (engine::Node* panel = WaitPanel.Get()) panel->SetActive(shown);
}

void GiftCodeView::OnSuccess() {
    ShowWaitPanel(false);
    CloseMethod();
}

void GiftCodeView::OnFail(const std::string& text) {
    ShowWaitPanel(false);
    CloseMethod();
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), text, I18N::GetString("ui_claim"),
                                   std::nullopt, false);
}
