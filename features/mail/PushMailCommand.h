#pragma once
// "push_mail": a mail the server pushes. Automatic, never sent; built at the player's clock from the push
// object, whose "mail" is stored under its id, adding or replacing. A push without a readable mail stores
// nothing and is logged.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class PushMailCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_mail";

    PushMailCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The change information is the stored mail (a ProtocolMail); null when nothing was stored.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};
