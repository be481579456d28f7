/*
 * Builds the map area, chat, mail and shop price sections from JSON, and works out a shop price
 * from the number of earlier purchases. Chat takes the most work: its JSON objects have text keys,
 * which are turned into enum values where a map is keyed by channel or topic. The price rule uses
 * only the stored fields, so it can be called in any order once they are filled.
 */
#include "gamedata/settings/SettingSections.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/JsonRows.h"

namespace {
using Json = nlohmann::ordered_json;
using B = GdsAbstractBase;

// JSON object keys are text, so the enum's number arrives as digits: "1" as a chat channel becomes
// Kingdom. The cast keeps a number that matches no enumerator as it is.
template <class E>
E EnumKey(const std::string& name) {
    return static_cast<E>(base::ParseInt32(name));
}
}  // namespace

Building::Building(const Json& object) {
    // The position in the outer array is the area's index, so the order of the rows must be kept.
    for (const auto& area : B::GetDataFromArray<Json>(object, "area_to_tiles"))
        AreaToTiles.push_back(B::GetListFromData<int32_t>(area));
}

Chat::Chat(const Json& object) {
    ChatCapacity = json_rows::RequiredInt32(object, "chat_capacity");
    BlockCapacity = json_rows::RequiredInt32(object, "block_capacity");
    ContentCapacity = json_rows::RequiredInt32(object, "content_capacity");
    ChatLimit = json_rows::RequiredInt32(object, "chat_limit");
    ChatCountLimit = json_rows::RequiredInt32(object, "chat_count_limit");
    ChatPreCountLimit = json_rows::RequiredInt32(object, "chat_pre_count_limit");
    ReportContextCount = json_rows::RequiredInt32(object, "report_context_count");
    // Creating the map before the loop makes it present even when the JSON object has no entries,
    // and the inserts through -> need it to exist. The other three maps follow the same pattern.
    ChannelRoom.emplace();
    for (const auto& [channel, rooms] : B::GetDataFromObject<std::vector<std::string>>(object, "channel_room"))
        ChannelRoom->insert_or_assign(EnumKey<GdsEnumChatChannel>(channel), rooms);
    RoomTopic.emplace();
    for (const auto& [room, topics] : B::GetDataFromObject<std::vector<int32_t>>(object, "room_topic")) {
        // The topics are values here, already numbers, so they are cast one by one; in topic_name
        // below they are keys and go through EnumKey.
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
    : RemindTipTime(json_rows::RequiredInt32(object, "delete_reminder")),
      RemindRedTextTime(json_rows::RequiredInt32(object, "delete_reminder_red")) {}

std::shared_ptr<SpecialPriceSpecifications> SpecialPriceSpecifications::FromJson(const Json& object) {
    auto price = std::make_shared<SpecialPriceSpecifications>();
    price->BasicPrice = json_rows::RequiredInt32(object, "basic_price");
    price->IncreasePrice = json_rows::RequiredInt32(object, "increase_price");
    price->IncreaseTime = json_rows::RequiredInt32(object, "increase_time");
    price->PurchaseLimit = json_rows::RequiredInt32(object, "purchese_limit");
    price->MaxPrice = json_rows::RequiredInt32(object, "max_price");
    return price;
}

int32_t SpecialPriceSpecifications::GetPrice(int32_t purchases) const {
    // A step count of 0 adds no steps rather than dividing by zero.
    const int32_t steps = IncreaseTime == 0 ? 0 : base::WrapDiv(purchases, IncreaseTime);
    // With basic price 50, step 10, 3 purchases per step and maximum 100, 7 purchases make 2 steps
    // and a price of 70, while 20 purchases make 6 steps and 110, cut to 100. The maximum also
    // applies at zero steps, so it wins over a higher basic price.
    return std::min(base::WrapAdd(BasicPrice, base::WrapMul(steps, IncreasePrice)), MaxPrice);
}
