#pragma once
// "mission_collect": claims the reward of a main task. The rule check needs the task's record and, unless it
// has none ("0"), its prerequisite task among the player's reported missions; the claimed task's own state is
// not checked. Nothing changes before the reply, which grants the rewards, records the task as Claimed,
// finishes it (unlocking its followers) and raises Response with the task id.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class MissionCollectCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "mission_collect";
    static constexpr int32_t MissingTaskCode = 900;
    static constexpr int32_t MissingPrerequisiteCode = 904;

    MissionCollectCommand(int64_t time, std::shared_ptr<::Data> data, std::string missionId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // Every reward member is optional; a member of the wrong kind fails before anything is granted.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string missionId;
};
