/*
 * Keeps the player's chat messages as one list per channel, asks the chat server for pages of them
 * and turns the lists into what is shown. Init empties the lists and requests the first pages;
 * after that GetNewMessage pages further back, while AddMessage and RemoveMessage change single
 * entries by id. The reading methods copy message pointers out of the lists and leave the lists as
 * they are. GetFilterMessagesAndRules goes furthest: it filters, adds the rules entry and time
 * stamps, then sorts by post time. Channel lists must exist before messages arrive, so
 * ResetChannels has to come before AddMessage.
 */
#include "features/alliance/chat/ChatData.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "features/alliance/chat/ChatCommands.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"

// One event for all mirrors, so a subscriber hears additions to whichever mirror made them.
Event<> ChatData::OnAddAllianceMessage;

namespace {

// A decimal position; none for a text that is not a whole number.
std::optional<int64_t> PositionNumber(std::string_view text) {
    // from_chars takes a leading minus but no plus sign or blanks, and reports a number too large
    // for 64 bits as an error. The check on ptr refuses trailing text: "12a" parses 12 but stops
    // before the end, so it gives none.
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The channels that Init and ResetChannels set up. A channel left out here would get no list from
// ResetChannels, and AddMessage drops messages whose channel has no list.
constexpr GdsEnumChatChannel Channels[] = {GdsEnumChatChannel::Kingdom, GdsEnumChatChannel::Alliance,
                                           GdsEnumChatChannel::Global, GdsEnumChatChannel::Null};

}  // namespace

// Falls back to the value of Chat() while the global settings, or their chat section, are not
// there.
int32_t ChatData::PreCountLimit() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Chat ? setting->Chat->ChatPreCountLimit : Chat().ChatPreCountLimit;
}

void ChatData::Init(int64_t time, const std::string& id, const std::string& allianceId,
                    GdsEnumChatChannel chatChannel) {
    UserId = id;
    UpdateTime = time;
    GetMessage = false;
    IsLoadingForNewMessage = false;
    // Null keeps the channel chosen earlier. If none was ever chosen, the method stops below with
    // emptied lists and requests nothing, even for a player with an alliance.
    if (chatChannel != GdsEnumChatChannel::Null) _chatChannel = chatChannel;
    ResetChannels();
    IsAllDictionary.clear();
    for (GdsEnumChatChannel channel : Channels) IsAllDictionary[channel] = false;
    if (_chatChannel == GdsEnumChatChannel::Null) return;
    const int32_t count = PreCountLimit();
    // The Alliance page is requested once at most, and only with an alliance id. Global with an id
    // sends two requests, Alliance with an id sends one, and Alliance without an id sends none.
    if (_chatChannel != GdsEnumChatChannel::Alliance) ReadChat(time, _chatChannel, count, std::string(FirstPageId));
    if (!allianceId.empty()) ReadChat(time, GdsEnumChatChannel::Alliance, count, std::string(FirstPageId));
}

// Requests the page before the oldest held message. The front is the oldest because pages are put
// in front of the held messages and AddMessage appends. The flag lets one request run at a time;
// calls made while it is set are ignored.
void ChatData::GetNewMessage(int64_t time, GdsEnumChatChannel chatChannel) {
    if (IsLoadingForNewMessage) return;
    IsLoadingForNewMessage = true;
    std::string chatId(FirstPageId);
    auto it = ChatMessageDictionary.find(chatChannel);
    // With nothing held, paging starts again from the first page, so the mark that the whole
    // channel is loaded is taken back.
    if (it == ChatMessageDictionary.end() || it->second.empty())
        IsAllDictionary[chatChannel] = false;
    else if (it->second.front())
        chatId = it->second.front()->Id;
    // A count of 0 makes the command use the page size from the global settings.
    ReadChat(time, chatChannel, 0, std::move(chatId));
}

// The command shares ownership of the mirror, so the mirror must itself be held by a shared_ptr;
// otherwise lock() gives null and only an error is logged.
void ChatData::ReadChat(int64_t time, GdsEnumChatChannel channel, int32_t count, std::string chatId) {
    std::shared_ptr<ChatData> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("ChatData: a mirror not held by a shared pointer sends no \"read_chat\"");
        return;
    }
    std::make_shared<GetMessagesCommand>(time, std::move(self), channel, count, std::move(chatId))->Execute();
}

void ChatData::ResetChannels() {
    ChatMessageDictionary.clear();
    // Indexing creates the empty list, which is what lets AddMessage accept the channel.
    for (GdsEnumChatChannel channel : Channels) ChatMessageDictionary[channel];
}

std::shared_ptr<ChatInfo> ChatData::GetChatById(std::string_view id, GdsEnumChatChannel channel) const {
    auto it = ChatMessageDictionary.find(channel);
    if (it == ChatMessageDictionary.end()) return nullptr;
    for (const std::shared_ptr<ChatInfo>& message : it->second)
        if (message && message->Id == id) return message;
    return nullptr;
}

// The index counts within the whole held list, not a filtered one; -1 means the message or its
// channel is not held.
int32_t ChatData::GetMessageIndex(const ChatInfo& chatInfo) const {
    auto it = ChatMessageDictionary.find(chatInfo.ChannelType());
    if (it == ChatMessageDictionary.end()) return -1;
    const ChatList& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Id == chatInfo.Id) return static_cast<int32_t>(i);
    return -1;
}

void ChatData::RemoveMessage(std::string_view id, GdsEnumChatChannel channel) {
    auto it = ChatMessageDictionary.find(channel);
    if (it == ChatMessageDictionary.end()) return;
    ChatList& list = it->second;
    auto held =
        std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<ChatInfo>& m) { return m && m->Id == id; });
    if (held != list.end()) list.erase(held);
}

void ChatData::ClearMessages(GdsEnumChatChannel channel) {
    auto it = ChatMessageDictionary.find(channel);
    // Empties the list but keeps its entry, so later messages of the channel are still accepted.
    if (it != ChatMessageDictionary.end()) it->second.clear();
}

// A message with a held id replaces the old copy at the same place, so ids stay unique and the
// order is kept. The event fires in any case, also for a null message or a channel without a list.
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

bool ChatData::Visible(const ChatInfo& message, const std::optional<Dict<std::string>>& blockPlayers,
                       std::string_view position) {
    if (message.IsHide) return false;
    if (blockPlayers && blockPlayers->contains(message.PlayerId)) return false;
    if (message.MinimumPosition.empty()) return true;
    // A minimum position that is not a number, or a reader without one, hides the message.
    const std::optional<int64_t> reader = PositionNumber(position);
    const std::optional<int64_t> minimum = PositionNumber(message.MinimumPosition);
    // The reader sees the message when their number is not above the minimum: with a minimum of
    // "4", readers "3" and "4" see it and "5" does not.
    return reader && minimum && *minimum >= *reader;
}

ChatData::ChatList ChatData::GetFilterMessages(GdsEnumChatChannel channel,
                                               const std::optional<Dict<std::string>>& blockPlayers, int32_t maxNumber,
                                               std::string_view position) const {
    ChatList result;
    auto it = ChatMessageDictionary.find(channel);
    if (it == ChatMessageDictionary.end()) return result;
    for (const std::shared_ptr<ChatInfo>& message : it->second)
        if (message && Visible(*message, blockPlayers, position)) result.push_back(message);
    // Clamping comes before the cast because a negative limit would turn into a huge size and keep
    // everything. The oldest go first: of 5 visible messages with a limit of 3, the first 2 are
    // dropped.
    const size_t keep = static_cast<size_t>(std::max(maxNumber, 0));
    if (result.size() > keep) result.erase(result.begin(), result.end() - static_cast<std::ptrdiff_t>(keep));
    return result;
}

// Picks by sender alone, so hidden messages and those with a minimum position are included and no
// limit applies.
ChatData::ChatList ChatData::GetBlockPlayersMessages(GdsEnumChatChannel channel,
                                                     const std::optional<Dict<std::string>>& blockPlayers) const {
    ChatList result;
    auto it = ChatMessageDictionary.find(channel);
    if (it == ChatMessageDictionary.end() || !blockPlayers) return result;
    for (const std::shared_ptr<ChatInfo>& message : it->second)
        if (message && blockPlayers->contains(message->PlayerId)) result.push_back(message);
    return result;
}

// A given list is filtered, stamped and sorted in place, and a copy of it is returned; maxNumber
// and the rules entry then play no part. Without a list, the held messages of the channel are
// used.
ChatData::ChatList ChatData::GetFilterMessagesAndRules(GdsEnumChatChannel channel,
                                                       const std::optional<Dict<std::string>>& blockPlayers,
                                                       int32_t maxNumber, int64_t time, std::string_view position,
                                                       ChatList* list) {
    ChatList filtered;
    if (list) {
        // Runs backwards so that erasing does not shift entries still to be checked. Null entries
        // must go too, since the stamping and sorting below dereference each one.
        for (size_t i = list->size(); i-- > 0;)
            if (!(*list)[i] || !Visible(*(*list)[i], blockPlayers, position))
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    } else {
        filtered = GetFilterMessages(channel, blockPlayers, maxNumber, position);
    }
    ChatList& result = list ? *list : filtered;

    if (channel == GdsEnumChatChannel::Global || channel == GdsEnumChatChannel::Kingdom) {
        if (!_rulesChatInfo) {
            _rulesChatInfo = std::make_shared<ChatInfo>();
            _rulesChatInfo->NewRules(time, channel);
        }
        if (!list) result.push_back(_rulesChatInfo);
    }

    // Stamps: half-hour gaps within today, six-hour gaps on earlier days of this week, day gaps before.
    constexpr int64_t HalfAnHour = 1800, QuarterDay = 21600, Day = 86400;
    const int64_t day0 = Foundation::Utility::GetZeroOnThatDay(time);
    const int64_t week0 = Foundation::Utility::GetZeroOnThatWeek(time);
    // Stamps are gathered apart, so the loop compares only neighbouring messages and its indexes
    // stay valid.
    ChatList stamps;
    for (size_t i = 1; i < result.size(); ++i) {
        const int64_t a = result[i - 1]->PostTime;
        const int64_t b = result[i]->PostTime;
        const int64_t d = a > b ? a - b : b - a;
        // The earlier neighbour a picks the threshold. Both messages today and 1800 seconds apart
        // get a stamp, 1799 do not. With a an hour before midnight and b half an hour after, the
        // gap is 5400, but a belongs to yesterday and needs 21600, so there is no stamp.
        if (a >= day0 && d >= HalfAnHour)
            stamps.push_back(GetTimeStampChatInfo(b, channel, PostTimeInterval::HalfAnHour));
        else if (a < day0 && a >= week0 && d >= QuarterDay)
            stamps.push_back(GetTimeStampChatInfo(b, channel, PostTimeInterval::Day));
        else if (d >= Day)
            stamps.push_back(GetTimeStampChatInfo(b, channel, PostTimeInterval::Week));
    }
    result.insert(result.end(), stamps.begin(), stamps.end());

    std::stable_sort(result.begin(), result.end(),
                     [](const std::shared_ptr<ChatInfo>& x, const std::shared_ptr<ChatInfo>& y) {
                         if (x->PostTime != y->PostTime) return x->PostTime < y->PostTime;
                         // At equal times the higher chat type number comes first, which settles
                         // the order of a stamp and a message that share a time.
                         return static_cast<int32_t>(x->ChatType()) > static_cast<int32_t>(y->ChatType());
                     });
    return result;
}

std::shared_ptr<ChatInfo> ChatData::GetTimeStampChatInfo(int64_t time, GdsEnumChatChannel chatChannel,
                                                         PostTimeInterval postTimeInterval) {
    auto stamp = std::make_shared<ChatInfo>();
    stamp->NewTimeStamp(time, chatChannel, postTimeInterval);
    return stamp;
}

int32_t ChatData::GetNewAllianceApply(int64_t readTime) const {
    auto it = ChatMessageDictionary.find(GdsEnumChatChannel::Alliance);
    if (it == ChatMessageDictionary.end()) return 0;
    int32_t count = 0;
    // Counts Alliance messages of whatever type posted strictly after readTime: times 10, 20 and
    // 30 with a readTime of 20 give 1.
    for (const std::shared_ptr<ChatInfo>& message : it->second) count += message && message->PostTime > readTime;
    return count;
}

// The event is static and outlives any single mirror, so its subscribers have to be dropped
// separately.
void ChatData::ResetStaticFields() { OnAddAllianceMessage.Clear(); }
