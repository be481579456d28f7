#pragma once
// "set_player_quest_flag": marks quest sets as seen, {"player_quest_ids": the ids in their order}. Stashed until
// answered; no rule check. Ids the player does not hold are skipped locally and still sent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class ChangePlayerQuestFlagCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "set_player_quest_flag";

    ChangePlayerQuestFlagCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> questSetIds);

    std::optional<std::string> Name() const override { return std::string(Command); }
    int32_t GetResultCode() override { return 0; }
    // Clears IsNew of every held set of the list. No change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    nlohmann::ordered_json RequestData() const override;

    const std::vector<std::string> QuestSetIds;
};
