#pragma once
// The chat's commands: the strip's visibility on the chat server and in the player state, and the pushed
// message. RegisterChatCommands adds them to the command catalogue and builds the chat pushes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractChatCommand.h"
#include "net/AbstractUserCommand.h"

class ChatData;
class ChatInfo;

// "change_chat_status" {"show": bool}: tells the chat server whether the player shows the chat strip. Nothing
// changes locally; the player state follows through ChangeChatStatusAutoCommand.
class ChangeChatStatusCommand : public AbstractChatCommand {
public:
    static constexpr std::string_view WireName = "change_chat_status";

    ChangeChatStatusCommand(int64_t time, std::shared_ptr<::ChatData> chatData, bool show);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const bool Show;

private:
    std::shared_ptr<::ChatData> _chatData;
};

// Automatic: the player state's ShowChat takes the value.
class ChangeChatStatusAutoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "change_chat_status_auto_command";

    ChangeChatStatusAutoCommand(int64_t time, std::shared_ptr<::Data> data, bool show);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const bool Show;
};

// "push_chat", automatic: one message the chat server pushed, added to the mirror; the change is the message.
class PushChatCommand : public AbstractChatCommand {
public:
    static constexpr std::string_view WireName = "push_chat";

    // The message goes to the data root when it is a chat mirror.
    PushChatCommand(int64_t time, std::shared_ptr<::Data> chatData, std::shared_ptr<::ChatInfo> chatInfo);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::shared_ptr<::ChatInfo> ChatInfo;

private:
    std::shared_ptr<::ChatData> _chatData;
};

void RegisterChatCommands();
