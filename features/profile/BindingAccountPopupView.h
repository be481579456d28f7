#pragma once
// Account binding: the pop-up "BindingAccountPopupView" with one card per sign-in provider (Google, then
// Facebook). A card's click signs the provider out and in again on the native side and sends the binding
// command with the identity it returns; the card turns to its bound form on success. The reminder
// "BindingRemindPopup" leads to it through the profile's settings tab.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/dialogues/AccountLoginPopupIntView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

class BindingAccountPopupView;

// One provider row of the pop-up, built fresh on every refresh.
struct BindingAccountData {
    std::string TemplatesPath;
    // The bound identity: the Google e-mail or the Facebook name.
    std::string ChannelName;
    ::ChannelAccount ChannelAccount = ::ChannelAccount::Google;
    bool IsBindingBefore = false;
    std::string NameKey;
    BindingAccountPopupView* View = nullptr;
};

class BindingAccountItemCard : public engine::Component {
public:
    engine::NodeRef IsBindingPanel;
    engine::Ref<engine::Text> IsBindingContentText;
    engine::Ref<engine::Text> AccountInfoText;
    engine::NodeRef NoBindingPanel;
    engine::Ref<engine::Text> NoBindingContentText;
    engine::Ref<engine::Button> Button;

    void SetData(const BindingAccountData& data);
    // Binds also on a card already bound: the server refuses it.
    void OnButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BindingAccountData _bindingAccountData;
};

class BindingAccountPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "BindingAccountPopupView";

    engine::NodeRef WaitPanel;
    engine::NodeRef Content;
    // Card templates of the two providers.
    std::string GoogleTemplatePath;
    std::string FacebookTemplatePath;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // ArgumentOutOfRangeException for a provider other than the two.
    void BindingAccount(ChannelAccount channelAccount);
    std::vector<BindingAccountData> GetDataList();
    void Refresh2(const BindingAccountData& data, engine::Node* card);
    void ChannelLogoutDone(const std::string& data);
    // A reply that is not JSON, or whose status is not "0", is a failed sign-in.
    void ChannelLoginDone(const std::string& data);
    void BindingSuccess();
    void BindingFail(int32_t status);
    void Unbind();
    // The card made for the provider so far; null before its template arrived.
    engine::Node* Card(ChannelAccount channelAccount) const;

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowWaitPanel(bool show);

    ChannelAccount _channelAccount = ChannelAccount::Google;
    std::map<ChannelAccount, engine::NodeRef> _dictionary;
    // Providers whose card template is being instantiated.
    std::vector<ChannelAccount> _loading;
};

class BindingRemindPopupView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "BindingRemindPopup";

    engine::Ref<engine::Button> GoBindBtn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // The profile on its settings tab, which opens the binding pop-up at once; then closes.
    void GoBindBtnClick();

    static void Register();

protected:
    void Refresh() override {}
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    EventToken _goListener{};
};
