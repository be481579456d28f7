/*
 * Builds the support context, keeps the button's unread mark current and forwards a confirmed
 * click to the native side. Enabling adds the click listener, shows the count known so far and
 * registers the native callbacks; disabling undoes the registrations. A click passes the time
 * limit, then the confirmation dialogue, and only then does trySendEmail assemble the context and
 * choose the native method.
 */
#include "ui/widgets/UiHelpShift.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/AbstractCommand.h"
#include "net/LoginManager.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Widgets.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"

namespace {

std::optional<int32_t> ReadCount(const std::string& data) {
    // Parsing with exceptions off yields a discarded value for malformed text, which is no object
    // and so ends as no count. {"unreadCount": 3} and {"unreadCount": "3"} both give 3, while [3]
    // gives none and leaves the red point as it was.
    auto parsed = nlohmann::ordered_json::parse(data, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    auto it = parsed.find("unreadCount");
    if (it == parsed.end()) return std::nullopt;
    // The same integer-or-numeric-text reading as a reply's status.
    return AbstractCommand::ReadReplyStatus(*it);
}

}  // namespace

nlohmann::ordered_json UiHelpShift::GetContext(const std::string& qaId, const std::string& text,
                                               const std::string& tips, const std::string& subject) {
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance;
    // An ordered object keeps its members in insertion order, so the sequence of these assignments
    // is the order in the dumped text. Members without a value are still written as empty text,
    // which keeps the set fixed.
    nlohmann::ordered_json context = nlohmann::ordered_json::object();
    context["id"] = settings ? settings->GetString(LoginManager::UserIdKey, "") : std::string();
    context["email"] = "";
    context["name"] = user ? user->Nickname : std::string();
    context["qaId"] = qaId;
    context["allianceId"] = user ? user->AllianceId : std::string();
    context["kingdomId"] = user ? user->KingdomId : std::string();
    context["deviceId"] = PlatformAsync::GetDeviceIdentifier();
    context["goldPoint"] = "";
    context["level"] = user ? std::to_string(user->Level) : std::string();
    context["gcId"] = account ? account->GEmail : std::string();
    context["fbId"] = account ? account->FbId : std::string();
    context["gpEmail"] = account ? account->GEmail : std::string();
    context["text"] = text;
    context["tips"] = tips;
    context["subject"] = subject;
    return context;
}

void UiHelpShift::OnEnable() {
    clickToken_ = PlinthUtils::Utility::AddButtonClickListener(
        engine::Ref<engine::Button>(GetNode()->GetComponent<engine::Button>()), [this] { OnClick(); });
    // The stored count is shown first, so the mark does not have to wait for the next native
    // message.
    RefreshRedPoint(PlatformAsync::GetHelpShiftCount());
    engine::Ref<UiHelpShift> self(this);
    PlatformAsync::RegisterNativeCallback(CountCallback, [self](const std::string& data) {
        UiHelpShift* owner = self.Get();
        if (!owner) return;
        if (std::optional<int32_t> count = ReadCount(data)) owner->RefreshRedPoint(*count);
    });
    PlatformAsync::RegisterNativeCallback(EmailCallback, [](const std::string&) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("cs_mail_sent_success"), false);
    });
}

void UiHelpShift::OnDisable() {
    // Only this widget's own handler goes: other listeners on the button stay.
    PlinthUtils::Utility::RemoveButtonClickListener(
        engine::Ref<engine::Button>(GetNode()->GetComponent<engine::Button>()), clickToken_);
    clickToken_ = 0;
    PlatformAsync::UnregisterNativeCallback(CountCallback);
    PlatformAsync::UnregisterNativeCallback(EmailCallback);
}

void UiHelpShift::RefreshRedPoint(int32_t count) {
    // The :: reaches the class, which the member of the same name hides.
    if (::RedPointButton* redPoint = RedPointButton.Get()) redPoint->Refresh(count, false);
}

void UiHelpShift::OnClick() {
    const engine::Engine* engine = engine::Engine::Current();
    const double now = engine ? engine->RealtimeSinceStartup() : 0.0;
    // Only an accepted click moves the time. With clicks at 10.0, 10.6 and 11.1 seconds, the
    // second is dropped and the third passes, being 1.1 after the first. The empty optional lets
    // the first click through even within the engine's first second.
    if (_lastClickTime && now - *_lastClickTime < ClickInterval) return;
    _lastClickTime = now;
    // The dialogue can outlast this button, so its confirm action holds a Ref and does nothing
    // once the button is gone.
    engine::Ref<UiHelpShift> self(this);
    ViewHelper::ShowPreloadCommonDialogue(I18N::GetString("common_dialogue_title"), I18N::GetString("cs_mail_app_tip"),
                                          I18N::GetString("ui_nook"), I18N::GetString("ui_confirm"), false, nullptr,
                                          [self] {
                                              if (UiHelpShift* owner = self.Get()) owner->trySendEmail();
                                          });
}

void UiHelpShift::trySendEmail() {
    const std::string content = I18N::GetString(ContentText);
    const std::string tips = I18N::GetString("cs_mail_content_notice");
    const std::string subject = I18N::GetString("cs_mail_subject");
    nlohmann::ordered_json context = GetContext(AqId, content, tips, subject);
    const char* method = nullptr;
    switch (Type) {
        case HelpShiftType::Conversation:
            // Replaces the translated ContentText with the text given to SetText, even when that
            // is empty. Assigning to an existing member keeps its place in the order.
            context["text"] = _text;
            method = "helpshiftConversation";
            break;
        case HelpShiftType::Faqs:
            method = "helpshiftFAQs";
            break;
        case HelpShiftType::FaqSection:
            method = "helpshiftFAQSection";
            break;
        case HelpShiftType::SingleFaq:
            method = "helpshiftSingleFAQ";
            break;
    }
    if (method) PlatformAsync::CallNative(method, context.dump());
}
