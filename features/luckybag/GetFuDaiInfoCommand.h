#pragma once
// "refresh_lucky_bag" {"id", "is_manual"}: fetches the player's state of a lucky bag. No rule check, no local
// change, not stashed; the reply's "lucky_bag" replaces or adds the bag in the common lucky-bag table under the
// requested id. A refused request leaves the table as it was, so the HUD asks again at its next recomputation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class GetFuDaiInfoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_lucky_bag";

    GetFuDaiInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string luckyBagId, bool isManual);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string LuckyBagId;
    const bool IsManual;
};
