#pragma once
// "get_daily_quest_set_info": asks the server for the daily quest set in force, {"id": its id}. Not stashed; no
// rule check and no local change. The reply's "daily_quest_set" replaces the player's record and the week is
// derived again, which ends the refresh; a failed request leaves the refresh in flight until the next load.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class DailyQuestRefreshCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "get_daily_quest_set_info";

    DailyQuestRefreshCommand(int64_t time, std::shared_ptr<::Data> data);

    std::optional<std::string> Name() const override { return std::string(Command); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    nlohmann::ordered_json RequestData() const override;
    // Hands the refreshed record to the player state; raises no success event of its own.
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

    // The id of the daily set in force when the command was built; empty without one.
    const std::string DailyQuestSetId;
};
