#pragma once
// The daily sign-in's commands besides the creation: the refresh, the claim of one day and the pop-up query.
// The server enforces every rule of a sign-in, so none of them checks or changes anything before the reply,
// and none is stashed; each reply's record replaces the player's mirror.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class UserData;
struct SignData;

// Stores a reply's sign-in record under id, replacing or adding the entry; returns the stored copy.
std::shared_ptr<SignData> StoreSignRecord(::UserData* user, const std::string& id, SignData sign);

// What the sign-in commands share: the sign-in id, the request with the common parameters and
// "daily_bonus_id", no stash, a rule check that always passes and no local change.
class DailyBonusCommand : public AbstractUserCommand {
public:
    DailyBonusCommand(int64_t time, std::shared_ptr<::Data> data, std::string signId)
        : AbstractUserCommand(time, std::move(data)), SignId(std::move(signId)) {}

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;

    const std::string SignId;

protected:
    nlohmann::ordered_json Request(std::string_view wireName) const;
};

// "refresh_daily_bonus" {"daily_bonus_id"}: the reply's "daily_bonus" is stored under its own id; the success
// event carries the stored record.
class RefreshDailyBonusCommand : public DailyBonusCommand {
public:
    static constexpr std::string_view WireName = "refresh_daily_bonus";
    using DailyBonusCommand::DailyBonusCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "claim_daily_bonus_reward" {"daily_bonus_id", "day_index"}: the reply's "daily_bonus" is stored under the id
// that was claimed, the new heroes, troops and equipment are added (a null map adds none) and the reward is
// granted on the free channel; the success event carries the reward with one entry per new unit.
class ClaimDailyBonusRewardCommand : public DailyBonusCommand {
public:
    static constexpr std::string_view WireName = "claim_daily_bonus_reward";
    ClaimDailyBonusRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string signId, int32_t dayIndex)
        : DailyBonusCommand(time, std::move(data), std::move(signId)), DayIndex(dayIndex) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t DayIndex;
};

// "daily_bonus_pop_up" {"daily_bonus_id"}: the success event carries the reply's "should_pop_up" integer.
class DailyBonusPopUpCommand : public DailyBonusCommand {
public:
    static constexpr std::string_view WireName = "daily_bonus_pop_up";
    using DailyBonusCommand::DailyBonusCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override { return Request(WireName); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// Adds the sign-in commands to the command catalogue.
void RegisterSignCommands();
