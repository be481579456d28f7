// The inbox in the player state: which mails are shown, claimable and removable, and the inbox commands.

#include <algorithm>
#include <string>

#include "player/PlayerCommands.h"
#include "player/UserData.h"

// The end time itself is already too late: a mail with EndTime 100 is shown at 99 but not at 100.
bool UserData::IsTheMailEnableShow(int64_t time, const ProtocolMail& mail) { return time < mail.EndTime; }

std::vector<std::string> UserData::GetEnableShowMail(int64_t time) const {
    // Holds pointers into the dictionary so that sorting does not copy whole mails; they are used
    // only within this call.
    std::vector<const ProtocolMail*> shown;
    for (const auto& [id, mail] : MailDictionary)
        if (IsTheMailEnableShow(time, mail)) shown.push_back(&mail);
    // Newest first; mails created at the same time keep their dictionary order.
    std::ranges::stable_sort(
        shown, [](const ProtocolMail* a, const ProtocolMail* b) { return a->CreateTime > b->CreateTime; });
    std::vector<std::string> ids;
    ids.reserve(shown.size());
    for (const ProtocolMail* mail : shown) ids.push_back(mail->MailId);
    return ids;
}

// A mail with any text in ReceiveRewardVersionMin is left out, whatever version it names.
std::vector<std::string> UserData::GetEnableGainMailIds(int64_t time) const {
    std::vector<std::string> ids;
    for (const auto& [id, mail] : MailDictionary)
        if (IsTheMailEnableShow(time, mail) && !mail.IsCollected && mail.ReceiveRewardVersionMin.empty())
            ids.push_back(mail.MailId);
    return ids;
}

// Expiry alone is enough, so a mail whose reward was not collected also becomes removable. Having
// been read does not make it so.
std::vector<std::string> UserData::GetEnableRemoveMailIds(int64_t time) const {
    std::vector<std::string> ids;
    for (const auto& [id, mail] : MailDictionary)
        if (!IsTheMailEnableShow(time, mail) || mail.IsCollected) ids.push_back(mail.MailId);
    return ids;
}

void UserData::UpdateMailGainState(const std::vector<std::string>& mailIds) {
    // Ids not in the inbox are skipped, and a repeated id changes nothing further. Collecting also
    // marks the mail as read.
    for (const std::string& id : mailIds)
        if (ProtocolMail* mail = MailDictionary.get(id)) {
            mail->IsRead = true;
            mail->IsCollected = true;
        }
}

void UserData::ExecuteDeleteCommand(int64_t time, std::vector<std::string> deleteIds) {
    // Locking the weak pointer gives null when no shared_ptr owns this object, where
    // shared_from_this would throw; the command is then not issued.
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::vector<std::string>>("delete_mail", time, self,
                                                                                   std::move(deleteIds));
}

void UserData::ExecuteReadCommand(int64_t time, std::vector<std::string> readIds) {
    std::shared_ptr<UserData> self = weak_from_this().lock();
    if (!self) return;
    // The record passes itself as the shared Data argument; IsRead is not changed in this method.
    ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::vector<std::string>>("read_mail", time, self,
                                                                                   std::move(readIds));
}

void UserData::ExecuteGainCommand(int64_t, const std::vector<std::string>&, std::string_view) {}
