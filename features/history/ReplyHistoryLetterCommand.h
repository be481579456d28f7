#pragma once
// "reply_history_letter" {"letter_id"}: the player answers a held letter once. The chosen reply is neither sent
// nor stored; the server only learns that the letter was answered. Stashed until answered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class ReplyHistoryLetterCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "reply_history_letter";
    static constexpr int32_t LetterNotHeld = 1501;
    static constexpr int32_t AlreadyReplied = 1502;

    ReplyHistoryLetterCommand(int64_t time, std::shared_ptr<::Data> data, std::string letterId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    // 1501 without the letter, 1502 when it is answered already.
    int32_t GetResultCode() override;
    // Marks the letter answered at once; no change information.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string LetterId;
};
