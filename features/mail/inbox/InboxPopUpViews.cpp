/*
 * Runs three pop-up screens: one mail with its claim, delete and go-now actions, a reminder to
 * update the client, and a version mismatch notice. A screen gets its input as a std::any in
 * SetData, its Refresh paints the widgets, and the enable and disable hooks add and remove the
 * click listeners. In the mail pop-up, UpdateUi also stores the jump target and the version
 * verdict that later clicks read. A claim by too old a client goes to the reminder instead of the
 * claim command, and both update buttons lead to GameConfig::UpdateAddress.
 */
#include "features/mail/inbox/InboxPopUpViews.h"

#include <algorithm>

#include "features/mail/InboxGainCommand.h"
#include "features/mail/inbox/MailBodyText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/HyperText.h"
#include "gamedata/rules/Yield.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

namespace {

// Switches the whole node that carries the component, not just the component. An unset reference
// is skipped, so a layout may leave the widget out.
template <class T>
void ShowComponent(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->GetNode()->SetActive(show);
}

// A null result and an empty one both count as no rewards.
bool HasRewards(const std::shared_ptr<YieldResult>& rewards) { return rewards && !rewards->IsEmpty(); }

// Opens a web address in the device's browser; anything but http or https with a host is logged and dropped.
void OpenWebAddress(const std::string& address) {
    if (!ViewHelper::IsWebAddress(address)) {
        engine::Log::Warning("Mail: the link is not an http or https address; it is not opened");
        return;
    }
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetApplication().OpenAddress(address);
}

}  // namespace

std::string InboxGainPopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum InboxGainPopUpView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
// exact: a string literal stored as const char* is not a std::string and is ignored too.
void InboxGainPopUpView::SetData(const std::any& param) {
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    // The id has to be stored first, because CollectCountDownStart reloads the mail through the
    // model view's MailDataId.
    ModelView().SetMailDataId(*id);
    CollectCountDownStart();
}

void InboxGainPopUpView::BeforeBaseOnEnable() {
    _buttons.Bind(GainButton, [this] { GainReward(); });
    _buttons.Bind(DeleteButton, [this] { DeleteMail(); });
    _buttons.Bind(MoreButton, [this] { MoreMail(); });
    _mailSubscription = ViewRespondListener::UpdateMail.Subscribe([this] { UpdateUi(); });
    // OnHrefClick is one static slot shared by the labels, not a list of subscribers, so this
    // assignment replaces an earlier handler. The lambda holds a Ref and checks it at click time,
    // because the slot does not belong to this view.
    HyperText::OnHrefClick = [self = engine::Ref<InboxGainPopUpView>(this)](::HyperText* label,
                                                                            const std::string& address) {
        if (InboxGainPopUpView* view = self.Get()) view->HyperTextClick(label, address);
    };
}

// Undoes what BeforeBaseOnEnable set up. The static link slot would otherwise keep its handler
// after the screen is hidden.
void InboxGainPopUpView::BeforeBaseOnDisable() {
    _buttons.Clear();
    _mailSubscription.Reset();
    HyperText::OnHrefClick = nullptr;
}

// Repaints from freshly loaded mail data. It runs both as Refresh and on each UpdateMail notice,
// so a claim made elsewhere also changes the buttons here.
void InboxGainPopUpView::UpdateUi() {
    InboxGainPopUpModelView& model = ModelView();
    model.Update(model.MailDataId);
    // A mail that has left the inbox changes nothing on the screen.
    if (!model.MailData) return;
    const ProtocolMail& mail = *model.MailData;
    PlinthUtils::Utility::SetTextContent(TitleText, model.TitleStr);
    PlinthUtils::Utility::SetTextContent(SenderText, model.SenderStr);
    // The body is formatted for the label's own font size, so without the label there is nothing
    // to format.
    if (::HyperText* content = ContentText.Get())
        PlinthUtils::Utility::SetTextContent(engine::Ref<engine::Text>(content),
                                             MailBodyText::Format(model.ContentStr, content->fontSize));
    // The sprite may arrive after this method has returned. The callback therefore captures a copy
    // of the image reference and never touches the view. A mail without an icon name leaves the
    // image as it is.
    const engine::Ref<engine::Image> icon = Icon;
    if (icon.Get() && !mail.MailIcon.empty())
        GetSpriteUtil::GetSpriteAsync(
            mail.MailIcon,
            [icon](const engine::AssetRef& sprite, engine::Object*) {
                PlinthUtils::Utility::SetImageSprite(icon, sprite);
            },
            icon.Get());
    // Kept in a member because MoreMail needs it when the button is tapped later.
    _viewJump = mail.ViewJump();
    ShowComponent(MoreButton, _viewJump.JumpType != JumpType::Null);
    PlinthUtils::Utility::SetTextContent(SendTimeText,
                                         Foundation::Utility::TimestampDurationConversion(Foundation::Utility::GetServerTimeStamp(), mail.CreateTime));
    const std::shared_ptr<YieldResult> rewards = mail.YieldResult();
    const bool hasRewards = HasRewards(rewards);
    // The list is cleared when there are no rewards, so items drawn for an earlier mail do not
    // stay behind.
    if (::UiYield* list = RewardList.Get()) {
        if (hasRewards)
            list->Init(rewards, false, nullptr, true);
        else
            list->ClearList();
    }
    PlinthUtils::Utility::SetNodeShow(RewardArea, hasRewards);
    PlinthUtils::Utility::SetNodeShow(CollectedStamp, hasRewards && mail.IsCollected);
    // Delete and claim are exact opposites, so one of the two is shown. Unclaimed rewards give
    // claim only, claimed rewards give delete plus the stamp, and a mail without rewards gives
    // delete only. A reward can thus not be deleted here before it is claimed.
    ShowComponent(DeleteButton, !hasRewards || mail.IsCollected);
    ShowComponent(GainButton, hasRewards && !mail.IsCollected);
    MailBodyText::ShowExpiry(ExpirePanel, ExpireText, model.RemainTime, NormalColor, CriticalColor);
    // An empty minimum means no version limit. Only LessThan counts as older, so a client exactly
    // at the minimum may claim.
    const bool older =
        !mail.ReceiveRewardVersionMin.empty() &&
        Foundation::Utility::VersionCompare(PlatformAsync::GetAppVersionCode(), mail.ReceiveRewardVersionMin) ==
            Foundation::VersionCompareResult::LessThan;
    // GainReward reads this flag, so the choice between claiming and the reminder follows the last
    // repaint.
    _versionFlag = !older;
    PlinthUtils::Utility::SetTextContent(SubTitleText, I18N::GetString(older ? "ui_update_to_get" : "ui_you_reward"));
}

// Holds back claiming while the mail's CollectCd is above zero. The claim button is disabled
// rather than hidden, because its visibility belongs to UpdateUi. Without a countdown widget the
// button stays usable, since no timer would be there to enable it again.
void InboxGainPopUpView::CollectCountDownStart() {
    InboxGainPopUpModelView& model = ModelView();
    model.Update(model.MailDataId);
    engine::Button* gain = GainButton.Get();
    ::ShowTimeText* countDown = CountDownText.Get();
    if (model.MailData && model.MailData->CollectCd > 0 && countDown) {
        if (gain) gain->interactable = false;
        countDown->GetNode()->SetActive(true);
        countDown->SetTime(
            model.MailData->CollectCd, true,
            [self = engine::Ref<InboxGainPopUpView>(this)] {
                // The timer's callback goes through a Ref, so a countdown that outlasts the view
                // does nothing.
                if (InboxGainPopUpView* view = self.Get()) view->CollectCountDownEnd();
            },
            false);
        return;
    }
    // Reached when there is no wait, so a countdown left on the screen by a previous mail is taken
    // away.
    CollectCountDownEnd();
}

void InboxGainPopUpView::CollectCountDownEnd() {
    ShowComponent(CountDownText, false);
    if (engine::Button* gain = GainButton.Get()) gain->interactable = true;
}

// Claims the shown mail, or does nothing when the user data or the mail is absent. The command
// takes a list of ids, so a single claim is a list of one.
void InboxGainPopUpView::GainReward() {
    InboxGainPopUpModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !model.MailData) return;
    // The mail id is passed on so that the reminder can load the same mail and show its rewards.
    if (!_versionFlag) {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RemindName, model.MailData->MailId);
        return;
    }
    ViewHelper::ShowCommonMask(true);
    std::make_shared<InboxGainCommand>(Foundation::Utility::GetServerTimeStamp(), user, std::vector<std::string>{model.MailData->MailId},
                                       PlatformAsync::GetAppVersionCode())
        ->Execute();
}

// The model view carries out the deletion while it still holds the mail; the pop-up then closes
// without waiting for a result.
void InboxGainPopUpView::DeleteMail() {
    ModelView().DeleteCallBack();
    CloseMethod();
}

void InboxGainPopUpView::MoreMail() {
    if (_viewJump.JumpType == JumpType::Null) return;
    // The target is copied before closing, so the jump does not depend on the view's state
    // afterwards.
    const ::ViewJump jump = _viewJump;
    CloseMethod();
    GoNow::GoNowJump(jump);
}

void InboxGainPopUpView::HyperTextClick(::HyperText* label, const std::string& address) {
    // The link slot serves other labels as well, so only clicks on this mail's body are accepted.
    if (!label || label != ContentText.Get()) return;
    std::string cleaned = address;
    // An address written inside double quotes is reduced to the bare address before OpenWebAddress
    // checks its scheme.
    std::erase(cleaned, '"');
    OpenWebAddress(cleaned);
}

// Ties string keys to members. The keys are independent of the C++ names, so renaming a member
// does not rename its key.
void InboxGainPopUpView::RegisterType() {
    using engine::AddField;
    using V = InboxGainPopUpView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "SenderText", &V::SenderText);
    AddField(type, "SendTimeText", &V::SendTimeText);
    AddField(type, "SubTitleText", &V::SubTitleText);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "DeleteButton", &V::DeleteButton);
    AddField(type, "MoreButton", &V::MoreButton);
    AddField(type, "GainButton", &V::GainButton);
    AddField(type, "RewardArea", &V::RewardArea);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "CollectedStamp", &V::CollectedStamp);
    AddField(type, "ExpirePanel", &V::ExpirePanel);
    AddField(type, "ExpireText", &V::ExpireText);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "CriticalColor", &V::CriticalColor);
    AddField(type, "CountDownText", &V::CountDownText);
}

std::string InboxRemindUpdateDialog::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum InboxRemindUpdateDialog::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// A parameter of another type leaves the earlier mail id in place.
void InboxRemindUpdateDialog::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetMailId(*id);
}

void InboxRemindUpdateDialog::BeforeBaseOnEnable() {
    // A zero token means no listener is attached. The check keeps a repeated enable from adding a
    // second one, which would run ButtonClick twice per tap.
    if (!_buttonToken) _buttonToken = PlinthUtils::Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void InboxRemindUpdateDialog::BeforeBaseOnDisable() {
    if (_buttonToken) PlinthUtils::Utility::RemoveButtonClickListener(Button, _buttonToken);
    _buttonToken = 0;
}

// Only the rewards are drawn; without a mail the list keeps its content.
void InboxRemindUpdateDialog::Refresh() {
    const std::optional<ProtocolMail>& mail = ModelView().MailData;
    if (!mail) return;
    if (::UiYield* list = RewardList.Get()) list->Init(mail->YieldResult(), false, nullptr, true);
}

// Builds a Link jump by hand and sends it through GoNow, the same route a mail's own jump takes.
void InboxRemindUpdateDialog::ButtonClick() {
    CloseMethod();
    GoNow::GoNowJump(::ViewJump(JumpType::Link, GameConfig::UpdateAddress));
}

void InboxRemindUpdateDialog::RegisterType() {
    auto& type = RegisterScreenType<InboxRemindUpdateDialog>(Name);
    engine::AddField(type, "Button", &InboxRemindUpdateDialog::Button);
    engine::AddField(type, "RewardList", &InboxRemindUpdateDialog::RewardList);
}

std::string ClientNotMatchDialog::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ClientNotMatchDialog::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// The version is stored before the model view is notified, so a repaint that follows already shows
// the new text. A parameter that is not a std::string keeps the earlier version.
void ClientNotMatchDialog::SetData(const std::any& param) {
    AbstractUiViewBase::SetData(param);
    if (const auto* version = std::any_cast<std::string>(&param)) _version = *version;
    ModelView().SetData();
}

void ClientNotMatchDialog::BeforeBaseOnEnable() {
    if (!_buttonToken)
        _buttonToken = PlinthUtils::Utility::AddButtonClickListener(UpdateButton, [this] { UpdateClick(); });
}

void ClientNotMatchDialog::BeforeBaseOnDisable() {
    if (_buttonToken) PlinthUtils::Utility::RemoveButtonClickListener(UpdateButton, _buttonToken);
    _buttonToken = 0;
}

// The version fills the placeholder of the translated sentence.
void ClientNotMatchDialog::Refresh() {
    PlinthUtils::Utility::SetTextContent(ContentText, I18N::GetString("client_version_not_match", {_version}));
}

// Opens the address directly, so it passes the http and https check of OpenWebAddress, and then
// closes the dialogue.
void ClientNotMatchDialog::UpdateClick() {
    OpenWebAddress(GameConfig::UpdateAddress);
    CloseMethod();
}

void ClientNotMatchDialog::RegisterType() {
    auto& type = RegisterScreenType<ClientNotMatchDialog>(Name);
    engine::AddField(type, "UpdateButton", &ClientNotMatchDialog::UpdateButton);
    engine::AddField(type, "ContentText", &ClientNotMatchDialog::ContentText);
}
