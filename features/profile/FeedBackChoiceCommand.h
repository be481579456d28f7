#pragma once
// "feedback_choice": the player's answer to a server feedback request, accepted (rated) or not. Nothing changes
// locally and the reply carries nothing the client reads; stashed until answered like the other player commands.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class FeedBackChoiceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "feedback_choice";

    FeedBackChoiceCommand(int64_t time, std::shared_ptr<::Data> data, bool accept, std::string feedbackId);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

    const bool _accept;
    const std::string _feedbackId;
};

// The catalogue row (rebuilt from "time", "is_accept" and "feedback_id" when replayed from the stash) and the
// typed builder from the time, the player state, the answer and the request's id.
void RegisterFeedBackChoiceCommand();
