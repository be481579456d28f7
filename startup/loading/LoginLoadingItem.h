#pragma once
// The loading step that logs the player in. With a stored player id and no account switch pending it sends the
// login at once; otherwise it opens the account pop-up, where the player starts as a guest or signs in with a
// provider. The step ends when a login completes. While it is active it answers the login errors with their
// dialogues, the loading screen's start button, and an expired provider token.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "startup/loading/LoadingItemBase.h"

// What the login step found when it started.
enum class AccountStatusEnum : int32_t { NoCheck = -1, HaveLocalAccount = 0, SwitchAccount = 1, HaveNull = 2 };

class LoginLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* AccountViewName = "LoginAccountPopupInView";

    ::AccountStatusEnum AccountStatusEnum = ::AccountStatusEnum::NoCheck;

    // Set when a login has completed; the step's routine ends on it.
    static inline bool FinishLogin = false;
    // The loading screen's start button.
    static inline Event<> StartButtonClickEvent;
    // The account pop-up closed without a completed login.
    static inline Event<> CloseAccountView;

    // By the status: repeats the login, reopens the account pop-up, or does nothing (NoCheck).
    void StartButtonClick();
    // Sends the login over the open socket, reconnecting first when it is not open.
    void StartLogin();
    void OpenCreateAccountPanel();
    // The connection-lost dialogue, whose one button is the soft reload.
    static void ConnectFail();
    static void AccountLoginFinish();
    // The dialogue of a failed or banned login: status as text, the ban's remaining seconds for "40004".
    static void LoginErrorPopup(const std::string& status, int64_t time);
    static void HelpShift();
    void SdkCheckCacheFail();

    static void ResetStaticFields();
    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Held while the step is active.
    Event<const std::string&, int64_t>::Subscription _loginError;
    Event<>::Subscription _tokenExpired;
    Event<>::Subscription _startButton;
    Event<>::Subscription _loginGaveUp;
};
