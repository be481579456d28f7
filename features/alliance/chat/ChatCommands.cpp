#include "features/alliance/chat/ChatCommands.h"

#include <utility>

#include "features/alliance/chat/ChatData.h"
#include "foundation/StaticResetRegistry.h"
#include "net/ChatInfo.h"
#include "net/CommandCatalogue.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

namespace {

std::shared_ptr<ChatInfo> PushedMessage(const nlohmann::ordered_json& pushObject) {
    const bool has = pushObject.is_object() && pushObject.contains("chat_info");
    return ChatInfo::FromJson(has ? pushObject.at("chat_info") : nlohmann::ordered_json());
}

}  // namespace

ChangeChatStatusCommand::ChangeChatStatusCommand(int64_t time, std::shared_ptr<::ChatData> chatData, bool show)
    : AbstractChatCommand(time, chatData), Show(show), _chatData(std::move(chatData)) {}

nlohmann::ordered_json ChangeChatStatusCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam(_chatData ? _chatData->UserId : std::string());
    parameters["show"] = Show;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

void ChangeChatStatusCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

ChangeChatStatusAutoCommand::ChangeChatStatusAutoCommand(int64_t time, std::shared_ptr<::Data> data, bool show)
    : AbstractUserCommand(time, std::move(data)), Show(show) {}

void ChangeChatStatusAutoCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData()) user->ShowChat = Show;
}

PushChatCommand::PushChatCommand(int64_t time, std::shared_ptr<::Data> chatData, std::shared_ptr<::ChatInfo> chatInfo)
    : AbstractChatCommand(time, chatData),
      ChatInfo(std::move(chatInfo)),
      _chatData(std::dynamic_pointer_cast<::ChatData>(chatData)) {}

void PushChatCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    if (_chatData) _chatData->AddMessage(ChatInfo);
    changeInfo = CommandChangeInfo(ChatInfo);
}

void RegisterChatCommands() {
    // Built by the chat strip; neither stashed nor pushed.
    CommandCatalogue::Add(
        {std::string(ChangeChatStatusCommand::WireName), CommandFamily::Chat, false, false, false, nullptr});
    CommandCatalogue::AddIssued<ChangeChatStatusAutoCommand, bool>(ChangeChatStatusAutoCommand::WireName, true);
    // A pushed message carries its record under "chat_info"; a push without one makes a message of defaults.
    CommandCatalogue::Add({std::string(PushChatCommand::WireName), CommandFamily::Chat, false, true, true,
                           [](int64_t time, std::shared_ptr<Data> data, const nlohmann::ordered_json& parameters) {
                               return std::make_shared<PushChatCommand>(time, std::move(data),
                                                                        PushedMessage(parameters));
                           }});
    StaticResetRegistry::Add("ChatData", &ChatData::ResetStaticFields);

    // Any other chat push is not known here and is dropped.
    ServerPushMessageListener::Hooks::ChatFactory =
        [](const std::string& name,
           const std::optional<nlohmann::ordered_json>& pushObject) -> std::shared_ptr<AbstractCommand> {
        const std::shared_ptr<::ChatData> chat = UserDataUpdateManager::ChatDataInstance;
        if (name != PushChatCommand::WireName || !chat) return nullptr;
        return std::make_shared<PushChatCommand>(chat->UpdateTime, chat,
                                                 PushedMessage(pushObject.value_or(nlohmann::ordered_json())));
    };
}
