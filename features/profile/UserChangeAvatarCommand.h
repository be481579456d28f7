#pragma once
// "set_avatar": stores the avatar text (portrait, frame and pin ids joined by "-"). The rule check needs three
// part records, each a key of the player's avatars; the local change writes the avatar and keeps, slot by
// slot, the last permanent part in use so that an expiring limited part has one to fall back to. Stashed until
// answered; the reply is the default one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class GdsPlayerAvatar;

class UserChangeAvatarCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "set_avatar";
    static constexpr int32_t NotThreePartsCode = 700;  // the text does not name three part records
    static constexpr int32_t NotOwnedCode = 800;       // a named part is not among the player's avatars

    // Keeps the records of the parts that exist, in order; ids that are not part records are skipped.
    UserChangeAvatarCommand(int64_t time, std::shared_ptr<::Data> data, std::string avatar);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string _avatar;
    std::vector<const GdsPlayerAvatar*> _avatarRecords;
};

// The catalogue row (rebuilt from "time" and "avatar") and the typed builder from the time, the player state and
// the avatar text.
void RegisterUserChangeAvatarCommand();
