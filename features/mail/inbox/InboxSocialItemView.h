#pragma once
// One mail row of the inbox: unread dot, title, body, sender, icon and expiry warning. Tapping it marks an unread
// mail read and opens the mail pop-up.

#include <string>

#include "base/Event.h"
#include "features/mail/inbox/InboxMailModelViews.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class EffectClip;

class InboxSocialItemView : public ViewBase<InboxSocialItemModel> {
public:
    static constexpr const char* PopUpName = "InboxGainPopUpView";

    engine::NodeRef RedPoint;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> ContentText;
    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<::EffectClip> EffectClip;
    engine::NodeRef ExpirePanel;
    engine::Ref<engine::Text> ExpireText;
    engine::Color NormalColor;
    engine::Color CriticalColor;

    // Binds the row to a mail inside the list's scroll rectangle.
    void SetData(const std::string& mailId, engine::NodeRef scrollRectTransform);
    void UpdateRedPoint();
    void ButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::NodeRef _scrollRect;
    EventToken _buttonToken = 0;
    // Removed with the row too: a row destroyed while shown must not hear the next mail change.
    Event<>::Subscription _mailSubscription;
};
