/*
 * Holds the loading sequence until the player is logged in. The routine settles the account
 * status, starts the login or opens the account pop-up, then polls a static flag that the login's
 * completion callback sets. The status is kept because the start button and an expired token both
 * return through StartButtonClick, which acts on it again. Failures arrive as LoginManager events
 * and lead to dialogues, while the routine goes on waiting.
 */
#include "startup/loading/LoginLoadingItem.h"

#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/CurrentEngine.h"

namespace {

// An empty result counts as having no local account.
std::string StoredPlayerId() { return CurrentEngine().GetSettings().GetString(std::string(LoginManager::UserIdKey)); }

}  // namespace

IteratorRoutine LoginLoadingItem::ActualLoadingRoutine() {
    AccountStatusEnum = ::AccountStatusEnum::NoCheck;
    // A pending account switch outranks a stored id: with both present the status becomes
    // SwitchAccount and the pop-up opens.
    if (!LoginManager::IsSwitchAccount && !StoredPlayerId().empty()) {
        AccountStatusEnum = ::AccountStatusEnum::HaveLocalAccount;
        // The flag is static and may still be true from an earlier login, which would end the step
        // at once. It is cleared before the login starts, so that a completion arriving during the
        // call is not lost.
        FinishLogin = false;
        StartLogin();
    } else {
        AccountStatusEnum =
            LoginManager::IsSwitchAccount ? ::AccountStatusEnum::SwitchAccount : ::AccountStatusEnum::HaveNull;
        FinishLogin = false;
        OpenCreateAccountPanel();
    }
    while (!FinishLogin) co_yield nullptr;
}

void LoginLoadingItem::StartButtonClick() {
    switch (AccountStatusEnum) {
        case ::AccountStatusEnum::HaveLocalAccount:
            StartLogin();
            return;
        case ::AccountStatusEnum::SwitchAccount:
        case ::AccountStatusEnum::HaveNull:
            OpenCreateAccountPanel();
            return;
        // Until the routine has chosen a status, a click has nothing to repeat.
        case ::AccountStatusEnum::NoCheck:
            return;
    }
    // Reached only by a value outside the enum, since the cases above all return.
    throw ArgumentOutOfRangeException(
        "The account status " + std::to_string(static_cast<int32_t>(AccountStatusEnum)) + " is unknown.",
        "AccountStatusEnum");
}

// May run twice for one login: if the socket is not open it asks for a connection, and the success
// callback calls it again to repeat the check and send.
void LoginLoadingItem::StartLogin() {
    ConnectWebSocket* connection = NetworkConnectWebSocketSingleton::ConnectWebSocket();
    if (connection && connection->RequestStatus() == RequestStates::Finished) {
        LoginManager* login = LoginManager::Instance();
        if (!login) {
            engine::Log::Error("No login manager in the scene; the login cannot start");
            return;
        }
        login->StartLogin(LoginManager::LoginType::Normal, &AccountLoginFinish);
        return;
    }
    // The connection may come up after the step has been destroyed, so the callback holds a Ref
    // and tests it. ConnectFail is static and needs no step.
    NetworkManager::NetworkConnect(
        [self = engine::Ref<LoginLoadingItem>(this)] {
            if (LoginLoadingItem* step = self.Get()) step->StartLogin();
        },
        &ConnectFail);
}

void LoginLoadingItem::OpenCreateAccountPanel() { StartupHooks::ShowUi(AccountViewName); }

void LoginLoadingItem::ConnectFail() {
    StartupHooks::ShowPreloadErrorDialogue(
        I18N::GetString("error_popup_title"), I18N::GetString("disconnected_lost_info"), I18N::GetString("ui_retry"),
        std::nullopt, false, [] { StartupHooks::Reload(); }, nullptr, false);
}

// Only sets the flag; the routine sees it the next time it is resumed.
void LoginLoadingItem::AccountLoginFinish() { FinishLogin = true; }

// Both bans offer quitting or contacting support, a failed connection gets the reload dialogue,
// and any other status falls through to the general message. The time is used only for the timed
// ban.
void LoginLoadingItem::LoginErrorPopup(const std::string& status, int64_t time) {
    const std::string title = I18N::GetString("error_popup_title");
    const auto quit = [] { PlinthUtils::Utility::QuitGame(); };
    if (status == LoginManager::BanForeverStatus) {
        StartupHooks::ShowConfirmDialogT2(title, I18N::GetString("ban_login_info_0"), quit, &HelpShift, false,
                                          I18N::GetString("ui_exit"), I18N::GetString("ui_contact_us"));
        return;
    }
    if (status == LoginManager::BanTimedStatus) {
        // At most three units, largest first.
        const std::string left = Foundation::Utility::SecondsFormat(time, 3);
        StartupHooks::ShowConfirmDialogT2(title, I18N::GetString("ban_login_info_1", {left}), quit, &HelpShift, false,
                                          I18N::GetString("ui_exit"), I18N::GetString("ui_contact_us"));
        return;
    }
    if (status == LoginManager::ConnectFailedStatus) {
        ConnectFail();
        return;
    }
    // With stored id 42 and status 500 the text ends in "42", then "Error Code:500" on a new line.
    // Here contacting support is the first button, and confirming reopens the account pop-up for
    // another attempt.
    const std::string text = I18N::GetString("error_login_failed") + StoredPlayerId() + "\nError Code:" + status;
    StartupHooks::ShowConfirmDialogT2(
        title, text, &HelpShift, [] { StartupHooks::ShowUi(AccountViewName); }, false, I18N::GetString("ui_contact_us"),
        I18N::GetString("ui_confirm"));
}

void LoginLoadingItem::HelpShift() { StartupHooks::CallHelpShift(StartupHooks::HelpShiftConversation, {}, {}); }

// An expired token is handled like a click on the start button: a local account repeats its login,
// the other checked statuses reopen the pop-up.
void LoginLoadingItem::SdkCheckCacheFail() { StartButtonClick(); }

void LoginLoadingItem::OnEnable() {
    // The base registers the step with the shared list, so it runs before the step's own
    // subscriptions.
    LoadingItemBase::OnEnable();
    _loginError = LoginManager::LoginAccountErrorEvent.Subscribe(&LoginErrorPopup);
    _tokenExpired = LoginManager::SdkLoginTokenExpired.Subscribe([this] { SdkCheckCacheFail(); });
    _startButton = StartButtonClickEvent.Subscribe([this] { StartButtonClick(); });
    // A login that gives up without an error status would otherwise leave the step waiting with nothing shown.
    _loginGaveUp = LoginManager::LoginGaveUpEvent.Subscribe(&ConnectFail);
}

// Two of the handlers capture this, so the subscriptions must end here, before the step can go
// away.
void LoginLoadingItem::OnDisable() {
    _loginError.Reset();
    _tokenExpired.Reset();
    _startButton.Reset();
    _loginGaveUp.Reset();
    LoadingItemBase::OnDisable();
}

// Clears only this step's own events. The base's shared state has its own ResetStaticFields, which
// is not called from here, and FinishLogin is cleared by the routine on each run.
void LoginLoadingItem::ResetStaticFields() {
    StartButtonClickEvent.Clear();
    CloseAccountView.Clear();
}

void LoginLoadingItem::Register() { RegisterStep<LoginLoadingItem>("LoginLoadingItem"); }
