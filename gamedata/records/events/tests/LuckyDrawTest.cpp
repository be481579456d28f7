/*
 * Checks the event draw record, read from JSON and from MessagePack, and its test of a time
 * against the fight windows. In binary form the record is a keyed array followed by two price
 * grids, for single and ten-fold draws, which lie outside the array. The helpers write such
 * records at full or reduced length and decode them while reporting the offset reached, so the
 * tests can show that reading ends at the right byte.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsEventDraw.h"

namespace lucky_draw_test {

using Json = nlohmann::ordered_json;

namespace {

// Several values mark rules the tests rely on: system_refresh_regular is 2 to show that only 1
// counts as true, op_area mixes text with the number 7, the second purchase step is empty, and
// show_end_time is left out.
Json Row() {
    return Json::parse(R"({"id": "d1", "name": "draw", "display_name": "draw_name", "refresh_now_condition": 1,
        "item_unique": 1, "manually_refresh": 1, "system_refresh_now": 1, "system_refresh_regular": 2,
        "daily_refresh_prices": [[["c", ["p-gem", 10]]], [["c", ["p-gem", 20]]]],
        "purchase_price": [[[["c", ["p-gem", 100]]], [["c", ["i-ticket", 1]]]], []],
        "purchase_ten_price": [[[["c", ["p-gem", 900]]]]],
        "draw_record": 3, "system_refresh_clock": 3600, "purchase_discount": [100, 80],
        "unlock_cost": [["b", ["p-level", 10, -1]]], "refresh_now_times": 2, "manual_refresh_onoff": true,
        "manual_refresh_condition": 1, "manual_refresh_times": 5,
        "event_time": [{"view_time_start": 50, "fight_time_start": 100, "fight_time_end": 200, "view_time_end": 250},
                       {"view_time_start": 250, "fight_time_start": 300, "fight_time_end": 400, "view_time_end": 450}],
        "style_prefab": "style", "tab_icon": "tab", "entry_prefab": "entry", "draw_off": false,
        "draw_page_record": 20, "purchase_item": "i-ticket", "popup_prefab": "popup", "op_area": ["eu", 7],
        "info_title_key": "title", "info_desc_key": "desc", "refresh_item": "i-refresh"})");
}

// The first `elements` elements of the record's keyed array, then the given extra elements, then one price
// step of one cost for single draws and no ten-fold steps.
std::vector<uint8_t> ShortRecord(const GdsEventDraw& draw, uint32_t elements, uint32_t extra = 0) {
    TableWriter w;
    w.ArrayHeader(elements + extra);
    // Fields are written in the order they are visited, so the bytes match the header only while
    // the keys below the limit run from 0 without gaps. With elements at 20, keys 0 to 19 are
    // written.
    ForEachField<GdsEventDraw>([&]<class F>() {
        if (static_cast<uint32_t>(F::Key) < elements) w.Write(draw.*F::Pointer);
    });
    for (uint32_t i = 0; i < extra; ++i) w.Str("surplus");
    // The first header opens one step, the second its one alternative, and the last is an empty
    // ten-fold grid. None of this is counted in the array header above.
    w.ArrayHeader(1).ArrayHeader(1).Write(std::make_shared<Cost>("i-ticket", 2)).ArrayHeader(0);
    return w.Take();
}

// The offset is stored only after a successful read; when decoding throws, end keeps its old
// value.
std::shared_ptr<GdsEventDraw> Decode(const std::vector<uint8_t>& bytes, size_t* end = nullptr) {
    MessagePackReader reader(bytes);
    auto draw = MessagePackSerializer::Deserialize<std::shared_ptr<GdsEventDraw>>(reader);
    if (end) *end = reader.Offset();
    return draw;
}

}  // namespace

TEST(LuckyDraw, JsonRow) {
    GdsEventDraw draw(Row());
    EXPECT_EQ(draw.EventDrawId, "d1");
    EXPECT_EQ(draw.RefreshNowCondition, RefreshConditionType::KeyGoodsGet);
    EXPECT_EQ(draw.ItemUnique, EventDrawType::TurnPlate);
    // Both ManuallyRefresh and ManualRefresh follow the manually_refresh key, as the second row
    // below shows by turning both off with a 2.
    EXPECT_TRUE(draw.ManuallyRefresh && draw.ManualRefresh && draw.SystemRefreshNow);
    EXPECT_FALSE(draw.SystemRefreshRegular) << "an integer flag is true only for 1";
    EXPECT_TRUE(draw.ManualRefreshOnOff);
    EXPECT_EQ(draw.RefreshRegularClock, 3600);
    EXPECT_EQ(draw.DailyRefreshPrices->size(), 2u);
    ASSERT_EQ(draw.PurchasePrice.size(), 2u);
    EXPECT_EQ(draw.PurchasePrice[0].size(), 2u) << "the alternatives of a step";
    EXPECT_TRUE(draw.PurchasePrice[1].empty());
    EXPECT_EQ(draw.PurchaseTenPrice.size(), 1u);
    EXPECT_EQ(draw.PurchaseDiscount, (std::vector<int32_t>{100, 80}));
    // The number 7 is turned into text and not rejected.
    EXPECT_EQ(draw.OpAreaList, (std::vector<std::string>{"eu", "7"}));
    ASSERT_EQ(draw.EventTimeSchedule->size(), 2u);
    EXPECT_EQ((*draw.EventTimeSchedule)[1].FightTimeEnd, 400);
    EXPECT_EQ(draw.UnlockCost->Items.size(), 1u);
    EXPECT_EQ(draw.RefreshNowReset, 0);
    EXPECT_FALSE(draw.ShowEndTime) << "an absent show_end_time";

    Json two = Row();
    two["manually_refresh"] = 2;
    two["show_end_time"] = true;
    two.erase("unlock_cost");
    GdsEventDraw other(two);
    EXPECT_FALSE(other.ManuallyRefresh || other.ManualRefresh);
    EXPECT_TRUE(other.ShowEndTime);
    EXPECT_TRUE(other.UnlockCost->Items.empty());

    for (const char* key : {"daily_refresh_prices", "purchase_price", "purchase_ten_price", "purchase_discount",
                            "event_time", "op_area"}) {
        Json broken = Row();
        broken.erase(key);
        EXPECT_ANY_THROW(GdsEventDraw{broken}) << key;
        // The key was erased above, so this puts it back with the wrong type and tests a second
        // kind of failure.
        broken[key] = Json::object();
        EXPECT_ANY_THROW(GdsEventDraw{broken}) << key << " as an object";
    }
    // The step is then the list of c and its value, so its first alternative is the string c and
    // not a list of costs.
    Json mistyped = Row();
    mistyped["purchase_price"] = Json::parse(R"([["c", ["p-gem", 1]]])");  // a cost where a step belongs
    EXPECT_ANY_THROW(GdsEventDraw{mistyped});
}

TEST(LuckyDraw, BinaryRecordWithBothPriceGridsEqualsItsJsonRow) {
    GdsEventDraw draw(Row());
    // The 42 after the record is a marker taking one byte in MessagePack, which is why the
    // expected end below is the size less one.
    auto bytes = TableWriter().Write(std::make_shared<GdsEventDraw>(draw)).Int(42).Take();
    size_t end = 0;
    auto decoded = Decode(bytes, &end);
    ASSERT_TRUE(decoded);
    // Encoding the decoded record again compares all its written fields at once, both grids
    // included.
    EXPECT_EQ(TableWriter().Write(decoded).Int(42).Take(), bytes);
    EXPECT_EQ(end, bytes.size() - 1) << "both grids consumed, the next value untouched";
    ASSERT_EQ(decoded->PurchasePrice.size(), 2u);
    EXPECT_EQ(decoded->PurchasePrice[0][1]->Items.size(), 1u);
    EXPECT_EQ(decoded->PurchaseTenPrice.size(), 1u);
    EXPECT_EQ(decoded->RefreshItem, "i-refresh");

    auto nilBytes = TableWriter().Nil().Int(7).Take();
    EXPECT_EQ(Decode(nilBytes, &end), nullptr);
    EXPECT_EQ(end, 1u) << "a nil record reads no grids";
}

TEST(LuckyDraw, ShortAndLongArraysKeepNothingOfTheConstructor) {
    GdsEventDraw draw(Row());
    // The row leaves this false, so without setting it a field cut from the array would look the
    // same as one that was read.
    draw.ShowEndTime = true;
    struct Case {
        uint32_t elements;
        uint32_t extra;
        bool schedule, discount, areas, refreshPrices, showEndTime;
    };
    // Length 24 reaches the schedule but not the discount, areas or refresh prices; 34 stops just
    // short of ShowEndTime, and 35 includes it. The last case adds one unknown element, which must
    // be skipped for the grids to be found.
    for (const Case& c : {Case{20, 0, false, false, false, false, false}, Case{24, 0, true, false, false, false, false},
                          Case{34, 0, true, true, true, true, false}, Case{35, 0, true, true, true, true, true},
                          Case{35, 1, true, true, true, true, true}}) {
        auto bytes = ShortRecord(draw, c.elements, c.extra);
        size_t end = 0;
        auto decoded = Decode(bytes, &end);
        ASSERT_TRUE(decoded) << c.elements;
        EXPECT_EQ(end, bytes.size()) << c.elements;
        // A field beyond the end of the array is left without a value, which differs from a list
        // that was sent empty.
        EXPECT_EQ(decoded->EventTimeSchedule.has_value(), c.schedule) << c.elements;
        EXPECT_EQ(decoded->PurchaseDiscount.has_value(), c.discount) << c.elements;
        EXPECT_EQ(decoded->OpAreaList.has_value(), c.areas) << c.elements;
        EXPECT_EQ(decoded->DailyRefreshPrices.has_value(), c.refreshPrices) << c.elements;
        EXPECT_EQ(decoded->ShowEndTime, c.showEndTime) << c.elements;
        EXPECT_EQ(decoded->PopupTemplate, c.elements > 21 ? "popup" : "") << c.elements;
        // The grids follow the array whatever its length.
        ASSERT_EQ(decoded->PurchasePrice.size(), 1u) << c.elements;
        EXPECT_EQ(decoded->PurchasePrice[0].size(), 1u) << c.elements;
        EXPECT_TRUE(decoded->PurchaseTenPrice.empty()) << c.elements;
    }

    // A record whose data ends before its grids is a truncated read.
    auto full = TableWriter().Write(std::make_shared<GdsEventDraw>(draw)).Take();
    // Keyed writes the array alone, and the size check below confirms that the grids are really
    // missing before the throw is expected.
    auto arrayOnly = TableWriter().Keyed(draw).Take();
    ASSERT_LT(arrayOnly.size(), full.size());
    EXPECT_ANY_THROW(Decode(arrayOnly));
}

TEST(LuckyDraw, InTimeLimitsExcludesBothFightEnds) {
    // Fight parts [100, 200] and [300, 400]; the view times are off on purpose, as they play no part.
    std::vector<EventTimeSchedule> windows(2);
    windows[0].FightTimeStart = 100;
    windows[0].FightTimeEnd = 200;
    windows[1].FightTimeStart = 300;
    windows[1].FightTimeEnd = 400;
    // The view would end at 310, yet time 350 must still count as inside the second window.
    windows[1].ViewTimeEnd = 310;
    struct Case {
        int64_t time;
        bool inside;
        int32_t index;
    };
    for (const Case& c :
         {Case{100, false, 0}, Case{150, true, 0}, Case{200, false, 0}, Case{350, true, 1}, Case{400, false, 0}}) {
        // The odd start value shows that the index is written on a miss as well, where it becomes
        // 0.
        int32_t index = -5;
        EXPECT_EQ(GdsEventDraw::InTimeLimits(c.time, index, windows), c.inside) << c.time;
        EXPECT_EQ(index, c.index) << c.time;
    }
    int32_t index = -5;
    EXPECT_FALSE(GdsEventDraw::InTimeLimits(150, index, {}));
    EXPECT_EQ(index, 0);
}

}  // namespace lucky_draw_test
