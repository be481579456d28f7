/*
 * Drives account binding from a card click through to the server command and its outcome. A click
 * runs BindingAccount, which signs the provider out; the logout reply starts the sign-in, the
 * login reply builds the command, and the success or failure event ends the wait. The provider
 * travels between these steps in _channelAccount, as the replies are not asked which one they
 * belong to. Cards are created on demand from templates and kept per provider, so later refreshes
 * repaint them. The handlers are attached while the pop-up is enabled and dropped when it is
 * disabled.
 */
#include "features/profile/BindingAccountPopupView.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/Exceptions.h"
#include "features/profile/PlayerInfoModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/AccountCommands.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

void ShowTip(const std::string& key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

// --- card -----------------------------------------------------------------------------------------------

void BindingAccountItemCard::SetData(const BindingAccountData& data) {
    using PlinthUtils::Utility;
    // The whole row is kept, not just the shown texts, because a later click needs its View and
    // ChannelAccount.
    _bindingAccountData = data;
    Utility::SetNodeShow(IsBindingPanel, data.IsBindingBefore);
    Utility::SetNodeShow(NoBindingPanel, !data.IsBindingBefore);
    // Only the visible panel's texts are written. The hidden one may hold older text until a later
    // SetData switches the state and fills it.
    if (data.IsBindingBefore) {
        Utility::SetTextContent(IsBindingContentText, I18N::GetString(data.NameKey));
        Utility::SetTextContent(AccountInfoText, data.ChannelName);
    } else {
        Utility::SetTextContent(NoBindingContentText, I18N::GetString(data.NameKey));
    }
}

void BindingAccountItemCard::OnButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // View is null until the first SetData, so a click before that plays the sound and nothing
    // more. It is a bare pointer, valid only as long as the pop-up that built the row.
    if (_bindingAccountData.View) _bindingAccountData.View->BindingAccount(_bindingAccountData.ChannelAccount);
}

void BindingAccountItemCard::OnEnable() {
    PlinthUtils::Utility::AddButtonClickListener(Button, [this] { OnButtonClick(); });
}

void BindingAccountItemCard::OnDisable() {
    // OnEnable adds a listener on each run; without this removal a card enabled twice would answer
    // one click twice. Listeners attached to the button from elsewhere go as well.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void BindingAccountItemCard::RegisterType() {
    using T = BindingAccountItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes a repeated call harmless: the type and its fields are registered by the first one
    // only.
    if (registry.Find("BindingAccountItemCard")) return;
    auto& type = registry.Register<T>("BindingAccountItemCard", engine::PhaseNone);
    engine::AddField(type, "IsBindingPanel", &T::IsBindingPanel);
    engine::AddField(type, "IsBindingContentText", &T::IsBindingContentText);
    engine::AddField(type, "AccountInfoText", &T::AccountInfoText);
    engine::AddField(type, "NoBindingPanel", &T::NoBindingPanel);
    engine::AddField(type, "NoBindingContentText", &T::NoBindingContentText);
    engine::AddField(type, "Button", &T::Button);
}

// --- pop-up ---------------------------------------------------------------------------------------------

void BindingAccountPopupView::ShowWaitPanel(bool show) { PlinthUtils::Utility::SetNodeShow(WaitPanel, show); }

// Builds both rows from the account as it is at this moment; with no account both come out
// unbound. Google counts as bound when the e-mail is not empty, but Facebook is judged by FbId and
// not by the name shown. With FbId "42" and an empty FbName the row is still bound, only its name
// is blank.
std::vector<BindingAccountData> BindingAccountPopupView::GetDataList() {
    const std::shared_ptr<AccountData> account = UserDataUpdateManager::AccountDataInstance;
    const std::string email = account ? account->GEmail : std::string();
    const std::string fbName = account ? account->FbName : std::string();
    const bool fbBound = account && !account->FbId.empty();
    return {
        {GoogleTemplatePath, email, ChannelAccount::Google, !email.empty(),
         email.empty() ? "bind_with_google_play" : "bind_account_gp_bound", this},
        {FacebookTemplatePath, fbName, ChannelAccount::Facebook, fbBound,
         fbBound ? "bind_account_fb_bound" : "bind_with_facebook", this},
    };
}

// Uses find instead of operator[], which would add an empty entry for a provider that has no card
// yet.
engine::Node* BindingAccountPopupView::Card(ChannelAccount channelAccount) const {
    auto it = _dictionary.find(channelAccount);
    return it == _dictionary.end() ? nullptr : it->second.Get();
}

// Takes one of three ways for each row: repaint the card it has, skip a provider whose template is
// still on its way, or start a load. On a first opening both providers start loading; a second
// Refresh before either arrives finds both in _loading and starts nothing, so no card is made
// twice.
void BindingAccountPopupView::Refresh() {
    const std::vector<BindingAccountData> rows = GetDataList();
    // Hides the existing cards first; Refresh2 shows again those that still have a row.
    for (auto& [provider, node] : _dictionary)
        if (engine::Node* card = node.Get()) card->SetActive(false);
    for (const BindingAccountData& row : rows) {
        if (engine::Node* card = Card(row.ChannelAccount)) {
            Refresh2(row, card);
            continue;
        }
        if (std::find(_loading.begin(), _loading.end(), row.ChannelAccount) != _loading.end()) continue;
        // Noted before the request, since the callback is what removes the entry. If the callback
        // ran within the call, a later push_back would leave the provider marked as loading and
        // block further attempts.
        _loading.push_back(row.ChannelAccount);
        // The callback can run after the pop-up is gone, so it holds a Ref and checks it instead
        // of capturing this.
        const engine::Ref<BindingAccountPopupView> self(this);
        const ChannelAccount provider = row.ChannelAccount;
        PlinthUtils::Utility::InstantiateTemplateAsyncTest(
            row.TemplatesPath,
            [self, provider](engine::Node* card) {
                BindingAccountPopupView* view = self.Get();
                if (!view) return;
                // Erased before the card is checked, so that a failed load can be tried again by
                // the next Refresh.
                std::erase(view->_loading, provider);
                if (!card) {
                    engine::Log::Error("BindingAccountPopupView: the card template of provider " +
                                       AccountLoginPopupIntView::ProviderName(provider) + " did not load");
                    return;
                }
                // Laid out with the rows as they are now: the account may have changed meanwhile.
                for (const BindingAccountData& current : view->GetDataList())
                    if (current.ChannelAccount == provider) view->Refresh2(current, card);
            },
            false, std::string());
    }
}

// Serves new cards and repaints alike. The entry it puts into _dictionary is what lets Card find
// the node on the next Refresh.
void BindingAccountPopupView::Refresh2(const BindingAccountData& data, engine::Node* card) {
    if (!card) return;
    _dictionary.try_emplace(data.ChannelAccount, engine::NodeRef(card));
    if (engine::Node* parent = Content.Get()) card->SetParent(parent, false);
    // Position and scale are relative to the parent, so they are set after SetParent.
    card->Rect().anchoredPosition = {0, 0};
    card->Rect().localScale = {1, 1, 1};
    card->SetActive(true);
    if (auto* item = card->GetComponent<BindingAccountItemCard>()) item->SetData(data);
}

void BindingAccountPopupView::BindingAccount(ChannelAccount channelAccount) {
    // Throws for a provider other than the two.
    const std::string provider = AccountLoginPopupIntView::ProviderName(channelAccount);
    // Reached only once ProviderName has accepted the provider; a throw therefore leaves no wait
    // panel up and _channelAccount unchanged.
    ShowWaitPanel(true);
    // Must be stored before SignOut, because ChannelLogoutDone signs in with it and
    // ChannelLoginDone chooses the command by it.
    _channelAccount = channelAccount;
    ChannelSignIn::SignOut(channelAccount);
}

// The reply's content is ignored: the sign-in follows whatever the logout reported.
void BindingAccountPopupView::ChannelLogoutDone(const std::string& /*data*/) { ChannelSignIn::SignIn(_channelAccount); }

void BindingAccountPopupView::ChannelLoginDone(const std::string& data) {
    // The answer holds the provider's token: it is never logged.
    const ChannelSignIn::Answer answer = ChannelSignIn::Parse(data);
    const auto text = [&](const char* key) { return answer.Text(key).value_or(std::string()); };
    // A missing status is an empty optional, which also differs from "0", so it takes this branch.
    // The wait panel goes away and no tip is shown.
    if (answer.Text("status") != "0") {
        ShowWaitPanel(false);
        return;
    }
    const auto user = UserDataUpdateManager::UserDataInstance;
    const auto account = UserDataUpdateManager::AccountDataInstance;
    std::shared_ptr<AbstractCommand> command;
    // The else branch can stand for Facebook because BindingAccount stores a provider only after
    // ProviderName has accepted it.
    if (_channelAccount == ChannelAccount::Google)
        command = std::make_shared<BindGPCommand>(UserDataUpdateManager::Time, user, account, text("email"),
                                                  text("token"), PlatformAsync::GetCheckFlag());
    else
        command = std::make_shared<BindFBCommand>(UserDataUpdateManager::Time, user, account, text("id"), text("nick"),
                                                  text("token"));
    // The wait panel stays up past this call; BindingSuccess or BindingFail hides it when the
    // matching event is raised.
    command->Execute();
}

void BindingAccountPopupView::BindingSuccess() {
    ShowWaitPanel(false);
    // Rereads the account data, so the card turns bound only if the new identity is already there
    // when the event is raised.
    Refresh();
    ShowTip("account_bind_successfully");
}

// The status becomes part of the text key: 17 looks up "error_17".
void BindingAccountPopupView::BindingFail(int32_t status) {
    ShowWaitPanel(false);
    ShowTip("error_" + std::to_string(status));
}

void BindingAccountPopupView::Unbind() { ShowWaitPanel(false); }

void BindingAccountPopupView::BeforeBaseOnEnable() {
    // A sign-in left pending by an earlier close has lost its callbacks.
    ShowWaitPanel(false);
    const engine::Ref<BindingAccountPopupView> self(this);
    // Clearing before adding keeps a repeated enable from stacking handlers. It empties the whole
    // event, so handlers added by other code are dropped too.
    ViewRespondListener::BindingSuccessEvent.Clear();
    ViewRespondListener::BindingSuccessEvent.Add([self] {
        if (BindingAccountPopupView* view = self.Get()) view->BindingSuccess();
    });
    ViewRespondListener::BindingFailEvent.Clear();
    ViewRespondListener::BindingFailEvent.Add([self](int32_t status) {
        if (BindingAccountPopupView* view = self.Get()) view->BindingFail(status);
    });
    ChannelSignIn::RegisterCallbacks(
        [self](const std::string& data) {
            if (BindingAccountPopupView* view = self.Get()) view->ChannelLoginDone(data);
        },
        [self](const std::string& data) {
            if (BindingAccountPopupView* view = self.Get()) view->ChannelLogoutDone(data);
        });
    ModelView().SetData();
}

void BindingAccountPopupView::BeforeBaseOnDisable() {
    ViewRespondListener::BindingSuccessEvent.Clear();
    ViewRespondListener::BindingFailEvent.Clear();
    ChannelSignIn::UnregisterCallbacks();
}

void BindingAccountPopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<BindingAccountPopupView>(Name);
    AddField(type, "WaitPanel", &BindingAccountPopupView::WaitPanel);
    AddField(type, "Content", &BindingAccountPopupView::Content);
    AddField(type, "GoogleTemplatePath", &BindingAccountPopupView::GoogleTemplatePath);
    AddField(type, "FacebookTemplatePath", &BindingAccountPopupView::FacebookTemplatePath);
    BindingAccountItemCard::RegisterType();
}

// --- reminder -------------------------------------------------------------------------------------------

void BindingRemindPopupView::GoBindBtnClick() {
    auto param = std::make_shared<PlayerInfoViewParam>();
    param->OpenPageType = PlayerInfoModelView::TabType::SettingDisPlay;
    param->ClickBindingAccountBtnRightNow = true;
    // Without a manager the profile is not opened, yet the reminder still closes.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("PlayerInfoView", param);
    CloseMethod();
}

void BindingRemindPopupView::AfterBaseOnEnable() {
    // Capturing this is acceptable here because BeforeBaseOnDisable removes the listener; the
    // token lets it remove just this one and leave others on the button.
    _goListener = PlinthUtils::Utility::AddButtonClickListener(GoBindBtn, [this] { GoBindBtnClick(); });
}

void BindingRemindPopupView::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(GoBindBtn, _goListener);
    _goListener = 0;
}

void BindingRemindPopupView::Register() {
    auto& type = RegisterScreenType<BindingRemindPopupView>(Name);
    engine::AddField(type, "GoBindBtn", &BindingRemindPopupView::GoBindBtn);
}
