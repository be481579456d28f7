#pragma once
// "fight_failed": reports a lost or abandoned fight with its battle log (the modes with their own end commands
// send those instead). The server may give back energy; the reply settles the fight by the log's fight type
// and hands the settlement to the player's streak counters. Stashed until answered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class BattleLog;
class FightSettlement;

class FightFailedCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "fight_failed";

    // A null log, a log of the fight type Loot or of no known fight type is an ArgumentException.
    FightFailedCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // The battle is over; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // The success event carries the settlement. A reply without "wanteds" leaves the bounty orders as they are.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::shared_ptr<::BattleLog>& Log() const { return _log; }

private:
    std::shared_ptr<FightSettlement> Settle(::UserData& user) const;

    std::shared_ptr<::BattleLog> _log;
};
