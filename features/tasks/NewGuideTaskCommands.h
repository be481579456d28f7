#pragma once
// The guide line's commands: reloading the player's guide record, claiming one task's reward and one chapter's
// reward, and the server's task-progress push. None is stashed, none is refused by a rule check and none changes
// the player state before the server's reply (or, for the push, before it is applied).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"

class UserData;

// What the guide commands share: no stash, a rule check that always passes and no local change.
class NewGuideTaskCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    using AbstractCommand::ResponseProcess;

    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

protected:
    nlohmann::ordered_json Request(std::string_view wireName, nlohmann::ordered_json parameters) const;
};

// "refresh_guide_task": the reply's "guide_task" replaces the player's guide record; the success event carries
// the new record.
class GetNewGuideTaskInfoCommand : public NewGuideTaskCommand {
public:
    static constexpr std::string_view WireName = "refresh_guide_task";
    using NewGuideTaskCommand::NewGuideTaskCommand;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
};

// "claim_guide_mission_reward" {"mission_id"}: the reply's rewards are granted (the reward items and the new
// heroes, troops and equipment alike), its "chapter_status" replaces the chapters' statuses and the task becomes
// Collected; the success event carries the reward list shown.
class GetNewGuideTaskRewardCommand : public NewGuideTaskCommand {
public:
    static constexpr std::string_view WireName = "claim_guide_mission_reward";

    GetNewGuideTaskRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string missionId)
        : NewGuideTaskCommand(time, std::move(data)), MissionId(std::move(missionId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string MissionId;
};

// "claim_guide_chapter_reward" {"chapter_id"}: as the task claim, with "chapter_status" and the line's "state".
class GetNewGuideTaskChapterRewardCommand : public NewGuideTaskCommand {
public:
    static constexpr std::string_view WireName = "claim_guide_chapter_reward";

    GetNewGuideTaskChapterRewardCommand(int64_t time, std::shared_ptr<::Data> data, std::string chapterId)
        : NewGuideTaskCommand(time, std::move(data)), ChapterId(std::move(chapterId)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string ChapterId;
};

// "push_guide_task_progress": the push's "tasks" replace the record's task statuses; the local success carries
// the guide record. A push whose map cannot be read changes nothing.
class PushNewGuideTaskInfo : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "push_guide_task_progress";

    PushNewGuideTaskInfo(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject)
        : AbstractUserCommand(time, std::move(data)), PushObject(std::move(pushObject)) {}

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json PushObject;
};

// The four commands' catalogue rows.
void RegisterNewGuideTaskCommands();
