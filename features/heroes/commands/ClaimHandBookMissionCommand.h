#pragma once
// "claim_handbook_mission": claims one handbook reward by its index. The reply marks the reward claimed (2) in
// HandbookRewards, then takes in the reward as "activate_hero" does; the success event carries the YieldResult.

#include <cstdint>
#include <memory>
#include <string_view>

#include "net/AbstractUserCommand.h"

class ClaimHandBookMissionCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "claim_handbook_mission";

    ClaimHandBookMissionCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    int32_t Index() const { return _index; }

private:
    int32_t _index = 0;
};
