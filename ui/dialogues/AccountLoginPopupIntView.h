#pragma once
// The account pop-up "LoginAccountPopupInView": start as a guest, or sign in with Google or Facebook through
// the native bridge (sign out of the provider first, then sign in) and hand the provider's token to the login.
// A completed login closes it and ends the login step; any other close lets the loading screen offer its start
// button again.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

enum class ChannelAccount : int32_t { Google = 5, Facebook = 6 };

// The native side's sign-out and sign-in of a provider, shared by the screens that sign in with one: sign out
// first, then sign in on "channelLogoutDone"; "channelLoginDone" brings the answer.
struct ChannelSignIn {
    using Callback = std::function<void(const std::string&)>;

    // The sign-in answer; it holds the provider's token, so it is never logged as it is.
    struct Answer {
        // A text member; none when absent, not a text, or when the answer is not a JSON object.
        std::optional<std::string> Text(const char* key) const;
        nlohmann::ordered_json json;
    };

    static void SignOut(ChannelAccount channelAccount);
    static void SignIn(ChannelAccount channelAccount);
    // The bridge keeps an earlier registration of the same name.
    static void RegisterCallbacks(Callback loginDone, Callback logoutDone);
    static void UnregisterCallbacks();
    static Answer Parse(const std::string& data);
};

class AccountLoginPopupIntView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "LoginAccountPopupInView";

    engine::NodeRef WaitPanel;
    engine::Ref<engine::Button> OsButton;
    engine::Ref<engine::Button> FbButton;
    engine::Ref<engine::Button> FastGameButton;
    // Part of the template; nothing binds it.
    engine::Ref<engine::Button> GoogleButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The parameter is ignored: the buttons become usable again.
    void SetData(const std::any& param) override;
    // The base close; a close without a completed login raises LoginLoadingItem::CloseAccountView.
    void CloseMethod() override;

    void FastGameButtonClick();
    void ButtonClick();
    void FbButtonClick();
    void LoginButtonClick();
    void AccountLogin(ChannelAccount channelAccount);
    void ChannelLogoutDone(const std::string& data);
    void ChannelLoginDone(const std::string& data);
    // Whether the stored account is bound to the provider of the sign-in under way.
    bool IsHasBind() const;
    void CommonDialogueClick();
    void NewAccount();
    engine::Routine WaitForReload(ChannelAccount channelAccount);
    void EndLogin();

    // The native side's names of the providers.
    static std::string ProviderName(ChannelAccount channelAccount);

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowWaitPanel(bool show);

    ChannelAccount _channelAccount = ChannelAccount::Google;
    bool _needClose = false;
    std::optional<std::string> _token;
};
