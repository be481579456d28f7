/*
 * Turns a server push into a held mail, checking in turn the player state, the "mail" object, its
 * fields and its id before anything is stored.
 */
#include "features/mail/PushMailCommand.h"

#include <string>

#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

PushMailCommand::PushMailCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject)
    : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

void PushMailCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    // Reset first, so that each early return below leaves no change information.
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    auto found = PushObject.is_object() ? PushObject.find("mail") : PushObject.end();
    if (found == PushObject.end() || !found->is_object()) {
        engine::Log::Warning("The mail push has no object \"mail\": " + PushObject.dump());
        return;
    }
    ProtocolMail mail;
    try {
        record_json::AtPath("mail", [&] { record_json::ReadChecked(*found, mail); });
    } catch (const record_json::JsonReadError& error) {
        engine::Log::Warning(std::string("The pushed mail does not read: ") + error.what());
        return;
    }
    if (mail.MailId.empty()) {
        engine::Log::Warning("The pushed mail has no id: " + PushObject.dump());
        return;
    }
    // Copied out because the next line moves the mail, and the lookup after it still needs the
    // key.
    const std::string id = mail.MailId;
    user->MailDictionary.insert_or_assign(id, std::move(mail));
    // Listeners get their own copy, which later changes to the held mail do not reach.
    changeInfo = std::make_shared<ProtocolMail>(*user->MailDictionary.get(id));
}
