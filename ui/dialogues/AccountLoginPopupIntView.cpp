/*
 * Takes the pop-up from a button press to a finished login. A guest press starts the login
 * directly, while a provider press goes through a chain of native answers: sign-out, sign-in, then
 * a routine that starts the login one frame later. _channelAccount holds the provider across that
 * chain. Both routes finish in EndLogin, which closes the view and sets
 * LoginLoadingItem::FinishLogin. The native answers arrive only between AfterBaseOnEnable, which
 * registers them, and BeforeBaseOnDisable, which removes them.
 */
#include "ui/dialogues/AccountLoginPopupIntView.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "platform/engine/Log.h"
#include "player/AccountData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoginLoadingItem.h"

namespace {

constexpr const char* LogoutCallback = "channelLogoutDone";
constexpr const char* LoginCallback = "channelLoginDone";

// Everything but Facebook reads as Google, so callers must pass a provider that is already
// checked. The capitalised names go into the error report; the native side gets those of
// ProviderName.
const char* EnumName(ChannelAccount channelAccount) {
    return channelAccount == ChannelAccount::Facebook ? "Facebook" : "Google";
}

// Because this never returns, ProviderName can end with a call to it and needs no value to return
// after its switch.
[[noreturn]] void UnknownProvider(ChannelAccount channelAccount) {
    throw ArgumentOutOfRangeException(
        "The provider " + std::to_string(static_cast<int32_t>(channelAccount)) + " is unknown.", "channelAccount");
}

}  // namespace

// ProviderName runs first, so an unknown provider throws before the native side is called. The
// result comes back later through the logout callback.
void ChannelSignIn::SignOut(ChannelAccount channelAccount) {
    PlatformAsync::CallNative("channelLogout", AccountLoginPopupIntView::ProviderName(channelAccount));
}

void ChannelSignIn::SignIn(ChannelAccount channelAccount) {
    PlatformAsync::CallNative("channelLogin", AccountLoginPopupIntView::ProviderName(channelAccount));
}

// Since an earlier registration wins, a screen has to unregister before another one can receive
// the answers.
void ChannelSignIn::RegisterCallbacks(Callback loginDone, Callback logoutDone) {
    PlatformAsync::RegisterNativeCallback(LoginCallback, std::move(loginDone));
    PlatformAsync::RegisterNativeCallback(LogoutCallback, std::move(logoutDone));
}

void ChannelSignIn::UnregisterCallbacks() {
    PlatformAsync::UnregisterNativeCallback(LoginCallback);
    PlatformAsync::UnregisterNativeCallback(LogoutCallback);
}

ChannelSignIn::Answer ChannelSignIn::Parse(const std::string& data) {
    // Data that is not JSON reads as an answer without members: a failed sign-in.
    return Answer{nlohmann::ordered_json::parse(data, nullptr, false)};
}

// Values are not converted: {"status": "0"} gives "0", but {"status": 0} gives none, which the
// login answer then treats as a failure.
std::optional<std::string> ChannelSignIn::Answer::Text(const char* key) const {
    if (!json.is_object()) return std::nullopt;
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string AccountLoginPopupIntView::ViewPath() const { return RegisteredViewPath(Name); }

UiLayerEnum AccountLoginPopupIntView::ViewLayer() const { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

std::string AccountLoginPopupIntView::ProviderName(ChannelAccount channelAccount) {
    switch (channelAccount) {
        case ChannelAccount::Google:
            return "google";
        case ChannelAccount::Facebook:
            return "facebook";
    }
    UnknownProvider(channelAccount);
}

void AccountLoginPopupIntView::ShowWaitPanel(bool show) { PlinthUtils::Utility::SetNodeShow(WaitPanel.Get(), show); }

// Undoes what an earlier use left behind: the guest button disabled by a press, the wait panel,
// and the mark of a completed login.
void AccountLoginPopupIntView::SetData(const std::any& /*param*/) {
    _needClose = false;
    ShowWaitPanel(false);
    if (engine::Button* button = FastGameButton.Get()) button->interactable = true;
    if (engine::Button* button = OsButton.Get()) PlinthUtils::Utility::SetNodeShow(button->GetNode(), true);
}

void AccountLoginPopupIntView::FastGameButtonClick() {
    ShowWaitPanel(true);
    if (AccountData::IsLoginSuccess) {
        EndLogin();
        return;
    }
    // Blocks a second press while the login runs; SetData makes the button usable again.
    if (engine::Button* button = FastGameButton.Get()) button->interactable = false;
    LoginManager::IsSwitchAccount = false;
    LoginManager* login = LoginManager::Instance();
    if (!login) {
        engine::Log::Error("No login manager in the scene; the guest start cannot log in");
        return;
    }
    // The login can outlast this view, so the callback holds a Ref and checks it. If the view is
    // gone, FinishLogin is still set, or the loading step would not learn that the login ended.
    login->StartLogin(LoginManager::LoginType::Normal, [self = engine::Ref<AccountLoginPopupIntView>(this)] {
        if (AccountLoginPopupIntView* view = self.Get())
            view->EndLogin();
        else
            LoginLoadingItem::FinishLogin = true;
    });
}

void AccountLoginPopupIntView::ButtonClick() {
    _channelAccount = ChannelAccount::Google;
    LoginButtonClick();
}

void AccountLoginPopupIntView::FbButtonClick() {
    _channelAccount = ChannelAccount::Facebook;
    LoginButtonClick();
}

void AccountLoginPopupIntView::LoginButtonClick() {
    ShowWaitPanel(true);
    AccountLogin(_channelAccount);
}

void AccountLoginPopupIntView::AccountLogin(ChannelAccount channelAccount) {
    ProviderName(channelAccount);  // throws for an unknown provider before anything changes
    _channelAccount = channelAccount;
    ChannelSignIn::SignOut(channelAccount);
}

// The answer's content is ignored, so the sign-in follows whatever the sign-out reported. The
// provider comes from _channelAccount, as AccountLogin stored it.
void AccountLoginPopupIntView::ChannelLogoutDone(const std::string& /*data*/) {
    ChannelSignIn::SignIn(_channelAccount);
}

void AccountLoginPopupIntView::ChannelLoginDone(const std::string& data) {
    // The provider's token is a secret: the line shows the answer with it masked.
    engine::Log::Debug("ChannelLoginDone Back:" + PlatformAsync::MaskSecrets(data));
    const ChannelSignIn::Answer answer = ChannelSignIn::Parse(data);
    const auto text = [&](const char* key) { return answer.Text(key); };
    const std::optional<std::string> status = text("status");
    // An empty optional is unequal to "0", so an answer without a status, or one that is not JSON,
    // takes the failure path and is reported with an empty status.
    if (status != "0") {
        const nlohmann::ordered_json info{{"type", EnumName(_channelAccount)},
                                          {"message", text("errorMsg").value_or(std::string())}};
        StartupHooks::ClientErrorCodeLog("third_login", "Response", status.value_or(std::string()), info.dump());
        ShowWaitPanel(false);
        return;
    }
    // A missing token signs in with none.
    _token = text("token");
    // Only an account switch looks at the stored account. CreateNewAccount becomes true when that
    // account is already bound to this provider, for example with a non-empty GEmail for Google.
    if (LoginManager::IsSwitchAccount) {
        LoginManager::CheckAccountHave = false;
        LoginManager::CreateNewAccount = IsHasBind();
        if (LoginManager::CreateNewAccount) NewAccount();
    }
    CommonDialogueClick();
}

// A stored account that cannot be read gives a warning and counts as not bound, so the sign-in
// goes on.
bool AccountLoginPopupIntView::IsHasBind() const {
    std::shared_ptr<AccountData> account;
    try {
        account = AccountData::GetAccount();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The stored account does not read: ") + e.what());
    }
    if (!account) return false;
    switch (_channelAccount) {
        case ChannelAccount::Google:
            return !account->GEmail.empty();
        case ChannelAccount::Facebook:
            return !account->FbId.empty();
    }
    return false;
}

void AccountLoginPopupIntView::NewAccount() { ShowWaitPanel(true); }

void AccountLoginPopupIntView::CommonDialogueClick() {
    // The token must be stored before the routine starts, because StartLogin receives only the
    // login type.
    LoginManager::AccountToken = _token;
    StartRoutine(WaitForReload(_channelAccount));
}

// The provider is passed by value and kept in the routine, so a change to _channelAccount during
// the one-frame wait does not alter the login type.
engine::Routine AccountLoginPopupIntView::WaitForReload(ChannelAccount channelAccount) {
    co_await engine::NextFrame();
    LoginManager::LoginType type = LoginManager::LoginType::Google;
    switch (channelAccount) {
        case ChannelAccount::Google:
            type = LoginManager::LoginType::Google;
            break;
        case ChannelAccount::Facebook:
            type = LoginManager::LoginType::Facebook;
            break;
        default:
            UnknownProvider(channelAccount);
    }
    LoginManager* login = LoginManager::Instance();
    if (!login) {
        engine::Log::Error("No login manager in the scene; the provider sign-in cannot log in");
        co_return;
    }
    login->StartLogin(type, [self = engine::Ref<AccountLoginPopupIntView>(this)] {
        if (AccountLoginPopupIntView* view = self.Get())
            view->EndLogin();
        else
            LoginLoadingItem::FinishLogin = true;
    });
}

void AccountLoginPopupIntView::EndLogin() {
    ShowWaitPanel(false);
    _needClose = true;
    // The qualified call skips this class's own CloseMethod and closes through the base directly.
    // _needClose is already set, so a later CloseMethod does not raise CloseAccountView after a
    // completed login.
    UiViewComponent::CloseMethod();
    LoginLoadingItem::FinishLogin = true;
}

void AccountLoginPopupIntView::CloseMethod() {
    UiViewComponent::CloseMethod();
    if (!_needClose) LoginLoadingItem::CloseAccountView.Invoke();
}

void AccountLoginPopupIntView::AfterBaseOnEnable() {
    using PlinthUtils::Utility;
    Utility::AddButtonClickListener(FbButton, [this] { FbButtonClick(); });
    Utility::AddButtonClickListener(FastGameButton, [this] { FastGameButtonClick(); });
    Utility::AddButtonClickListener(OsButton, [this] { ButtonClick(); });
    // The native callbacks hold a Ref and check it on each answer, unlike the button listeners,
    // which capture this and depend on being removed at disable.
    const auto self = engine::Ref<AccountLoginPopupIntView>(this);
    ChannelSignIn::RegisterCallbacks(
        [self](const std::string& data) {
            if (AccountLoginPopupIntView* view = self.Get()) view->ChannelLoginDone(data);
        },
        [self](const std::string& data) {
            if (AccountLoginPopupIntView* view = self.Get()) view->ChannelLogoutDone(data);
        });
    ShowWaitPanel(false);
}

void AccountLoginPopupIntView::BeforeBaseOnDisable() {
    // Enabling adds the listeners again each time, so without this removal one press would run its
    // handler twice after a second enable.
    for (const engine::Ref<engine::Button>& button : {FbButton, FastGameButton, OsButton})
        if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
    ChannelSignIn::UnregisterCallbacks();
}
