#pragma once
// The battle pass commands the player's screens send for one season, and the server's task-progress push. The
// server alone computes points, levels and reward states: every reply replaces the mirror's values with the
// server's; nothing here adds points or raises a level locally. None is stashed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class UserData;

// Stores the reply's "battle_pass" record under the season id, replacing any entry (or adding one when the
// entry is gone). A reply without the record is an unreadable reply.
void StoreBattlePassReply(::UserData* user, const std::string& battlePassId, const nlohmann::ordered_json* reply);

// What the season's commands share: the season id, the request with the common parameters and
// "battle_pass_id", no stash and a rule check that always passes.
class BattlePassSeasonCommand : public AbstractUserCommand {
public:
    BattlePassSeasonCommand(int64_t time, std::shared_ptr<::Data> data, std::string battlePassId)
        : AbstractUserCommand(time, std::move(data)), BattlePassId(std::move(battlePassId)) {}

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;

    const std::string BattlePassId;

protected:
    nlohmann::ordered_json Request(std::string_view wireName) const;
};

// "refresh_battle_pass" {"battle_pass_id"}: the reply's "battle_pass" replaces the season's record.
class RefreshBattlePassCommand : public BattlePassSeasonCommand {
public:
    static constexpr std::string_view WireName = "refresh_battle_pass";
    using BattlePassSeasonCommand::BattlePassSeasonCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "refresh_battle_pass_task" {"battle_pass_id"}: as the refresh; the task pages send it.
class RefreshBattlePassTaskCommand : public BattlePassSeasonCommand {
public:
    static constexpr std::string_view WireName = "refresh_battle_pass_task";
    using BattlePassSeasonCommand::BattlePassSeasonCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "buy_battle_pass_level" {"battle_pass_id"}: buys one level for its gem price, which is spent before the
// request goes out (paid gems first). The rule check refuses a price above the gems held with 103, so the spend
// never exceeds them. The reply sets the level, the points and both reward maps.
class BuyBattlePassLevelCommand : public BattlePassSeasonCommand {
public:
    static constexpr std::string_view WireName = "buy_battle_pass_level";
    static constexpr int32_t NotEnoughGems = 103;

    BuyBattlePassLevelCommand(int64_t time, std::shared_ptr<::Data> data, std::string battlePassId, int32_t gemPrice)
        : BattlePassSeasonCommand(time, std::move(data), std::move(battlePassId)), GemPrice(gemPrice) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t GemPrice;
};

// The track of a reward claim.
enum class ClaimBattlePassRewardEnum : int32_t { Free = 0, Charge = 1 };

// "claim_battle_pass_reward" {"type", "reward_index", "battle_pass_id", "quick_collect"}: claims the reward of
// one level on one track, or (quick collect: Free, "0", true) everything claimable. The reply replaces both
// reward maps, adds the new heroes, troops and equipment once, shows them in the reward result and grants it on
// the free channel; the success event carries the reward result.
class ClaimBattlePassRewardCommand : public BattlePassSeasonCommand {
public:
    static constexpr std::string_view WireName = "claim_battle_pass_reward";

    ClaimBattlePassRewardCommand(int64_t time, std::shared_ptr<::Data> data, ClaimBattlePassRewardEnum type,
                                 std::string rewardIndex, std::string battlePassId, bool quickCollect)
        : BattlePassSeasonCommand(time, std::move(data), std::move(battlePassId)),
          Type(type),
          RewardIndex(std::move(rewardIndex)),
          QuickCollect(quickCollect) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const ClaimBattlePassRewardEnum Type;
    const std::string RewardIndex;
    const bool QuickCollect;
};

// "claim_battle_pass_task_reward" {"battle_pass_id", "task_index", "task_collection_index", "task_type",
// "task_id"}: a season task (type 1, its collection and index, empty id) or a daily task (type 0, indexes 0, its
// id). The reply sets the level, the points and the four task maps; the success event carries the points gained.
class ClaimBattlePassTaskRewardCommand : public BattlePassSeasonCommand {
public:
    static constexpr std::string_view WireName = "claim_battle_pass_task_reward";
    static constexpr int32_t DailyTask = 0;
    static constexpr int32_t SeasonTask = 1;

    ClaimBattlePassTaskRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string battlePassId,
                                     int32_t taskIndex, int32_t taskCollectionIndex, std::string taskId,
                                     int32_t taskType)
        : BattlePassSeasonCommand(time, std::move(data), std::move(battlePassId)),
          TaskIndex(taskIndex),
          TaskCollectionIndex(taskCollectionIndex),
          TaskId(std::move(taskId)),
          TaskType(taskType) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t TaskIndex;
    const int32_t TaskCollectionIndex;
    const std::string TaskId;
    const int32_t TaskType;
};

// "push_battle_pass_task_progress": the server's task progress of one season ("battle_pass_id"); it replaces
// the season's four task maps and leaves the level, points and reward maps. A push for a season the player does
// not hold, or without a text id, changes nothing.
class PushBattlePassTaskProgressCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_battle_pass_task_progress";

    PushBattlePassTaskProgressCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject)
        : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};
