/*
 * The avatar text is split once, in the constructor, and the records found there serve both the
 * rule check and the local change. The local change takes a record's index as its slot, so it
 * relies on the check having found three records first. The registration at the end gives the
 * catalogue two builders for the command, one from JSON parameters and one from typed arguments.
 */
#include "features/profile/UserChangeAvatarCommand.h"

#include "base/TextSplit.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

UserChangeAvatarCommand::UserChangeAvatarCommand(int64_t time, std::shared_ptr<::Data> data, std::string avatar)
    : AbstractUserCommand(time, std::move(data)), _avatar(std::move(avatar)) {
    for (std::string_view id : base::SplitText(_avatar, '-'))
        if (const GdsPlayerAvatar* record = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, id))
            _avatarRecords.push_back(record);
}

nlohmann::ordered_json UserChangeAvatarCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["avatar"] = _avatar;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t UserChangeAvatarCommand::GetResultCode() {
    if (_avatarRecords.size() != 3) return NotThreePartsCode;
    // Without a player state or an avatar table no part counts as owned, so the result is
    // NotOwnedCode and not a pass.
    const std::shared_ptr<::UserData> user = UserData();
    // Only ownership is checked: a limited part past its expiry passes and the server decides.
    for (const GdsPlayerAvatar* record : _avatarRecords)
        if (!user || !user->Avatars || !user->Avatars->contains(record->Id)) return NotOwnedCode;
    return 0;
}

void UserChangeAvatarCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // These are views of the stored text, which must therefore stay unchanged until the loop is
    // done; it is replaced only afterwards.
    const std::vector<std::string_view> previous = base::SplitText(user->LastUsedNormalAvatar, '-');
    std::string normal;
    // A Duration below 1 marks a permanent part. With "1-2-3" stored and "4-5-6" chosen, where
    // only 5 is limited, the result is "4-2-6"; with nothing stored it is "4-0-6".
    for (size_t i = 0; i < 3; ++i) {
        std::string part;
        if (i < _avatarRecords.size() && _avatarRecords[i]->Duration < 1)
            part = _avatarRecords[i]->Id;
        else
            // A slot the old text lacks reads as no part, never past its end.
            part = i < previous.size() && !previous[i].empty() ? std::string(previous[i]) : std::string("0");
        normal += (i ? "-" : "") + part;
    }
    user->LastUsedNormalAvatar = std::move(normal);
    user->Avatar = _avatar;
}

void RegisterUserChangeAvatarCommand() {
    using Json = nlohmann::ordered_json;
    CommandCatalogue::Add(
        {std::string(UserChangeAvatarCommand::Command), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // A missing or non-text avatar gives null, not a command with an empty choice.
             const auto avatar = parameters.find("avatar");
             if (avatar == parameters.end() || !avatar->is_string()) return nullptr;
             return std::make_shared<UserChangeAvatarCommand>(time, std::move(data), avatar->get<std::string>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(UserChangeAvatarCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string avatar) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<UserChangeAvatarCommand>(time, std::move(data), std::move(avatar));
        });
}
