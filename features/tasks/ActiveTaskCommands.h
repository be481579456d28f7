#pragma once
// The activity-task commands: opening a task, the server's progress push, reloading it, claiming one mission's
// reward and claiming a points threshold; and the achievement package, whose rule check always refuses it.
//
// While a creation is in flight the task's entry holds a placeholder, a record without an id; it counts as
// present for a second creation and as absent for everything else.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "player/records/RecordMaps.h"

struct ActiveTask;
class UserData;
class YieldResult;

namespace active_task {

// The player's record of the task; null when the entry is absent or only a placeholder.
ActiveTask* Held(::UserData* user, const std::string& taskId);
bool IsPlaceholder(const ActiveTask& task);

}  // namespace active_task

// "create_active_task" {"id"}, stashed: 2200 while the id has an entry (a placeholder too), else the unlock
// cost's code. The local change stores the placeholder; the reply's "active_task" replaces it.
class CreateActiveTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_active_task";
    static constexpr int32_t AlreadyHeld = 2200;

    CreateActiveTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string taskId)
        : AbstractUserCommand(time, std::move(data)), TaskId(std::move(taskId)) {}
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string TaskId;
};

// "push_activity_progress": the server's mission statuses of one task ("task_id", "tasks"). It replaces the
// task's mission statuses only; a push for a task not held, or held as a placeholder, changes nothing.
class PushActiveTaskProgressCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_activity_progress";

    PushActiveTaskProgressCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject)
        : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};

// "refresh_activity_task" {"id"}, not stashed: 2201 without an entry; the reply's "activity_task" replaces the
// record whatever it held.
class RefreshActiveTaskCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "refresh_activity_task";
    static constexpr int32_t NotHeld = 2201;

    RefreshActiveTaskCommand(int64_t time, std::shared_ptr<::Data> data, std::string taskId)
        : AbstractUserCommand(time, std::move(data)), TaskId(std::move(taskId)) {}
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string TaskId;
};

// "claim_activity_mission_reward" {"id", "mission_id"}, stashed: 2201 for a task not held, 2202 for a mission
// the task does not list, 2203 for one not Accepted. The mission is Collected at once; the reply collects it
// again, adds its points, marks the thresholds reached Accepted (Collected ones stay) and grants the rewards.
class ClaimActiveMissionRewardCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_activity_mission_reward";
    static constexpr int32_t NotHeld = 2201;
    static constexpr int32_t NotListed = 2202;
    static constexpr int32_t NotClaimable = 2203;

    ClaimActiveMissionRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string taskId,
                                    std::string missionId)
        : AbstractUserCommand(time, std::move(data)), TaskId(std::move(taskId)), MissionId(std::move(missionId)) {}
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string TaskId;
    const std::string MissionId;
};

// "claim_activity_active_reward" {"active_score", "id"}, not stashed, never refused: the threshold's entry is
// Collected at once and again on the reply, which grants the rewards. The threshold index is not sent.
class ClaimActivityActiveReward : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "claim_activity_active_reward";

    ClaimActivityActiveReward(int64_t time, std::shared_ptr<::Data> data, int32_t activeScore, std::string taskId,
                              std::string index)
        : AbstractUserCommand(time, std::move(data)),
          ActiveScore(activeScore),
          TaskId(std::move(taskId)),
          Index(std::move(index)) {}
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const int32_t ActiveScore;
    const std::string TaskId;
    const std::string Index;
};

// "create_achievement_package" {"acp_ids"}: refused with 1903 every time, so it is never sent.
class CreateAchievementPackageCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "create_achievement_package";
    static constexpr int32_t Refused = 1903;

    CreateAchievementPackageCommand(int64_t time, std::shared_ptr<::Data> data, Dict<int64_t> packageIds)
        : AbstractUserCommand(time, std::move(data)), PackageIds(std::move(packageIds)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return Refused; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    const Dict<int64_t> PackageIds;
};
