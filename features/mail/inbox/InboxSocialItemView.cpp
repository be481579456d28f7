/*
 * Shows one mail as a list row and reacts to taps on it. SetData hands the mail id to the model
 * view, and Refresh paints from what the model has loaded. While the row is enabled, a mail change
 * updates just the unread dot, and a tap passes the id on to the pop-up.
 */
#include "features/mail/inbox/InboxSocialItemView.h"

#include "features/mail/inbox/MailBodyText.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/EffectClip.h"

void InboxSocialItemView::SetData(const std::string& mailId, engine::NodeRef scrollRectTransform) {
    // Stored before the id, because Refresh needs the rectangle to clip the row's effect.
    _scrollRect = std::move(scrollRectTransform);
    ModelView().SetMailId(mailId);
}

// Both guards make a repeated enable harmless: the button and the mail event get one handler each.
void InboxSocialItemView::OnEnable() {
    ViewBase::OnEnable();
    if (!_buttonToken) _buttonToken = PlinthUtils::Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    if (!_mailSubscription.Active())
        _mailSubscription = ViewRespondListener::UpdateMail.Subscribe([this] { UpdateRedPoint(); });
}

// Listeners go first and the base class last, the reverse of OnEnable.
void InboxSocialItemView::OnDisable() {
    if (_buttonToken) PlinthUtils::Utility::RemoveButtonClickListener(Button, _buttonToken);
    _mailSubscription.Reset();
    _buttonToken = 0;
    ViewBase::OnDisable();
}

void InboxSocialItemView::Refresh() {
    InboxSocialItemModel& model = ModelView();
    // A mail that has left the inbox keeps what the row shows.
    if (!model.MailData) return;
    // Clipping needs both the effect and the scroll rectangle; if either is absent the step is
    // skipped.
    if (::EffectClip* clip = EffectClip.Get(); clip && _scrollRect.Get()) clip->Refresh(_scrollRect.Get()->Rect());
    UpdateRedPoint();
    PlinthUtils::Utility::SetTextContent(TitleText, model.TitleStr);
    if (engine::Text* content = ContentText.Get())
        PlinthUtils::Utility::SetTextContent(ContentText, MailBodyText::Format(model.ContentStr, content->fontSize));
    // The callback keeps its own copy of the image reference, so a late sprite does not reach
    // through the row.
    const engine::Ref<engine::Image> icon = Icon;
    if (icon.Get() && !model.MailData->MailIcon.empty())
        GetSpriteUtil::GetSpriteAsync(
            model.MailData->MailIcon,
            [icon](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(icon, sprite); },
            icon.Get());
    PlinthUtils::Utility::SetTextContent(SenderText, model.SenderStr);
    MailBodyText::ShowExpiry(ExpirePanel, ExpireText, model.RemainTime, NormalColor, CriticalColor);
}

// Reloads the mail before reading its state, since it also runs on mail changes without a Refresh.
// If the mail is gone, the dot stays as it was.
void InboxSocialItemView::UpdateRedPoint() {
    InboxSocialItemModel& model = ModelView();
    model.Update(model.MailId);
    if (model.MailData) PlinthUtils::Utility::SetNodeShow(RedPoint, !model.MailData->IsRead);
}

void InboxSocialItemView::ButtonClick() {
    InboxSocialItemModel& model = ModelView();
    // Reloading first means the read command is sent only for a mail that is unread right now, and
    // a mail that has left the inbox opens nothing.
    model.Update(model.MailId);
    if (!model.MailData) return;
    if (!model.MailData->IsRead) {
        model.ExecuteReadMailCommand({model.MailId});
        // The read mark is applied locally at once; the dot follows it without waiting for the reply.
        UpdateRedPoint();
    }
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PopUpName, model.MailId);
}

void InboxSocialItemView::RegisterType() {
    using engine::AddField;
    using V = InboxSocialItemView;
    // A row is a plain component and not a screen, so it registers directly with the component
    // registry.
    auto& type = engine::ComponentRegistry::Instance().Register<V>("InboxSocialItemView", engine::PhaseEndOfFrame);
    AddField(type, "RedPoint", &V::RedPoint);
    AddField(type, "Button", &V::Button);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "SenderText", &V::SenderText);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "EffectClip", &V::EffectClip);
    AddField(type, "ExpirePanel", &V::ExpirePanel);
    AddField(type, "ExpireText", &V::ExpireText);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "CriticalColor", &V::CriticalColor);
}
