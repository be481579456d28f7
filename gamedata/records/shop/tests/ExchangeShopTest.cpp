/*
 * Checks shop items and exchange shops in two forms, the JSON row and the stored binary record.
 * Most shop cases start from one sample row: it is parsed, then queried directly, sent through a
 * binary round trip, or rewritten token by token with a different windows element. That element
 * gets its own cases because its array header counts pairs while the integers follow unpaired, so
 * a wrong count shifts everything read after it. Malformed rows and records must throw, while a
 * nil record decodes to a null pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/readers/MessagePackErrors.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

// The tests rely on these numbers: two separate windows, 100 to 200 and 300 to 400, a connected
// shop "b" whose period 100 to 300 lies inside that of "a", 0 to 500, and three refresh prices.
// Change them only together with the expectations below.
Json ShopRow() {
    return Json::parse(R"({"id": "xs1", "name": "Bazaar", "display_name": "ui_bazaar", "time_limited": 1,
        "entry_prefab": "Map/Entry", "refresh_duration": 3600, "exchange_item": ["coin", 7], "popup_prefab": "Shop",
        "item_prefab": "Row", "schedule": [{"view_time_start": 100, "view_time_end": 200},
                                          {"view_time_start": 300, "view_time_end": 400}],
        "show_in_event": 1, "event_style_prefab": "Style", "event_tab_icon": "Tab",
        "show_in_event_requirement": [["b", ["p-level", 5, 99]]], "scheduled_task": "ev1", "manually_refresh": true,
        "daily_refresh_prices": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]], [["c", ["p-gem", 40]]]],
        "manual_refresh_times": 3, "daily_refresh_reset_onoff": true, "system_refresh_regular": false,
        "show_in_map": true, "connect_exchange_shop": [{"start_time": 0, "end_time": 500, "exchange_shop": "a"},
                                                       {"start_time": 100, "end_time": 300, "exchange_shop": "b"}],
        "show_refresh_time": true, "show_ad_info": false, "shop_info": "ui_info"})");
}

// The stored shop's bytes with the windows element replaced by the given tokens.
std::vector<uint8_t> ShopBytesWithWindows(const std::function<void(TableWriter&)>& windows) {
    const GdsExchangeShop s(ShopRow());
    TableWriter writer;
    // The header promises 27 elements: 23 written here (0 to 22), the windows as element 23, and
    // three after them (24 to 26). The order must match the record's stored order, since elements
    // are found by position alone.
    writer.ArrayHeader(27).WriteAll(
        s.Id, s.Name, s.ABGroup, s.ExchangeShopName, s.DisplayName, s.IsTimeLimited, s.EntryTemplate, s.RefreshDuration,
        s.ShopItemId, s.ShopPath, s.ShopItemPath, s.ShowInEvent, s.EventStyleTemplate, s.EventTabIcon, s.Requirements,
        s.ScheduledTask, s.ManualRefresh, s.DailyRefreshPrices, s.ManualRefreshTimes, s.DailyRefreshResetOnOff,
        s.SystemRefreshRegular, s.ShowInMap, s.ConnectExchangeShopId);
    // The callback must write the whole element, header included; nothing here checks that its
    // count fits the integers, which lets tests store a wrong one.
    windows(writer);
    writer.WriteAll(s.ShowRefreshTime, s.ShowAdInfo, s.ShopInfo);
    return writer.Take();
}

std::shared_ptr<GdsExchangeShop> DecodeShop(const std::vector<uint8_t>& bytes) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<GdsExchangeShop>>(bytes);
}

}  // namespace

TEST(GdsShopItem, JsonRowAndBinaryRecord) {
    // The badge is given as a number and "order" is left out, so one row covers both the
    // conversion to text and the default.
    const Json row = Json::parse(R"({"id": "si1", "name": "n", "display_name": "ui_item", "icon": "Icon", "type": 1,
        "desc": "ui_desc", "is_exchange_item": true, "input": [["c", ["p-gem", 50]]],
        "output": [[0, 0, ["u", ["i-potion", 2]]]], "discount_display": 15})");
    const GdsShopItem item(row);
    EXPECT_EQ(item.ItemType, ShopItemType::Battle);
    EXPECT_TRUE(item.IsExchangeItem);
    EXPECT_EQ(item.Order, 0) << "no \"order\" key";
    EXPECT_EQ(item.DiscountDisplay, "15");
    EXPECT_EQ(item.InputData->Items.size(), 1u);
    ASSERT_EQ(item.OutputData->CommonItemList.size(), 1u);
    const auto decoded = ThroughBinary(item);
    EXPECT_EQ(decoded->ShowName, "ui_item");
    ASSERT_EQ(decoded->OutputData->CommonItemList.size(), 1u) << "the goods are sorted again after decoding";

    Json noBadge = row;
    noBadge.erase("discount_display");
    EXPECT_THROW(GdsShopItem{noBadge}, KeyNotFoundException);
}

TEST(GdsExchangeShop, JsonRowAgreesWithItsOwnStoredForm) {
    const GdsExchangeShop shop(ShopRow());
    EXPECT_EQ(shop.ExchangeShopName, "Bazaar");
    EXPECT_EQ(shop.Name, "Bazaar");
    EXPECT_TRUE(shop.IsTimeLimited);
    EXPECT_TRUE(shop.ShowInEvent);
    // The row mixes the text "coin" with the number 7; both must end up as text ids.
    EXPECT_EQ(shop.ShopItemId, (std::vector<std::string>{"coin", "7"}));
    EXPECT_EQ(shop.DailyRefreshPrices.size(), 3u);
    EXPECT_EQ(shop.ConnectExchangeShopId.size(), 2u);
    ASSERT_NE(shop.ExchangeTimeLimits, nullptr);
    EXPECT_EQ(shop.ExchangeTimeLimits->TimeLimits.size(), 2u);

    const auto decoded = ThroughBinary(shop);
    EXPECT_EQ(decoded->ShopInfo, "ui_info");
    EXPECT_TRUE(decoded->ShowRefreshTime);
    EXPECT_EQ(decoded->ExchangeTimeLimits->TimeLimits, shop.ExchangeTimeLimits->TimeLimits);
    EXPECT_EQ(decoded->ConnectExchangeShopId[1]->ExchangeShop, "b");
    EXPECT_EQ(decoded->ManualRefreshTimes, 3);

    // Each round removes one list from a fresh row, so a failure can come only from that key. The
    // exception type is left open, and the key is printed to show which round failed.
    for (const char* key : {"exchange_item", "schedule", "daily_refresh_prices", "connect_exchange_shop"}) {
        Json row = ShopRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsExchangeShop{row}) << key;
    }
}

TEST(GdsExchangeShop, WindowsConnectedShopsAndRefreshPrices) {
    const GdsExchangeShop shop(ShopRow());
    struct Window {
        int64_t time;
        bool open;
        // 150 and 350 lie inside a window and give its index; 100, 200 and 400 are excluded
        // bounds, and 250 falls in the gap. A closed time also reports index 0, so the index means
        // something only when the result is true.
        int32_t index;
    } windows[] = {{150, true, 0}, {350, true, 1}, {100, false, 0}, {200, false, 0}, {250, false, 0}, {400, false, 0}};
    for (const auto& w : windows) {
        // No case expects -7, so the check also proves that the call writes the index when no
        // window is open.
        int32_t index = -7;
        EXPECT_EQ(shop.ExchangeTimeLimits->InTimeLimits(w.time, index), w.open) << w.time;
        EXPECT_EQ(index, w.index) << w.time;
    }

    // Overlapping periods: the last one that holds the time wins; both ends are excluded.
    EXPECT_EQ(shop.GetConnectExchangeShopId(200), "b");
    // At 400 the period of "b" has ended, so the earlier entry "a" is found again; 500 and 0 are
    // the excluded ends of "a" itself.
    EXPECT_EQ(shop.GetConnectExchangeShopId(400), "a");
    EXPECT_EQ(shop.GetConnectExchangeShopId(500), "");
    EXPECT_EQ(shop.GetConnectExchangeShopId(0), "");

    // These compare pointers, so the query must hand out the shop's own price object, not an equal
    // copy.
    EXPECT_EQ(shop.GetRefreshCost(0), shop.DailyRefreshPrices[0]);
    EXPECT_EQ(shop.GetRefreshCost(2), shop.DailyRefreshPrices[2]);
    EXPECT_EQ(shop.GetRefreshCost(7), shop.DailyRefreshPrices[2]) << "the last price repeats";
    Json free = ShopRow();
    // An empty list is valid, unlike a missing key, and yields a null cost that callers must
    // expect.
    free["daily_refresh_prices"] = Json::array();
    EXPECT_EQ(GdsExchangeShop(free).GetRefreshCost(0), nullptr);
}

TEST(ExchangeTimeLimits, HeaderCountsWindows) {
    TableWriter two;
    // Header 2 is followed by four integers, two per window. A reader that took the header as a
    // count of integers would stop after 200.
    two.ArrayHeader(2).Int(100).Int(200).Int(300).Int(400);
    const auto limits = MessagePackSerializer::Deserialize<std::shared_ptr<ExchangeTimeLimits>>(two.Take());
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->TimeLimits, (std::vector<std::pair<int64_t, int64_t>>{{100, 200}, {300, 400}}));

    TableWriter nil;
    nil.Nil();
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<ExchangeTimeLimits>>(nil.Take()), nullptr);

    // A header of 3 over two windows: the bytes end where the third window should begin.
    TableWriter tooLong;
    tooLong.ArrayHeader(3).Int(100).Int(200).Int(300).Int(400);
    try {
        // Caught by hand because the message is checked too; window numbers in it start at 0, so
        // window 2 is the third.
        MessagePackSerializer::Deserialize<std::shared_ptr<ExchangeTimeLimits>>(tooLong.Take());
        FAIL() << "a header beyond the integers that follow must fail";
    } catch (const MessagePackInvalidDataException& error) {
        EXPECT_STREQ(error.what(), "ExchangeTimeLimits header counts 3 windows but window 2 is not two integers");
    }
}

TEST(GdsExchangeShop, StoredFormFailures) {
    // Only the header varies; the same four integers always follow, so just a header of 2 matches
    // them.
    const auto windows = [](uint32_t header) {
        return [header](TableWriter& w) { w.ArrayHeader(header).Int(100).Int(200).Int(300).Int(400); };
    };
    const auto shop = DecodeShop(ShopBytesWithWindows(windows(2)));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ExchangeTimeLimits->TimeLimits.size(), 2u);
    EXPECT_EQ(shop->ShopInfo, "ui_info") << "the elements after the windows are read in place";

    // A header of 3 would read the next boolean element as a time.
    EXPECT_THROW(DecodeShop(ShopBytesWithWindows(windows(3))), MessagePackInvalidDataException);
    // A header of 0 reads element 24 right after it.
    const auto none = DecodeShop(ShopBytesWithWindows([](TableWriter& w) { w.ArrayHeader(0); }));
    // Zero windows give an object with an empty list, whereas nil in the test above gives a null
    // pointer.
    EXPECT_TRUE(none->ExchangeTimeLimits->TimeLimits.empty());
    EXPECT_TRUE(none->ShowRefreshTime);

    // Fewer than 27 elements, or nil in a boolean or integer element, fail the record.
    TableWriter shortRecord;
    shortRecord.ArrayHeader(26).Str("x").Str("n").Nil();
    EXPECT_THROW(DecodeShop(shortRecord.Take()), MessagePackInvalidDataException);
    // Element 5 is the boolean IsTimeLimited and element 7 the integer RefreshDuration. To reach
    // 7, valid values are written for 5 and 6 first, so that the nil is the first wrong token.
    for (size_t element : {5u, 7u}) {
        TableWriter w;
        w.ArrayHeader(27).Str("x").Str("n").Nil().Str("n").Str("d");
        if (element == 5)
            w.Nil();
        else
            w.Bool(true).Str("entry").Nil();
        EXPECT_THROW(DecodeShop(w.Take()), MessagePackSerializationException) << element;
    }
    TableWriter nil;
    nil.Nil();
    EXPECT_EQ(DecodeShop(nil.Take()), nullptr);
}
