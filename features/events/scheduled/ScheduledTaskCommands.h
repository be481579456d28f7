#pragma once
// The scheduled-event commands the player state issues from its checks, each built with the time, the player
// and the event id: "create_schedule" (the server opens the event for the player), "unregister_schedule_task"
// (the mission period is closed) and "clear_schedule_final_rewards" (the event ends, its final reward paid).
// None has a rule check or a local change, none is stashed; each reply's success event carries the event id.

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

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
