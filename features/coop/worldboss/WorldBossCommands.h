#pragma once
// The world boss commands beside the fight begin and the two automatic window commands. Every sent one keeps
// the player default and is stashed until answered; each reply is ignored when its object is missing.
// - "kingdom_boss_challenge_info" {"request_new_boss"}: the standings. The reply replaces the held standings
//   when none are held, when a new boss was asked for, or when it is for the held boss; a new boss's
//   "new_boss_info" becomes the summary. The success carries the reply's standings, stored or not.
// - "push_kingdom_boss_unlock": the pushed "kingdom_boss_info" becomes the summary; automatic.
// - "remove_world_boss_force_pop": drops the record's kind from the forced pop-up records; automatic.
// - "kingdom_boss_buy_challenge_times": the reply pays the price of the purchase count the command was built
//   with and takes the challenge count and the purchases from the reply.
// - "kingdom_boss_fight_end" {"log"}: the reply keeps the fight's settlement and updates the standings; ignored
//   while no standings are held.
// - "kingdom_boss_rank_list": the reply replaces the ranking; without its two lists it changes nothing.
// - "kingdom_boss_total_damage_reward" {"task_ids"}: 2300 outside the fight of an unlocked boss's window. The
//   reply marks the threshold claimed and grants the reward.
// - "kingdom_boss_task_reward" {"task_index", "num"}: the reply moves the collected missions and grants them.
// - "kingdom_boss_client_close": the screen was closed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/records/ForcePopRecords.h"

class BattleLog;
class WorldBossFightSettlement;

// Shared shape: the name, the common keys and the command's own, nothing checked or changed locally.
class WorldBossRequestCommand : public AbstractUserCommand {
public:
    static constexpr int32_t WorldBossNotAvailable = 2300;

    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // The plain success.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

protected:
    using AbstractUserCommand::AbstractUserCommand;
    virtual void AddRequestKeys(nlohmann::ordered_json&) const {}
};

class GetWorldBossInfoCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_challenge_info";
    GetWorldBossInfoCommand(int64_t time, std::shared_ptr<::Data> data, bool isNewBoss);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    std::string GetLocalResponseData() const override;

    const bool IsNewBoss;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class PushWorldBossUnlockCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_kingdom_boss_unlock";
    PushWorldBossUnlockCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The change information is the summary after the push.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json*) override {}

    const nlohmann::ordered_json PushObject;
};

class RemoveWorldBossForcePopCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "remove_world_boss_force_pop";
    RemoveWorldBossForcePopCommand(int64_t time, std::shared_ptr<::Data> data, ForcePop record);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json*) override {}

    const ForcePop Record;
};

class WorldBossBuyChallengeTimesCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_buy_challenge_times";
    // curTimes: the purchases made when the player asked.
    WorldBossBuyChallengeTimesCommand(int64_t time, std::shared_ptr<::Data> data, int32_t curTimes);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t CurTimes;
};

class WorldBossFightEndCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_fight_end";
    // A null log is an ArgumentException.
    WorldBossFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log);

    // The last answered fight's result; kept until the next reply.
    static std::shared_ptr<WorldBossFightSettlement> FightSettlement;
    static void ResetStaticFields();

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    std::string GetLocalResponseData() const override;

    const std::shared_ptr<::BattleLog> Log;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class WorldBossRankListCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_rank_list";
    using WorldBossRequestCommand::WorldBossRequestCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class WorldBossSelfDamageRewardCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_total_damage_reward";
    // rewardId: the damage threshold claimed.
    WorldBossSelfDamageRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t rewardId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t RewardId;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class WorldBossTaskRewardCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_task_reward";
    WorldBossTaskRewardCommand(int64_t time, std::shared_ptr<::Data> data, int32_t lastMissionIndex,
                               int32_t collectRewardCount);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t LastMissionIndex;
    const int32_t CollectRewardCount;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
};

class WorldBossViewCloseCommand : public WorldBossRequestCommand {
public:
    static constexpr std::string_view WireName = "kingdom_boss_client_close";
    using WorldBossRequestCommand::WorldBossRequestCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
};
