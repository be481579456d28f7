#pragma once
// The trial tower's idle yield, leaderboard and ticket commands, all stashed until answered.
// - "collect_train_tower_reward" {"is_quick"}: collects the idle yield, or buys a quick collect, whose price
//   (by today's quick collects) is paid at once when the settings list one. The reply grants the rewards and the
//   new equipment once, replaces the tower record, and raises the rewards with one equipment item per piece.
// - "get_train_tower_yield": what a collection would pay now; raises the reward, null without one.
// - "get_train_tower_rank": raises the player's rank and the number of ranked players.
// - "buy_train_tower_ticket": 3504 once today's purchases are used up, else the purchase's price must pass. The
//   local change pays, adds the purchase's tickets and counts the purchase.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

// The leaderboard reply; -1 for a member the reply lacks.
struct TrainTowerRankData {
    int32_t MyRank = -1;  // "rank"
    int32_t Total = -1;   // "total": the number of ranked players
};

// Shared shape: the name and no key of its own, nothing checked or changed locally.
class TrainTowerRequestCommand : public AbstractUserCommand {
public:
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

protected:
    using AbstractUserCommand::AbstractUserCommand;
    virtual void AddRequestKeys(nlohmann::ordered_json&) const {}
};

class CollectTrainTowerRewardCommand : public TrainTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "collect_train_tower_reward";

    CollectTrainTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data, bool isQuick);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // A quick collect pays the price of today's next quick collect when the settings have one; the count itself
    // comes with the reply's record.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const bool IsQuick;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class GetTrainTowerPreRewardCommand : public TrainTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "get_train_tower_yield";
    using TrainTowerRequestCommand::TrainTowerRequestCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetTrainTowerRankCommand : public TrainTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "get_train_tower_rank";
    using TrainTowerRequestCommand::TrainTowerRequestCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class BuyTrainTowerTicketsCommand : public TrainTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "buy_train_tower_ticket";
    static constexpr int32_t TrainTowerTicketBuyTimesOverMaxTime = 3504;
    using TrainTowerRequestCommand::TrainTowerRequestCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};
