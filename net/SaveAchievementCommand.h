#pragma once
// "save_achievement": records with the server an achievement that the device reports as unlocked. Sent and
// stashed until answered like every player command; the reply is handled by the base.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class SaveAchievementCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "save_achievement";
    // The achievement is already recorded.
    static constexpr int32_t AlreadyRecorded = 3000;

    SaveAchievementCommand(int64_t time, std::shared_ptr<::Data> data, std::string achievementId);
    using AbstractCommand::ResponseProcess;

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    // The id joins the achievement map with the value "1".
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string AchievementId;
};

// Fills the achievement message handler's slots with the current player state and this command.
void InstallAchievementHooks();
