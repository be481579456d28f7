#pragma once
// The scheduled-event commands, each built with the time, the player and the event id: "create_schedule" (the
// server opens the event for the player), "refresh_schedule_progress", the three claims (a mission, a reward
// step, the final reward), "unregister_schedule_task" (the mission period is closed) and
// "clear_schedule_final_rewards" (the event ends, its final reward paid). None has a rule check or is stashed;
// only the mission claim changes the player before its request. Beside them the cumulative-recharge refresh
// "show_accrue_reward" (stashed) and the server's progress push "push_schedule_progress" (automatic).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class AbstractScheduledTaskCommand : public AbstractUserCommand {
public:
    AbstractScheduledTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string scheduledTaskId);

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // [wire name, {common parameters, <IdKey()>: the event id}].
    nlohmann::ordered_json RequestData() const override;

    const std::string ScheduledTaskId;

protected:
    virtual std::string_view IdKey() const = 0;
    // The success event of the reply, carrying the event id.
    void RaiseResponse();
};

class ScheduledTaskCreateCommand : public AbstractScheduledTaskCommand {
public:
    static constexpr std::string_view WireName = "create_schedule";
    using AbstractScheduledTaskCommand::AbstractScheduledTaskCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // Stores "schedule_task" under the id and ends the creation's flight.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

protected:
    std::string_view IdKey() const override { return "id"; }
};

class ScheduledTaskUnregisterCommand : public AbstractScheduledTaskCommand {
public:
    static constexpr std::string_view WireName = "unregister_schedule_task";
    using AbstractScheduledTaskCommand::AbstractScheduledTaskCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // For a held event: "tasks" replaces its missions, the final reward becomes claimable and the mission
    // period is marked ended. Nothing for an event no longer held.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

protected:
    std::string_view IdKey() const override { return "schedule_id"; }
};

class ScheduledTaskClearCommand : public AbstractScheduledTaskCommand {
public:
    static constexpr std::string_view WireName = "clear_schedule_final_rewards";
    using AbstractScheduledTaskCommand::AbstractScheduledTaskCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // For a held event: the final reward is collected, the event expires, reached thresholds are collected
    // and the others ended. The reply's members are not read. Nothing for an event no longer held.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

protected:
    std::string_view IdKey() const override { return "schedule_id"; }
};

class ScheduledTaskRefreshCommand : public AbstractScheduledTaskCommand {
public:
    static constexpr std::string_view WireName = "refresh_schedule_progress";
    using AbstractScheduledTaskCommand::AbstractScheduledTaskCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // For a held event "player_progress" and "tasks" replace its counts and statuses; the success event is
    // raised whether or not the event is held.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

protected:
    std::string_view IdKey() const override { return "schedule_id"; }
};

// The claims: the reply's "yield_result" is granted on the free channel and every instance of "heroes" and
// "troops" (instance id -> base id) is added to the player; the success event carries a JSON dictionary whose
// "yield" is the array of the granted reward entries followed by one ["h"|"t", [base id, 1]] per instance, so
// the reward pop-up shows the units without granting them again.
class AbstractScheduledTaskClaimCommand : public AbstractScheduledTaskCommand {
public:
    using AbstractScheduledTaskCommand::AbstractScheduledTaskCommand;

protected:
    std::string_view IdKey() const override { return "id"; }
    // Reads the rewards whole (a malformed member throws before anything changes), lets change() update the
    // event, grants the rewards and raises the success event with {"yield", "id", ...extra}.
    void ClaimResponse(const nlohmann::ordered_json* reply, const std::function<void(::UserData&)>& change,
                       nlohmann::ordered_json extra = nlohmann::ordered_json::object());
};

class ScheduledTaskGetMissionRewardCommand : public AbstractScheduledTaskClaimCommand {
public:
    static constexpr std::string_view WireName = "claim_schedule_mission_reward";
    ScheduledTaskGetMissionRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string scheduledTaskId,
                                         std::string missionId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // Adds "mission_id".
    nlohmann::ordered_json RequestData() const override;
    // The held, designed and present mission is marked collected before the request; its points wait for the
    // reply.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;
    // The mission is collected, its points added and the reached steps made claimable; the dictionary also
    // carries "mission_id".
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string MissionId;
};

class ScheduledTaskGetActiveRewardCommand : public AbstractScheduledTaskClaimCommand {
public:
    static constexpr std::string_view WireName = "claim_schedule_active_reward";
    ScheduledTaskGetActiveRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string scheduledTaskId,
                                        int32_t index);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // Adds "active_score": the step's index, not its points.
    nlohmann::ordered_json RequestData() const override;
    // The step of a held event is collected.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t Index;
};

class ScheduledTaskGetFinalRewardCommand : public AbstractScheduledTaskClaimCommand {
public:
    static constexpr std::string_view WireName = "claim_schedule_final_reward";
    using AbstractScheduledTaskClaimCommand::AbstractScheduledTaskClaimCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // Every claimable mission and the final reward of a held event are collected.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class ScheduledTaskGetAccrueRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "show_accrue_reward";
    using AbstractUserCommand::AbstractUserCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}
    // [wire name, {common parameters}].
    nlohmann::ordered_json RequestData() const override;
    // An "accrue_rewards" object replaces the whole map of cumulative-recharge rewards; a reply without one
    // changes nothing.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

class PushScheduledTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_schedule_progress";
    PushScheduledTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string scheduleId,
                             OptDict<ScheduledTaskStatus> tasks);
    // From the push object: "schedule_id" (a text) and "tasks" (sub-task id -> status number), either of them
    // absent for nothing; null for a member of the wrong shape.
    static std::shared_ptr<AbstractCommand> FromPush(int64_t time, std::shared_ptr<::Data> data,
                                                     const nlohmann::ordered_json& parameters);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    // The statuses of a held event are replaced when the push names them; nothing else.
    void ServerClientCommonUpdateData(CommandChangeInfo&) override;

    const std::string ScheduleId;
    const OptDict<ScheduledTaskStatus> Tasks;  // none: the push named no statuses
};
