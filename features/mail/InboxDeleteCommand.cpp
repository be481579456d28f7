/*
 * Checks that every listed mail is held, then erases them all from the player's inbox and hands on
 * a copy of the id list.
 */
#include "features/mail/InboxDeleteCommand.h"

#include <algorithm>

#include "player/UserData.h"

int32_t InboxDeleteCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return MailNotHeld;
    // An empty list passes with 0, and so does an id listed twice.
    const bool allHeld =
        std::ranges::all_of(MailIds, [&](const std::string& id) { return user->MailDictionary.contains(id); });
    return allHeld ? 0 : MailNotHeld;
}

void InboxDeleteCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    for (const std::string& id : MailIds) user->MailDictionary.erase(id);
    changeInfo = std::make_shared<std::vector<std::string>>(MailIds);
}
