/*
 * Turns a prize-pool row into a record, wrapping every prize in a fixed order and weight so that
 * the general reward parser, Yield, can read it.
 */
#include "gamedata/records/events/GdsJackPot.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

namespace {
// The order and the weight a prize entry is given ahead of its own items.
constexpr int32_t PrizeOrder = 1;
constexpr int32_t PrizeWeight = 10000;
}  // namespace

GdsJackPot::GdsJackPot(const Json& row) : GdsAbstractBase(row) {
    JackPotId = GdsRow::Text(row, "id");
    MinLevel = Int32(row, "min_level");
    MaxLevel = Int32(row, "max_level");
    KeyItemIndex = json_rows::Int32Entries(row, "key_item_index");
    for (const Json& prize : GdsRow::Array(row, "jackpot_item")) {
        json_rows::ArrayOf(prize, "jackpot_item");
        Json entry = Json::array({PrizeOrder, PrizeWeight});
        // Splices in the prize's elements instead of nesting the prize as a whole: [["x", 5]]
        // becomes [1, 10000, ["x", 5]], not [1, 10000, [["x", 5]]].
        entry.insert(entry.end(), prize.begin(), prize.end());
        JackpotItem.push_back(std::make_shared<Yield>(entry, true));
    }
}
