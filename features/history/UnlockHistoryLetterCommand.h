#pragma once
// "unlock_history_letter": a history letter becomes the player's. The rule check always passes; the local
// change adds the letter (unread, unanswered, at the player's clock) unless it is held already.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class UnlockHistoryLetterCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "unlock_history_letter";

    UnlockHistoryLetterCommand(int64_t time, std::shared_ptr<::Data> data, std::optional<std::string> letterId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    // Creates HistoryLetters when absent and adds {id, Time = the player's UpdateTime, IsReply false} unless
    // the id is held; the change information is the id, also when it was held.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::optional<std::string> LetterId;
};
