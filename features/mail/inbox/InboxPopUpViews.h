/*
 * Declares three screens built on AbstractUiViewBase, each with a model view type as its template
 * argument. They follow one pattern: the public reference fields are exposed by RegisterType,
 * SetData receives the opening parameter, Refresh paints, and the two enable hooks pair up
 * listener setup and removal. The mail pop-up opens the reminder by name when the client is too
 * old to claim.
 */
#pragma once
// The mail pop-up (one mail in full with its claim, delete and go-now buttons), the reminder to update the
// client before claiming a mail, and the dialogue that another player's client is newer.

#include <any>
#include <memory>
#include <string>

#include "base/Event.h"
#include "features/mail/inbox/InboxMailModelViews.h"
#include "foundation/ui/ButtonBindings.h"
#include "gamedata/rules/ViewJump.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

// Forward declarations are enough here because the header only holds references and pointers to
// these types. They live in the global namespace, hence the leading colons below.
class HyperText;
class ShowTimeText;
class UiYield;

class InboxGainPopUpView : public AbstractUiViewBase<InboxGainPopUpModelView> {
public:
    static constexpr const char* Name = "InboxGainPopUpView";
    // Must stay equal to InboxRemindUpdateDialog::Name further down, because the reminder is
    // opened by this string.
    static constexpr const char* RemindName = "InboxRemindUpdateDialog";

    engine::Ref<engine::Text> TitleText;
    engine::Ref<::HyperText> ContentText;
    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Text> SendTimeText;
    engine::Ref<engine::Text> SubTitleText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> DeleteButton;
    engine::Ref<engine::Button> MoreButton;
    engine::Ref<engine::Button> GainButton;
    engine::NodeRef RewardArea;
    engine::Ref<::UiYield> RewardList;
    engine::NodeRef CollectedStamp;
    engine::NodeRef ExpirePanel;
    engine::Ref<engine::Text> ExpireText;
    // The pair is handed to MailBodyText::ShowExpiry together with the remaining time.
    engine::Color NormalColor;
    engine::Color CriticalColor;
    engine::Ref<::ShowTimeText> CountDownText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A text parameter is the mail id; anything else is ignored.
    void SetData(const std::any& param) override;

    void UpdateUi();
    void GainReward();
    void DeleteMail();
    void MoreMail();
    void HyperTextClick(::HyperText* label, const std::string& address);
    // False once a repaint has found the client older than the mail's minimum version.
    bool VersionFlag() const { return _versionFlag; }

    static void RegisterType();

protected:
    void Refresh() override { UpdateUi(); }
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void CollectCountDownStart();
    void CollectCountDownEnd();

    ::ViewJump _viewJump;
    // Starts as true, so claiming is not diverted until UpdateUi has compared versions.
    bool _versionFlag = true;
    ButtonBindings _buttons;
    // Active only between enable and disable, so a hidden pop-up does not repaint on mail changes.
    Event<>::Subscription _mailSubscription;
};

class InboxRemindUpdateDialog : public AbstractUiViewBase<InboxRemindUpdateDialogModelView> {
public:
    static constexpr const char* Name = "InboxRemindUpdateDialog";

    // The member shares its name with engine::Button, so the type needs its namespace inside this
    // class.
    engine::Ref<engine::Button> Button;
    engine::Ref<::UiYield> RewardList;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    void SetData(const std::any& param) override;
    void ButtonClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Zero means that no click listener is attached.
    EventToken _buttonToken = 0;
};

class ClientNotMatchDialog : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "ClientNotMatchDialog";

    engine::Ref<engine::Button> UpdateButton;
    engine::Ref<engine::Text> ContentText;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // The other player's version text.
    void SetData(const std::any& param) override;
    void UpdateClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Held by the view itself, since the common model view is given no data.
    std::string _version;
    EventToken _buttonToken = 0;
};
