/*
 * Fills the mail row, the mail pop-up and the update reminder from the player's inbox. Each view
 * keeps a mail id, and its update looks the mail up and copies it, so what is shown does not point
 * into the inbox. Reading and deleting go back through the player state, stamped with the server
 * time. The pop-up also listens for finished commands between Activate and Deactivate.
 */
#include "features/mail/inbox/InboxMailModelViews.h"

#include <limits>

#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/loading/I18NLoadingItem.h"

namespace {

// max(0, endTime - now) in the 32-bit field: a far expiry shows the largest value rather than a wrapped one.
int32_t SecondsLeft(int64_t endTime, int64_t now) {
    if (endTime <= now) return 0;
    // endTime > now, so the unsigned difference is exact even where the signed one would overflow.
    const uint64_t left = static_cast<uint64_t>(endTime) - static_cast<uint64_t>(now);
    constexpr auto largest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // An expiry 60 seconds away gives 60; one 3000000000 seconds away gives 2147483647.
    return static_cast<int32_t>(left < largest ? left : largest);
}

// The pointer belongs to the player's dictionary, so callers copy what they need at once. Null
// means either no player state or a mail not held.
const ProtocolMail* HeldMail(const std::string& mailId) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user ? user->MailDictionary.get(mailId) : nullptr;
}

}  // namespace

void InboxMailTexts::Update(const std::string& mailId) {
    const ProtocolMail* mail = HeldMail(mailId);
    if (!mail) {
        MailData.reset();
        return;
    }
    MailData = *mail;
    TitleStr = InboxGainPopUpModelView::GetMailStr(mail->MailTitleI18N, mail->MailTitle);
    ContentStr = InboxGainPopUpModelView::GetMailStr(mail->MailContentI18N, mail->MailContent);
    SenderStr = InboxGainPopUpModelView::GetMailStr(mail->MailSenderI18N, mail->MailSender);
    // Computed once per update; the value does not count down by itself.
    RemainTime = SecondsLeft(mail->EndTime, Foundation::Utility::GetServerTimeStamp());
}

void InboxSocialItemModel::ExecuteReadMailCommand(std::vector<std::string> readIds) {
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance)
        user->ExecuteReadCommand(Foundation::Utility::GetServerTimeStamp(), std::move(readIds));
}

void InboxSocialItemModel::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty id makes DataReady false.
    SetMailId(std::string());
}

void InboxGainPopUpModelView::DeleteCallBack() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Takes the id from the copied mail, so nothing is deleted when the last lookup found none.
    if (user && MailData) user->ExecuteDeleteCommand(Foundation::Utility::GetServerTimeStamp(), {MailData->MailId});
}

void InboxGainPopUpModelView::Activate() {
    ModelViewBase::Activate();
    // The handler captures this, so Deactivate has to end the subscription.
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& data) {
            CommandExecuteSuccess(command, kind, data);
        });
}

void InboxGainPopUpModelView::Deactivate() {
    ModelViewBase::Deactivate();
    successSubscription_.Reset();
    MailDataId.clear();
}

void InboxGainPopUpModelView::CommandExecuteSuccess(AbstractCommand& command,
                                                    AbstractCommand::CommandExecuteEnum executeEnum,
                                                    const CommandChangeInfo&) {
    if (executeEnum == AbstractCommand::CommandExecuteEnum::Response && command.Name() == "claim_mail")
        InvokeDataChangeEvent();
}

std::string InboxGainPopUpModelView::GetMailStr(const std::string& i18NKey, const OptDict<std::string>& languageStr) {
    if (!i18NKey.empty()) return I18N::GetString(i18NKey);
    if (!languageStr) return std::string();
    // The map's keys are language numbers written as text: language 10 is looked up as "10".
    if (const std::string* text = languageStr->get(std::to_string(I18NLoadingItem::SystemLanguage()))) return *text;
    if (GdsManager::GdsLanguage)
        if (const std::string* text = languageStr->get(GdsManager::GdsLanguage->DefaultLanguage)) return *text;
    // The last resort is whichever entry the map iterates first.
    if (!languageStr->empty()) return languageStr->begin()->second;
    return std::string();
}

void InboxRemindUpdateDialogModelView::UpdateInternalData() {
    const ProtocolMail* mail = HeldMail(MailId);
    MailData = mail ? std::optional<ProtocolMail>(*mail) : std::nullopt;
}
