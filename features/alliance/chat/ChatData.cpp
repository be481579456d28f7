#include "features/alliance/chat/ChatData.h"

#include <algorithm>
#include <charconv>

Event<> ChatData::OnAddAllianceMessage;

namespace {

// A decimal position; none for a text that is not a whole number.
std::optional<int64_t> PositionNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

void ChatData::ResetChannels() {
    ChatMessageDictionary.clear();
    for (GdsEnumChatChannel channel : {GdsEnumChatChannel::Kingdom, GdsEnumChatChannel::Alliance,
                                       GdsEnumChatChannel::Global, GdsEnumChatChannel::Null})
        ChatMessageDictionary[channel];
}

void ChatData::AddMessage(const std::shared_ptr<ChatInfo>& chatInfo) {
    if (chatInfo) {
        auto it = ChatMessageDictionary.find(chatInfo->ChannelType());
        if (it != ChatMessageDictionary.end()) {
            ChatList& list = it->second;
            auto held = std::find_if(list.begin(), list.end(),
                                     [&](const std::shared_ptr<ChatInfo>& m) { return m && m->Id == chatInfo->Id; });
            if (held != list.end())
                *held = chatInfo;
            else
                list.push_back(chatInfo);
        }
    }
    OnAddAllianceMessage.Invoke();
}

ChatData::ChatList ChatData::GetFilterMessages(GdsEnumChatChannel channel,
                                               const std::optional<Dict<std::string>>& blockPlayers, int32_t maxNumber,
                                               std::string_view position) const {
    ChatList result;
    auto it = ChatMessageDictionary.find(channel);
    if (it == ChatMessageDictionary.end()) return result;
    const std::optional<int64_t> reader = PositionNumber(position);
    for (const std::shared_ptr<ChatInfo>& message : it->second) {
        if (!message || message->IsHide) continue;
        if (blockPlayers && blockPlayers->contains(message->PlayerId)) continue;
        if (!message->MinimumPosition.empty()) {
            // A minimum position that is not a number, or a reader without one, hides the message.
            const std::optional<int64_t> minimum = PositionNumber(message->MinimumPosition);
            if (!reader || !minimum || *minimum < *reader) continue;
        }
        result.push_back(message);
    }
    const size_t keep = static_cast<size_t>(std::max(maxNumber, 0));
    if (result.size() > keep) result.erase(result.begin(), result.end() - static_cast<std::ptrdiff_t>(keep));
    return result;
}

void ChatData::ResetStaticFields() { OnAddAllianceMessage.Clear(); }
