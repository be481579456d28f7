#pragma once
// "push_challenge_battle": the server replaces the season at any time. Automatic, never sent: its local change
// applies the pushed "challenge_battle" (none for null) and "challenge_battle_level" as the refresh reply does; a
// push without a readable record changes nothing. No change information.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class PushChallengeBattleCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_challenge_battle";

    PushChallengeBattleCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};
