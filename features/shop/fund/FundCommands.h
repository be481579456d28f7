#pragma once
// The fund commands the player sends: the consent to buy a fund, the collection of a fund quest and of a
// kingdom tier, and the kingdom-wide purchase count. Rewards always go to the free channel. Nothing changes
// locally before a reply, so a refused or failed command leaves the player state as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "net/QueryCommand.h"

enum class FundType : int32_t { LevelFund = 1, HardStageFund = 3, NormalStageFund = 4 };

// The kind of a fund: its id as a decimal integer; none for an id that is not one.
std::optional<int32_t> ParseFundType(std::string_view fundId);

// "check_fund_status" {"id"}: asks the server whether the fund may be bought now. Always passes locally; the
// reply reports the fund id.
class CheckChargeFundCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "check_fund_status";

    CheckChargeFundCommand(int64_t time, std::shared_ptr<::Data> data, std::string fundId)
        : QueryCommand(time, std::move(data)), FundId(std::move(fundId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string FundId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override { parameters["id"] = FundId; }
};

// "collect_fund" {"fund_id", "fund_task_id"}, stashed: collects one quest of a bought fund. The server judges
// whether the quest's condition is met; the reply marks it collected and grants the common reward.
class CollectFundTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "collect_fund";
    // The fund is not owned or fully collected, the quest is not in it, or it was collected already.
    static constexpr int32_t CannotCollect = 904;

    CollectFundTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string fundId, std::string questId)
        : AbstractUserCommand(time, std::move(data)), FundId(std::move(fundId)), QuestId(std::move(questId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return true; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // The reward is read in full before the quest is marked: an unreadable reply changes nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string FundId;
    const std::string QuestId;
};

// "collect_kingdom_fund_reward" {"id", "fund_index"}, stashed: collects one kingdom tier of a fund, addressed
// by its position in the kingdom's prize schedule.
class CollectKingdomFundRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "collect_kingdom_fund_reward";
    static constexpr int32_t NoKingdomTiers = 2020;  // the fund has no kingdom tiers yet
    static constexpr int32_t TierNotReached = 2021;  // the tier has not been reached
    static constexpr int32_t TierCollected = 2022;   // the tier was collected already

    CollectKingdomFundRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string fundId, int32_t index)
        : AbstractUserCommand(time, std::move(data)), FundId(std::move(fundId)), FundIndex(index) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return true; }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Reads "yield_result" first; then the tier is collected (its map made when missing) and the reward granted.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string FundId;
    const int32_t FundIndex;
};

// "get_fund_purchase_count" {"fund_id"}: how often the fund was bought in the player's kingdom; the reply's
// "count" goes to the success event.
class GetFundPurchaseCountCommand : public QueryCommand {
public:
    static constexpr std::string_view WireName = "get_fund_purchase_count";

    GetFundPurchaseCountCommand(int64_t time, std::shared_ptr<::Data> data, std::string fundId)
        : QueryCommand(time, std::move(data)), FundId(std::move(fundId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // A reply without an integer "count" is refused.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string FundId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override { parameters["fund_id"] = FundId; }
};

// The four commands' rows in the command catalogue and their typed builders.
void RegisterFundCommands();
