#pragma once
// Sections of the global settings record: city map areas, chat, mail expiry reminders and escalating shop
// prices.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/OrderedMap.h"
#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/SettingFormatters.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"


enum class GdsEnumChatChannel : int32_t { Null = -1, Global = 0, Kingdom = 1, Alliance = 2 };
enum class GdsEnumTopicType : int32_t { General = 0, Support = 1, Recruitment = 2, Experienced = 3, Other = 4 };

// For each city map area (by index) the tiles it opens.
class Building {
public:
    Building() = default;
    explicit Building(const nlohmann::ordered_json& object);

    std::vector<std::vector<int32_t>> AreaToTiles;
};

class Chat {
public:
    template <class K, class V>
    using ListsBy = OrderedMap<K, std::optional<std::vector<V>>>;

    Chat() = default;
    explicit Chat(const nlohmann::ordered_json& object);

    int32_t ChatCapacity = 0;        // 0: messages a channel view keeps
    int32_t BlockCapacity = 0;       // 1
    int32_t ContentCapacity = 0;     // 2: longest message in characters
    int32_t ChatLimit = 0;           // 3: own messages per channel and minute
    int32_t ChatCountLimit = 20;     // 4: messages fetched by a request
    int32_t ChatPreCountLimit = 3;   // 5: messages fetched per channel at start
    int32_t ReportContextCount = 0;  // 6
    std::shared_ptr<Cost> UnlockCost;  // 7
    std::optional<ListsBy<GdsEnumChatChannel, std::string>> ChannelRoom;  // rooms (language codes) per channel
    std::optional<ListsBy<std::string, GdsEnumTopicType>> RoomTopic;       // topics offered in each room
    std::optional<OrderedMap<GdsEnumTopicType, std::string>> RoomTopicName;  // 8
    std::optional<OrderedMap<GdsEnumChatChannel, std::string>> ChannelIcon;  // 9
};

class Mail {
public:
    Mail() = default;
    explicit Mail(const nlohmann::ordered_json& object);

    int32_t RemindTipTime = 0;      // 0: seconds left from which the expiry tip shows
    int32_t RemindRedTextTime = 0;  // 1: seconds left from which the tip is in the warning colour
};

// The escalating price of a shop item.
class SpecialPriceSpecifications {
public:
    SpecialPriceSpecifications() = default;

    int32_t BasicPrice = 0;     // 0: price of the first purchase
    int32_t IncreasePrice = 0;  // 1: price step
    int32_t IncreaseTime = 0;   // 2: purchases per step
    int32_t PurchaseLimit = 0;  // 3: purchases allowed
    int32_t MaxPrice = 0;       // 4

    // Read by the JSON property names of the table ("purchese_limit" as the data spells it).
    static std::shared_ptr<SpecialPriceSpecifications> FromJson(const nlohmann::ordered_json& object);

    // The price after `purchases` earlier purchases: min(basic + purchases / step count * step, maximum); a step
    // count of 0 adds no steps.
    int32_t GetPrice(int32_t purchases) const;
    bool CanBuy(int32_t purchases) const { return purchases < PurchaseLimit; }
};

template <>
struct HandWrittenReader<Building> {
    using Formatter = BuildingSettingFormatter;
};
template <>
struct HandWrittenReader<Chat> {
    using Formatter = ChatFormatter;
};
template <>
struct RecordLayout<Mail> {
    using Fields = FieldList<Field<0, &Mail::RemindTipTime>, Field<1, &Mail::RemindRedTextTime>>;
};
template <>
struct RecordLayout<SpecialPriceSpecifications> {
    using S = SpecialPriceSpecifications;
    using Fields = FieldList<Field<0, &S::BasicPrice>, Field<1, &S::IncreasePrice>, Field<2, &S::IncreaseTime>,
                             Field<3, &S::PurchaseLimit>, Field<4, &S::MaxPrice>>;
};
