#include "gamedata/settings/SettingSections.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/settings/SettingJson.h"
#include "gamedata/store/GdsAbstractBase.h"

namespace {
using Json = nlohmann::ordered_json;
using B = GdsAbstractBase;
using setting_json::Int;
using setting_json::Texts;

template <class E>
E EnumKey(const std::string& name) {
    return static_cast<E>(base::ParseInt32(name));
}
}  // namespace

Building::Building(const Json& object) {
    for (const auto& area : B::GetDataFromArray<Json>(object, "area_to_tiles"))
        AreaToTiles.push_back(B::GetListFromData<int32_t>(area));
}

Chat::Chat(const Json& object) {
    ChatCapacity = Int(object, "chat_capacity");
    BlockCapacity = Int(object, "block_capacity");
    ContentCapacity = Int(object, "content_capacity");
    ChatLimit = Int(object, "chat_limit");
    ChatCountLimit = Int(object, "chat_count_limit");
    ChatPreCountLimit = Int(object, "chat_pre_count_limit");
    ReportContextCount = Int(object, "report_context_count");
    ChannelRoom.emplace();
    for (const auto& [channel, rooms] : B::GetDataFromObject<std::vector<std::string>>(object, "channel_room"))
        ChannelRoom->insert_or_assign(EnumKey<GdsEnumChatChannel>(channel), rooms);
    RoomTopic.emplace();
    for (const auto& [room, topics] : B::GetDataFromObject<std::vector<int32_t>>(object, "room_topic")) {
        std::vector<GdsEnumTopicType> kinds;
        for (int32_t topic : topics) kinds.push_back(static_cast<GdsEnumTopicType>(topic));
        RoomTopic->insert_or_assign(room, std::move(kinds));
    }
    ChannelIcon.emplace();
    for (const auto& [channel, icon] : B::GetDataFromObject<Json>(object, "channel_icon"))
        ChannelIcon->insert_or_assign(EnumKey<GdsEnumChatChannel>(channel), B::ReadText(icon));
    UnlockCost = std::make_shared<Cost>(B::Require(object, "unlock_cost"));
    RoomTopicName.emplace();
    for (const auto& [topic, name] : B::GetDataFromObject<Json>(object, "topic_name"))
        RoomTopicName->insert_or_assign(EnumKey<GdsEnumTopicType>(topic), B::ReadText(name));
}

Mail::Mail(const Json& object)
    : RemindTipTime(Int(object, "delete_reminder")), RemindRedTextTime(Int(object, "delete_reminder_red")) {}

std::shared_ptr<SpecialPriceSpecifications> SpecialPriceSpecifications::FromJson(const Json& object) {
    auto price = std::make_shared<SpecialPriceSpecifications>();
    price->BasicPrice = Int(object, "basic_price");
    price->IncreasePrice = Int(object, "increase_price");
    price->IncreaseTime = Int(object, "increase_time");
    price->PurchaseLimit = Int(object, "purchese_limit");
    price->MaxPrice = Int(object, "max_price");
    return price;
}

int32_t SpecialPriceSpecifications::GetPrice(int32_t purchases) const {
    // A step count of 0 adds no steps rather than dividing by zero.
    const int32_t steps = IncreaseTime == 0 ? 0 : base::WrapDiv(purchases, IncreaseTime);
    return std::min(base::WrapAdd(BasicPrice, base::WrapMul(steps, IncreasePrice)), MaxPrice);
}
