/*
 * Checks how event rows are decoded and what is computed from them: durations, point totals,
 * phases and tracking names. Rows are built as JSON, handed to a record constructor, then damaged
 * one key at a time to pin which keys are required. Point totals also need the sub-task table, so
 * those tests load a store through LoadSubTasks before calling GetAllPoint. One test decodes a
 * binary record instead, where a field is found by its position and not by a key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/records/events/GdsPrizeSchedule.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using Json = nlohmann::ordered_json;

namespace {

// Each tab holds a single column with the whole task list, so the number of listed missions is
// count times the size of tasks: Tabs(3, {"t1", "t2", "t1"}) lists 9.
Json Tabs(int count, const std::vector<std::string>& tasks) {
    Json tabs = Json::array();
    for (int i = 0; i < count; ++i)
        tabs.push_back(
            Json{{"display_name", "tab"}, {"tabs", Json::array({Json{{"display_name", "col"}, {"tasks", tasks}}})}});
    return tabs;
}

// A valid row of the fixed kind, returned by value so that a test can change its copy freely. It
// has no "multiple_final_rewards" key, which is accepted as long as "fixed_final_rewards" is not
// empty.
Json EventRow() {
    Json row = Json::parse(R"({"id": "e1", "name": "event", "protected": 2, "start_time_fixed": 2,
        "unlock_interval": 86400, "final_period": 3600, "expire_period": 7200, "not_in_group": ["g1"],
        "fixed_final_rewards": [[0, 0, ["u", ["i-coin", 4]]]], "op_area": ["eu"], "exchange_shop": "shop"})");
    row["schedules"] = Tabs(3, {"t1", "t2", "t1"});
    return row;
}

}  // namespace

TEST(GdsScheduledTask, PeriodsAndFlags) {
    GdsScheduledTask event(EventRow());
    EXPECT_FALSE(event.Protected);  // only 1 is true
    EXPECT_FALSE(event.StartTimeFixed);
    // One unlock interval per tab plus the final period: 3 * 86400 + 3600 = 262800. The remaining
    // time adds the expire period of 7200, giving 270000.
    EXPECT_EQ(event.GetDuration(), 262800);
    EXPECT_EQ(event.GetRemainTime(), 270000);
    EXPECT_EQ(event.ScheduledTaskType, ScheduledTaskType::Fixed);
    // The proportion is the amount of the fixed reward, here the 4 of "i-coin".
    EXPECT_EQ(event.GetFixedProportion(), 4);
    EXPECT_EQ(event.NotInGroupKeys, (std::vector<std::string>{"g1"}));
    EXPECT_FALSE(event.MultipleFinalRewards);

    // An empty schedule is valid and leaves just the final period: 0 * 86400 + 3600. A missing
    // "schedules" key is an error, as the loop below checks.
    Json noTabs = EventRow();
    noTabs["schedules"] = Json::array();
    EXPECT_EQ(GdsScheduledTask(noTabs).GetDuration(), 3600);

    for (const char* key : {"not_in_group", "fixed_final_rewards", "schedules", "op_area"}) {
        // A fresh row for each key, so that one missing key at a time causes the error.
        Json row = EventRow();
        row.erase(key);
        EXPECT_ANY_THROW(GdsScheduledTask{row}) << key;
    }
    Json noColumnTasks = EventRow();
    noColumnTasks["schedules"][0]["tabs"][0].erase("tasks");
    EXPECT_ANY_THROW(GdsScheduledTask{noColumnTasks});
}

// An empty "fixed_final_rewards" list switches the event to the multiple kind. Its total comes
// from the reward steps in the row, so this test needs no sub-task table.
TEST(GdsScheduledTask, MultipleKindTotalsItsLastStep) {
    Json row = EventRow();
    row["fixed_final_rewards"] = Json::array();
    EXPECT_ANY_THROW(GdsScheduledTask{row});  // then the steps must be there
    row["multiple_final_rewards"] = Json::parse(R"([{"required_points": 300}, {"required_points": 120}])");
    GdsScheduledTask event(row);
    EXPECT_EQ(event.ScheduledTaskType, ScheduledTaskType::Multiple);
    // The fixed kind leaves MultipleFinalRewards unset and the multiple kind leaves
    // FixedFinalRewards null, so code must look at ScheduledTaskType before it uses either one.
    EXPECT_EQ(event.FixedFinalRewards, nullptr);
    ASSERT_TRUE(event.MultipleFinalRewards);
    ASSERT_EQ(event.MultipleFinalRewards->size(), 2u);
    EXPECT_EQ((*event.MultipleFinalRewards)[0]->NeedNumber, 300);
    EXPECT_EQ(event.GetAllPoint(), 120);  // the last step, whatever the order
    // There is no fixed reward to take an amount from, so the proportion is 0 and not an error.
    EXPECT_EQ(event.GetFixedProportion(), 0);

    row["multiple_final_rewards"] = Json::array();
    EXPECT_ANY_THROW(GdsScheduledTask(row).GetAllPoint());  // neither kind has a total
}

namespace {
// The sub-task table with the points of t1, t2 and z.
std::unique_ptr<testsupport::GameDataLoader> LoadSubTasks(testsupport::TableFetchers& fetchers, int t1, int t2, int z) {
    Json rows = Json::object();
    for (const auto& [id, points] : std::vector<std::pair<std::string, int>>{{"t1", t1}, {"t2", t2}, {"z", z}})
        rows[id] = Json{{"id", id},
                        {"name", "n"},
                        {"points", points},
                        {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                        {"bp_points", Json::array()}};
    // The table text must be set before Load, which reads the tables through the fetchers.
    fetchers.SetJson("ScheduledSubTask", rows.dump());
    auto loader = std::make_unique<testsupport::GameDataLoader>(fetchers);
    loader->Load(testsupport::GameDataMode::Json);
    return loader;
}
}  // namespace

TEST(GdsScheduledTask, FixedKindSumsTheMissionsItLists) {
    // Both events are built before this test loads a table. The constructor takes the mission ids
    // without looking them up; GetAllPoint does the lookup.
    GdsScheduledTask event(EventRow());
    Json zeroRow = EventRow();
    zeroRow["schedules"] = Tabs(2, {"z"});
    GdsScheduledTask zero(zeroRow);
    {
        testsupport::TableFetchers fetchers;
        // The loader is held in a variable so that it lives until the block ends. It is declared
        // after the fetchers and therefore destroyed before them, and it is gone when the second
        // loader is made.
        auto loader = LoadSubTasks(fetchers, 10, 5, 0);
        // One tab gives 10 + 5 + 10 = 25, and three tabs give 75.
        EXPECT_EQ(event.GetAllPoint(), 75);  // 3 tabs of t1, t2, t1: a mission listed twice counts twice
        EXPECT_EQ(zero.GetAllPoint(), 0);

        // An unknown mission id fails the total instead of counting as 0.
        Json missing = EventRow();
        missing["schedules"] = Tabs(1, {"nope"});
        EXPECT_ANY_THROW(GdsScheduledTask(missing).GetAllPoint());
    }
    // Other points in the store: a non-zero total is kept, a zero total is computed again.
    testsupport::TableFetchers fetchers;
    auto loader = LoadSubTasks(fetchers, 1, 1, 4);
    // The first call left 75 in the event, so the new points do not show. A new event from the
    // same row gives 3 * (1 + 1 + 1) = 9. The event whose total was 0 is summed again: 2 * 4 = 8.
    EXPECT_EQ(event.GetAllPoint(), 75);
    EXPECT_EQ(GdsScheduledTask(EventRow()).GetAllPoint(), 9);
    EXPECT_EQ(zero.GetAllPoint(), 8);
}

TEST(GdsSeasonEvent, PhaseOfTheWindows) {
    Json row = Json::parse(
        R"({"id": "se", "name": "n", "seasons": ["1"], "event_loot_shown": {"s1": [[0, 0, ["u", ["i-a", 1]]]]},
        "scheduled_summon": [{"start_time": 0, "end_time": 100, "summon": "a"},
                             {"start_time": 50, "end_time": 150, "summon": "b"}],
        "scheduled_ad_info": [], "scheduled_preview_hero": [{"start_time": 10, "end_time": 20, "hero": "h"}],
        "extra_limit": [{"item": "i1", "num": 2, "CD": 60, "show_limit": true, "desc": "d"}],
        "event_special_loot_shown": {}, "extra_special_limit": [], "fight_cost_reduce": 2500,
        "used_for_history_stage": true})");
    // Two separate windows with a gap from 400 to 500. In each of them the fight period lies
    // inside the view period.
    row["schedule"] = Json::parse(R"([
        {"view_time_start": 100, "fight_time_start": 200, "fight_time_end": 300, "view_time_end": 400},
        {"view_time_start": 500, "fight_time_start": 600, "fight_time_end": 700, "view_time_end": 800}])");
    GdsSeasonEvent event(row);
    struct Case {
        int64_t time;
        bool in;
        int32_t status;
        int64_t viewStart;
    };
    // Status 1 is outside every window, 2 is visible before the fight, 3 is the fight and 4 is
    // visible after it. Starts are inclusive and ends exclusive: 100 is already in, 300 is past
    // the fight, and 400 is out.
    for (const auto& c : std::vector<Case>{{99, false, 1, 0},
                                           {100, true, 2, 100},
                                           {300, true, 4, 100},
                                           {400, false, 1, 0},
                                           {450, false, 1, 0},
                                           {600, true, 3, 500},
                                           {800, false, 1, 0}}) {
        EventTimeSchedule window{};
        // The -1 values show that InTime writes both outputs even when it returns false: the
        // window start becomes 0 and the status 1.
        window.ViewTimeStart = -1;
        int32_t status = -1;
        EXPECT_EQ(event.InTime(c.time, window, status), c.in) << c.time;
        EXPECT_EQ(status, c.status) << c.time;
        EXPECT_EQ(window.ViewTimeStart, c.viewStart) << c.time;
    }

    // At 60 both entries hold, 0 to 100 and 50 to 150, and the earlier one in the list wins. At
    // 100 the first has ended, and at 150 the second has too, because the end is exclusive.
    EXPECT_EQ(event.GetCurrentScheduleSummonId(60), "a");  // the first entry in force
    EXPECT_EQ(event.GetCurrentScheduleSummonId(100), "b");
    EXPECT_EQ(event.GetCurrentScheduleSummonId(150), std::nullopt);
    EXPECT_EQ(event.GetCurrentSchedulePreviewHeroId(19), "h");
    EXPECT_EQ(event.GetCurrentScheduleAdInfo(19), std::nullopt);

    EXPECT_EQ(event.FightCostReduceRate, 2500);
    EXPECT_TRUE(event.UsedForHistoryStage);
    // get returns a pointer to the stored value, so ASSERT stops the test here before the next
    // line could dereference null.
    ASSERT_NE(event.EventLootShown.get("s1"), nullptr);
    EXPECT_EQ((*event.EventLootShown.get("s1"))->Items.size(), 1u);
    ASSERT_EQ(event.ExtraLimit.size(), 1u);
    EXPECT_EQ(event.ExtraLimit[0]->CD, 60);
    EXPECT_TRUE(event.OpAreaList.empty());  // optional lists may be absent
    EXPECT_TRUE(event.SpList.empty());
    EXPECT_FALSE(event.EquipmentExchangeEvent);

    for (const char* key :
         {"schedule", "seasons", "event_loot_shown", "scheduled_summon", "scheduled_ad_info", "scheduled_preview_hero",
          "extra_limit", "event_special_loot_shown", "extra_special_limit"}) {
        Json broken = row;
        broken.erase(key);
        EXPECT_ANY_THROW(GdsSeasonEvent{broken}) << key;
    }
    // One list entry that is not an object fails the whole record; it is not skipped.
    Json notObject = row;
    notObject["extra_limit"].push_back(3);
    EXPECT_ANY_THROW(GdsSeasonEvent{notObject});
}

TEST(GdsPrizeSchedule, RowsAndTrackingNames) {
    GdsPrizeSchedule prizes(Json::parse(R"({"id": "f1", "name": "fund",
        "prize": [{"progress": 10, "reward": [[0, 0, ["u", ["i-a", 1]]]]}, {"progress": 20}]})"));
    EXPECT_EQ(prizes.FundRewardId, "f1");
    EXPECT_EQ(prizes.FundRewardName, "fund");
    ASSERT_EQ(prizes.PrizeStructsList.size(), 2u);
    EXPECT_EQ(prizes.PrizeStructsList[1]->Progress, 20);
    // A prize without a "reward" key still gets a yield object, an empty one, so it can be asked
    // IsEmpty without a null check.
    EXPECT_TRUE(prizes.PrizeStructsList[1]->RewardYield->IsEmpty());
    EXPECT_ANY_THROW(GdsPrizeSchedule(Json::parse(R"({"id": "f2", "name": "n"})")));

    // The JSON form does not read "event_name", so EventName stays empty. The binary form does
    // fill it, as the BinaryRecord test shows.
    GdsTrackEvent track(Json::parse(R"({"id": "tr", "name": "n", "event_name": "ignored"})"));
    EXPECT_EQ(track.TriggerEvent, nullptr);
    EXPECT_EQ(track.EventName, "");

    const std::vector<std::pair<TrackTypeEnum, std::string>> names{{TrackTypeEnum::AfLevel, "af_level"},
                                                                   {TrackTypeEnum::AfPrice, "af_price"},
                                                                   {TrackTypeEnum::AfSku, "af_sku"},
                                                                   {TrackTypeEnum::AfCurrency, "af_currency"},
                                                                   {TrackTypeEnum::AfRevenue, "af_revenue"}};
    for (const auto& [kind, name] : names) EXPECT_EQ(GdsTrackEvent::GetTrackTypeEnumToStr(kind), name);
    // Caught by hand because the test also reads ParamName from the exception. FAIL ends the test
    // if nothing is thrown.
    try {
        GdsTrackEvent::GetTrackTypeEnumToStr(static_cast<TrackTypeEnum>(5));
        FAIL() << "no error for 5";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName, "typeEnum");
    }
}

TEST(GdsTrackEvent, BinaryRecord) {
    TableWriter w;
    // Counting from 0, element 3 is the event name and element 6 the parameter kinds. The kinds
    // are stored as numbers: 0 decodes to AfLevel and 4 to AfRevenue.
    w.ArrayHeader(7).Str("tr").Str("n").Nil().Str("purchase_done").Nil().Nil().Write(std::vector<int32_t>{0, 4});
    auto track = MessagePackSerializer::Deserialize<std::shared_ptr<GdsTrackEvent>>(w.Take());
    EXPECT_EQ(track->EventName, "purchase_done");
    ASSERT_TRUE(track->TrackParam);
    EXPECT_EQ(*track->TrackParam, (std::vector<TrackTypeEnum>{TrackTypeEnum::AfLevel, TrackTypeEnum::AfRevenue}));
}
