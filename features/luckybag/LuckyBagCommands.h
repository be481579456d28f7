#pragma once
// The lucky bag's reward commands: opening a day's bag and claiming a point level. Neither is stashed nor
// checks anything locally. The reply's "lucky_bag" replaces (or adds) the bag in the common lucky-bag table,
// then its rewards are granted on the free channel; the success data is the reward result.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

// Shared by both commands: the reply read in full first, so a broken one changes nothing.
class LuckyBagRewardCommand : public AbstractUserCommand {
public:
    LuckyBagRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index, std::string bagId);

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    // [wire name, {common parameters, "index", "id"}].
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const int32_t Index;
    const std::string BagId;
};

// "claim_lucky_bag" {"index": the point level, "id"}.
class GetFuDaiPointRewardCommand : public LuckyBagRewardCommand {
public:
    static constexpr std::string_view WireName = "claim_lucky_bag";

    GetFuDaiPointRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index, std::string bagId)
        : LuckyBagRewardCommand(time, std::move(data), index, std::move(bagId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
};

// "open_lucky_bag" {"index": the day, "id"}: a make-up paid in gems spends GemConsume gems at once.
class OpenFuDaiCommand : public LuckyBagRewardCommand {
public:
    static constexpr std::string_view WireName = "open_lucky_bag";

    OpenFuDaiCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index, std::string bagId, int32_t gemConsume)
        : LuckyBagRewardCommand(time, std::move(data), index, std::move(bagId)), GemConsume(gemConsume) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const int32_t GemConsume;
};
