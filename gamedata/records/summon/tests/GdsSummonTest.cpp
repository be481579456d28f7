/*
 * Checks how summon pools and their boxes are read from JSON rows and from MessagePack records,
 * and how the pool answers questions about a given time. Most JSON cases start from one shared row
 * whose periods overlap and whose bounds differ by kind, then read it as it is or break one part
 * of it. The binary cases write fields by position, so the order of the writer calls is the
 * record's key order. The last test goes through the loader and the global dictionaries, joining a
 * pool to its box by id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// Two details serve the assertions: "preview_hero_info_ui" is a number, to show that it arrives as
// text, and "show_view_title" is left out, to show an absent picture list beside the present one
// of "title_image".
Json DisplayLook(const char* bg) {
    return Json{{"bg", bg},
                {"preview_heroes", Json::array({"h1", "h2"})},
                {"preview_hero_info_ui", 7},
                {"title_image", Json::array({Json{{"image", "t.png"}, {"language", "999"}}})}};
}

// A pool with overlapping periods of every kind; the bounds tell the window rules apart.
Json PoolRow() {
    // The two descriptions overlap from 150 up to 200, and the two guarantee periods share their
    // start but hold different keys. Changing a bound or the order of entries here changes the
    // expected results of several tests below.
    Json row = Json::parse(R"({"id": "sp1", "name": "pool", "color": "red", "open_level": 3, "order": 2,
        "preview_hero": 2, "show_countdown": 0, "daily_draw": 1, "protected": 2, "pool_guarantee_show": 1,
        "am_box": "box1", "popup_times": 4, "popup_cd": 60, "op_area": ["eu", 7],
        "scheduled_desc": [{"start_time": 100, "end_time": 200, "ad_info": "desc_a"},
                           {"start_time": 150, "end_time": 300, "ad_info": "desc_b"}],
        "schedule_rate_display": [{"start_time": 100, "end_time": 200, "rate_display": "rate_a"}],
        "schedule_get_month_hero": [{"start_time": 0, "end_time": 50, "get_month_hero": false},
                                    {"start_time": 100, "end_time": 200, "get_month_hero": true}],
        "schedule_pool_guarantee": [{"start_time": 100, "end_time": 200, "pool_guarantee": {"hero4": 3}},
                                    {"start_time": 100, "end_time": 300, "pool_guarantee": {"hero5": 40}}],
        "popup_name": [{"image": "p.png", "language": "1"}],
        "costs": [{"cost_order": [[["c", ["p-free_summon_times", 1]]], [["c", ["p-gem", 300]]]]}, {"cost_order": []}],
        "time_limits": [[["be", [100, 200]], ["xx", [0, 999]]], [["be", [300, 400]]]],
        "pool_display": [{"base_id": "h1", "type": 1}, {"base_id": "t1", "type": 2}]})");
    // Added after parsing because the look comes from the helper, which takes the background name
    // that tells one look from another.
    row["scheduled_summon_display_setting"] =
        Json::array({Json{{"start_time", 100}, {"end_time", 200}, {"summon_display_setting", DisplayLook("bg_a")}}});
    return row;
}

}  // namespace

TEST(GdsSummon, JsonRowFields) {
    GdsSummon pool(PoolRow());
    EXPECT_EQ(pool.ColorBg, "red");
    EXPECT_EQ(pool.OpenLevel, 3);
    EXPECT_EQ(pool.InSummonList, 0);  // no key: kept out of the pool list
    EXPECT_TRUE(pool.PreviewHero);    // any non-zero value
    EXPECT_FALSE(pool.ShowCountDown);
    EXPECT_TRUE(pool.DailyDraw);
    EXPECT_FALSE(pool.IsNewProtected);  // only 1 is true
    EXPECT_TRUE(pool.PoolGuaranteeShow);
    EXPECT_EQ(pool.AmBoxId, "box1");
    // The row mixes "eu" with the number 7, and the number is turned into text instead of being
    // refused.
    EXPECT_EQ(pool.OpAreaList, (std::vector<std::string>{"eu", "7"}));

    // Both cost entries survive as options, the second one without a list, so an option's position
    // in the row is kept.
    ASSERT_EQ(pool.SummonCosts->CostList.size(), 2u);
    ASSERT_TRUE(pool.SummonCosts->CostList[0].CostList);
    // Counts the outer elements of "cost_order": the free draw and the 300 gems are two separate
    // elements.
    EXPECT_EQ(pool.SummonCosts->CostList[0].CostList->size(), 2u);
    EXPECT_FALSE(pool.SummonCosts->CostList[1].CostList);  // an empty "cost_order" leaves the option without a list

    // Only "be" entries add a window.
    EXPECT_EQ(pool.SummonTimeLimits->TimeLimits, (std::vector<std::pair<int64_t, int64_t>>{{100, 200}, {300, 400}}));

    ASSERT_EQ(pool.SummonHeroOrTroopShow->ShowStructs.size(), 2u);
    EXPECT_TRUE(pool.SummonHeroOrTroopShow->ShowStructs[0]->IsHero);
    EXPECT_FALSE(pool.SummonHeroOrTroopShow->ShowStructs[1]->IsHero);  // type 2: a troop

    // 150 lies inside the look's window of 100 to 200. The pointer belongs to the pool, which has
    // to stay alive while the look is read.
    const auto* look = pool.GetCurrentScheduleDisplaySetting(150);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Bg, "bg_a");
    EXPECT_EQ(look->PreviewHeroInfoUi, "7");  // the token's text
    ASSERT_TRUE(look->TitleImages->TitleImageStructs);
    EXPECT_EQ((*look->TitleImages->TitleImageStructs)[0]->Image, "t.png");
    EXPECT_FALSE(look->ShowViewTitle->TitleImageStructs);  // no key: no list at all

    // One JSON key fills both Name and AmBoxName. The row gives no standby animation, and that
    // path is expected to be empty instead of making the constructor fail.
    GdsAmBox box(Json::parse(R"({"id": "box1", "name": "box_name", "info": "box_info", "times": 10,
        "max_times_per_cycle": 2, "animation_opening": "open"})"));
    EXPECT_EQ(box.Name, "box_name");
    EXPECT_EQ(box.AmBoxName, "box_name");
    EXPECT_EQ(box.Times, 10);
    EXPECT_EQ(box.MaxTimesPerCycle, 2);
    EXPECT_EQ(box.AnimationOpeningPath, "open");
    EXPECT_EQ(box.AnimationStandbyPath, "");
}

// Descriptions and looks exclude their end; month-hero, guarantee and rates entries include it.
TEST(GdsSummon, TimeWindowsByEntryKind) {
    GdsSummon pool(PoolRow());
    struct Case {
        int64_t time;
        std::optional<std::string> desc;
        bool look;
        bool monthHero;
        std::optional<std::string> rates;
    };
    // The values sit on and beside the bounds. At 200 the description has moved on to "desc_b" and
    // the look is gone, while the month hero and the rates still hold; at 201 these two have ended
    // as well. At 300 "desc_b" is over too, as its end is excluded.
    const std::vector<Case> cases{
        {99, std::nullopt, false, false, std::nullopt}, {100, "desc_a", true, true, "rate_a"},
        {160, "desc_a", true, true, "rate_a"},  // overlapping: the earlier entry answers
        {199, "desc_a", true, true, "rate_a"},          {200, "desc_b", false, true, "rate_a"},
        {201, "desc_b", false, false, std::nullopt},    {300, std::nullopt, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Adds the time to a failure message, since the same four checks run for each case.
        SCOPED_TRACE(c.time);
        EXPECT_EQ(pool.GetCurrentScheduleDesc(c.time), c.desc);
        EXPECT_EQ(pool.GetCurrentScheduleDisplaySetting(c.time) != nullptr, c.look);
        EXPECT_EQ(pool.CanGetMonthHero(c.time), c.monthHero);
        EXPECT_EQ(pool.GetRateDisplay(c.time), c.rates);
    }
    // At 20 the entry from 0 to 50 matches but carries false, so the answer is the entry's value
    // and not the mere presence of a period. The false at 99 has another cause: no entry matches
    // there.
    EXPECT_FALSE(pool.CanGetMonthHero(20));  // in a period that forbids the month hero
}

TEST(GdsSummon, TimeLimitsExcludeBothBounds) {
    SummonTimeLimits limits(Json::parse(R"([[["be", [100, 200]]], [["be", [300, 400]]]])"));
    struct Case {
        int64_t time;
        bool in;
        int32_t index;
    };
    // 100 and 200 are refused while 101 and 199 are accepted. 350 falls into the second window and
    // gives index 1. A miss also writes 0, the same index as the first window, so a caller must
    // look at the returned bool before using the index.
    for (const auto& c : std::vector<Case>{
             {100, false, 0}, {101, true, 0}, {199, true, 0}, {200, false, 0}, {350, true, 1}, {400, false, 0}}) {
        // The start value -5 is no valid result, so the check on the index also proves that the
        // call wrote it, on a miss as well as on a hit.
        int32_t index = -5;
        EXPECT_EQ(limits.InTimeLimits(c.time, index), c.in) << c.time;
        EXPECT_EQ(index, c.index) << c.time;
    }
    int32_t index = -5;
    // With no windows at all the answer is false, not "unlimited", and the index is still written.
    EXPECT_FALSE(SummonTimeLimits().InTimeLimits(150, index));
    EXPECT_EQ(index, 0);
}

TEST(GdsSummon, PoolGuaranteeTakesFirstPeriodHoldingTheKey) {
    GdsSummon pool(PoolRow());
    int32_t num = 0;
    // Both periods hold 150: the first lacks "hero5", the second answers.
    EXPECT_TRUE(pool.ContainsPoolGuarantee(150, "hero5", num));
    EXPECT_EQ(num, 40);
    EXPECT_TRUE(pool.ContainsPoolGuarantee(200, "hero4", num));  // the end is included
    EXPECT_EQ(num, 3);
    // 301 is past the ends of both periods, 200 and 300, so the number becomes -1 and does not
    // keep the 3 from the call before.
    EXPECT_FALSE(pool.ContainsPoolGuarantee(301, "hero5", num));
    EXPECT_EQ(num, -1);

    // Asked directly, a single period separates two kinds of miss by the number: 0 when the time
    // fits but the key is lacking, -1 when the time itself is outside. Both return false.
    const auto& first = *pool.ScheduledPoolGuarantee[0];
    EXPECT_FALSE(first.ContainsPoolGuarantee(150, "hero5", num));
    EXPECT_EQ(num, 0);  // in the period without the key
    EXPECT_FALSE(first.ContainsPoolGuarantee(250, "hero4", num));
    EXPECT_EQ(num, -1);  // outside the period

    // At 250 the first period has ended, so the second is current. Comparing pointers shows that
    // the pool returns its own stored entry.
    EXPECT_EQ(pool.GetCurrentSchedulePoolGuarantee(250), pool.ScheduledPoolGuarantee[1].get());
    EXPECT_EQ(pool.GetCurrentSchedulePoolGuarantee(301), nullptr);
}

TEST(GdsSummon, RowsMissingARequiredPartFail) {
    for (const char* key :
         {"scheduled_desc", "schedule_rate_display", "costs", "time_limits", "scheduled_summon_display_setting",
          "popup_name", "pool_display", "schedule_get_month_hero", "schedule_pool_guarantee", "op_area"}) {
        // A fresh row for each key, so that the erased key is the one thing that can make the
        // constructor throw.
        Json row = PoolRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsSummon{row}) << key;
    }
    Json noCostOrder = PoolRow();
    // A missing "cost_order" fails, whereas the empty one in the shared row's second entry is
    // accepted and gives an option without a list.
    noCostOrder["costs"][0].erase("cost_order");
    EXPECT_ANY_THROW(GdsSummon{noCostOrder});
    Json noCounters = PoolRow();
    noCounters["schedule_pool_guarantee"][0].erase("pool_guarantee");
    EXPECT_ANY_THROW(GdsSummon{noCounters});
    Json noPreview = PoolRow();
    // The missing key sits two levels down: the exception from the look's constructor passes
    // through the scheduled entry and out of the pool's constructor.
    noPreview["scheduled_summon_display_setting"][0]["summon_display_setting"].erase("preview_heroes");
    EXPECT_ANY_THROW(GdsSummon{noPreview});
    Json notObject = PoolRow();
    // A bare string among the description objects makes the whole row fail; it is not skipped.
    notObject["scheduled_desc"].push_back("desc_c");
    EXPECT_ANY_THROW(GdsSummon{notObject});
}

TEST(GdsSummon, PictureByLanguage) {
    auto image = [](const char* path, const char* language) {
        auto i = std::make_shared<I18NImage>();
        i->Image = path;
        i->Language = language;
        return i;
    };
    // The exact match for language 1 stands after a "999" entry, so the first check below shows
    // that an exact picture beats a general one met earlier.
    std::vector<std::shared_ptr<I18NImage>> images{image("first", "3"), image("any1", "999"), image("en", "1"),
                                                   image("any2", "999")};
    EXPECT_EQ(I18NImage::Select(images, 1)->Image, "en");
    EXPECT_EQ(I18NImage::Select(images, 5)->Image, "any2");  // the last "999" met
    // Removes both "999" entries: the one at index 1 first, then the last. Languages "3" and "1"
    // remain, so a request for 5 falls back to the front picture.
    images.erase(images.begin() + 1);
    images.pop_back();
    EXPECT_EQ(I18NImage::Select(images, 5)->Image, "first");
    EXPECT_EQ(I18NImage::Select({}, 1), nullptr);
}

// The binary form in key order, with a look carried by a scheduled entry and windows stored as pairs.
TEST(GdsSummon, BinaryRecord) {
    TableWriter w;
    // 28 is the number of fields written up to the last rates array. Adding or dropping a call
    // below without changing this header would shift or cut the record.
    w.ArrayHeader(28).Str("sp2").Str("pool").Str("A").Str("blue");
    w.ArrayHeader(1).ArrayHeader(3).Int(10).Int(20).Str("desc");  // Description
    w.Str("rates").Str("title").Bool(true).Bool(false).Bool(true);
    // The nested headers of 1 are, from outside in, the costs record, its list of options, one
    // option record and that option's list. The nil cost still counts as an element, hence the
    // size of 1 expected below.
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(1).ArrayHeader(1).Nil();  // SummonCosts: one option, one nil cost
    w.Int(1);
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Int(5).Int(15);  // SummonTimeLimits
    w.Int(12);
    // A scheduled entry is written as start, end and then its own field, here the look. The look
    // has 18 fields, keys 0 to 17: two strings fill keys 0 and 1, and the loop writes 16 nils for
    // keys 2 to 17.
    w.ArrayHeader(1).ArrayHeader(3).Int(10).Int(20).ArrayHeader(18).Str("rate_desc").Str("bg");
    for (int i = 2; i < 18; ++i) w.Nil();
    w.Str("popup").ArrayHeader(0).Int(2).Int(30).Int(9).Str("box");
    w.ArrayHeader(1).ArrayHeader(1).ArrayHeader(2).Str("h1").Bool(true);
    w.ArrayHeader(1).ArrayHeader(3).Int(10).Int(20).Bool(true);
    w.ArrayHeader(1).ArrayHeader(3).Int(10).Int(20).MapHeader(1).Str("hero5").Int(8);
    w.Bool(true).Bool(false).Write(std::vector<std::string>{"eu"});
    w.ArrayHeader(1).ArrayHeader(3).Int(10).Int(20).Str("rate_a");
    auto pool = MessagePackSerializer::Deserialize<std::shared_ptr<GdsSummon>>(w.Take());
    EXPECT_EQ(pool->ABGroup, "A");
    // 10 is the start of the description's period, which is included.
    EXPECT_EQ(pool->GetCurrentScheduleDesc(10), "desc");
    EXPECT_EQ(pool->OpenLevel, 12);
    ASSERT_TRUE(pool->SummonCosts->CostList[0].CostList);
    EXPECT_EQ(pool->SummonCosts->CostList[0].CostList->size(), 1u);
    ASSERT_NE(pool->GetCurrentScheduleDisplaySetting(15), nullptr);
    EXPECT_EQ(pool->GetCurrentScheduleDisplaySetting(15)->Bg, "bg");
    int32_t index = -1;
    // The time limits run from 5 to 15 and exclude both ends, so 10 is inside.
    EXPECT_TRUE(pool->SummonTimeLimits->InTimeLimits(10, index));
    EXPECT_EQ(pool->AmBoxId, "box");
    EXPECT_TRUE(pool->SummonHeroOrTroopShow->ShowStructs[0]->IsHero);
    // 20 is the end of the period. It still counts for the month hero, as it does for the
    // guarantee and the rates below, so the binary form keeps the window rules of the JSON form.
    EXPECT_TRUE(pool->CanGetMonthHero(20));
    int32_t num = 0;
    EXPECT_TRUE(pool->ContainsPoolGuarantee(20, "hero5", num));
    EXPECT_EQ(num, 8);
    EXPECT_TRUE(pool->IsNewProtected);
    EXPECT_EQ(pool->OpAreaList, (std::vector<std::string>{"eu"}));
    EXPECT_EQ(pool->GetRateDisplay(20), "rate_a");
}

// The store serves both records by id from either form of their tables.
TEST(GdsSummon, StoreTables) {
    for (auto mode : {testsupport::GameDataMode::Json, testsupport::GameDataMode::Binary}) {
        testsupport::TableFetchers fetchers;
        if (mode == testsupport::GameDataMode::Json) {
            // A JSON table is one object that maps each id to its row, while the binary table
            // below is a list of pairs of an id and the record's bytes.
            fetchers.SetJson("Summon", Json{{"sp1", PoolRow()}}.dump());
            fetchers.SetJson("AmBox", R"({"box1": {"id": "box1", "name": "b", "times": 10}})");
        } else {
            TableWriter box;
            box.ArrayHeader(8).Str("box1").Str("b").Nil().Str("info").Str("b").Str("img").Int(1).Int(10);
            TableWriter pool;
            // The record stops after key 20, the box id that the lookup below needs. A record
            // shorter than the 28 fields of the full form is still readable.
            pool.ArrayHeader(21).Str("sp1").Str("pool").Nil();
            pool.Nil().Nil().Nil().Nil().Bool(false).Bool(false).Bool(false).Nil().Int(1).Nil().Int(0);
            pool.Nil().Nil().Nil().Int(0).Int(0).Int(0).Str("box1");  // keys 14 to 20
            fetchers.SetRecords("Summon", {{"sp1", pool.Take()}});
            fetchers.SetRecords("AmBox", {{"box1", box.Take()}});
        }
        // The fetchers hold the table data, so they are filled before Load runs and are declared
        // outside the loader's lifetime.
        testsupport::GameDataLoader loader(fetchers);
        loader.Load(mode);
        const GdsSummon* pool = GdsManager::IdSummonDictionary->Item("sp1");
        ASSERT_NE(pool, nullptr);
        // The pool stores just the id of its box; the record comes from the other dictionary, so
        // both tables must be loaded.
        const GdsAmBox* box = GdsManager::IdAmBoxDictionary->Item(pool->AmBoxId);
        EXPECT_EQ(box->Times, 10);
        EXPECT_FALSE(GdsManager::IdSummonDictionary->ContainsKey("sp2"));
    }
}
