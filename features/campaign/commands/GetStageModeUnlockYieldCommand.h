#pragma once
// "get_stage_mode_unlock_yield": claims the one-time reward of a difficulty that has become available in a
// season. Nothing changes before the reply; the reply grants "yield_result", marks the mode unlocked in
// ExtraDifficulty and raises Response with a StageModeUnlockInfo.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractUserCommand.h"

class GetStageModeUnlockYieldCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "get_stage_mode_unlock_yield";

    GetStageModeUnlockYieldCommand(int64_t time, std::shared_ptr<::Data> data, std::string seasonId,
                                   GdsEnumStageMode stageMode);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // A "yield_result" that cannot be read whole fails as an unreadable reply (-1): nothing is granted or marked.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    const std::string seasonId;
    const GdsEnumStageMode stageMode;
};
