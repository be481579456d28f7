#pragma once
// "create_battle_pass" {"battle_pass_id"}: asks the server to open a running battle pass for the player. Stashed
// until answered; its rule check always passes. The local change adds an empty entry for the id at once, so the
// HUD does not ask again while the reply is out (nor after a refusal, until the player is loaded again); the
// reply's "battle_pass" replaces that entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class CreateBattlePassCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_battle_pass";

    CreateBattlePassCommand(int64_t time, std::shared_ptr<::Data> data, std::string battlePassId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string BattlePassId;
};
