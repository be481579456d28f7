/*
 * The result code looks the listed mails up without changing them, and the local update then sets
 * the read flag directly on the mails held in the player's dictionary.
 */
#include "features/mail/InboxReadCommand.h"

#include <algorithm>

#include "player/UserData.h"

int32_t InboxReadCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return 0;
    const bool anyRead = std::ranges::any_of(MailIds, [&](const std::string& id) {
        const ProtocolMail* mail = user->MailDictionary.get(id);
        return mail && mail->IsRead;
    });
    return anyRead ? MailAlreadyRead : 0;
}

void InboxReadCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    for (const std::string& id : MailIds)
        if (ProtocolMail* mail = user->MailDictionary.get(id)) mail->IsRead = true;
    // The full id list is reported, even ids the inbox does not hold.
    changeInfo = std::make_shared<std::vector<std::string>>(MailIds);
}
