#pragma once
// The event tower's chest claim and rank queries, each {"base_id", ...} with no rule check and no local change,
// stashed until answered.
// - "claim_event_tower" {"base_id", "reward_index"}: whether the chest may be claimed is the server's to say. The
//   reply grants the rewards, marks the chest Collected and raises an EventTowerRewardResponseData. A reply for a
//   tower dropped meanwhile still grants and raises, and changes no record.
// - "get_event_tower_data": the player's own "rank_number" and "score", kept in the tower record; raises the id.
// - "get_event_tower_rank_list": "my_rank" and "my_score" kept likewise, and the "rank_list" raised with each
//   row's Rank its position from 0 (empty without a list).
// The rank replies change a record only while the player holds the tower.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

// Shared shape of the three: the tower id sent as "base_id", nothing checked or changed locally.
class EventTowerRequestCommand : public AbstractUserCommand {
public:
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    const std::string EventTowerId;

protected:
    EventTowerRequestCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId);
    // Keys after "base_id".
    virtual void AddRequestKeys(nlohmann::ordered_json&) const {}
};

class ClaimEventTowerRewardCommand : public EventTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "claim_event_tower";

    ClaimEventTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId,
                                 int32_t rewardIndex);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t RewardIndex;  // the chest's index from 0

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class GetMyEventTowerRankInfoCommand : public EventTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "get_event_tower_data";

    GetMyEventTowerRankInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class GetAllEventTowerRankInfoCommand : public EventTowerRequestCommand {
public:
    static constexpr std::string_view WireName = "get_event_tower_rank_list";

    GetAllEventTowerRankInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string eventTowerId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};
