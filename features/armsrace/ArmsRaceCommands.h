#pragma once
// The arms race's server commands besides the refresh: claiming a point reward level, fetching the ranking,
// and the server's push of reward level states. None is stashed and none checks anything locally.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

// "claim_arms_race_rewards" {"base_id", "index"}: the reply's rewards are granted, its heroes, troops and
// equipment added, and the level marked claimed. The success data is the reward result, with one display item
// for each new equipment record.
class ClaimArmsRaceRewardsCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_arms_race_rewards";

    ClaimArmsRaceRewardsCommand(int64_t time, std::shared_ptr<::Data> data, std::string armsRaceId, int32_t index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    // Grants the rewards, then sets the level's state to collected, adding it when missing; a player holding
    // no record of the arms race is granted the rewards and no state is written.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string ArmsRaceId;
    const int32_t Index;
};

// "get_arms_race_ranking_info" {"base_id"}: the success data is a new ArmsRaceDataRanking; nothing is stored.
class GetArmsRaceRankingInfoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "get_arms_race_ranking_info";

    GetArmsRaceRankingInfoCommand(int64_t time, std::shared_ptr<::Data> data, std::string armsRaceId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    using AbstractCommand::ResponseProcess;

    const std::string ArmsRaceId;
};

// "push_arms_race_state": automatic. "reward_state" maps arms-race ids to level states; each held record it
// names has its whole state map replaced, ids the player holds no record of are skipped. The change
// information is the pushed object.
class PushArmsRaceStateCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_arms_race_state";

    PushArmsRaceStateCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushed);
    // The factory's row: null for a push that is not an object.
    static std::shared_ptr<AbstractCommand> FromPush(int64_t time, std::shared_ptr<::Data> data,
                                                     const nlohmann::ordered_json& parameters);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json Pushed;
};
