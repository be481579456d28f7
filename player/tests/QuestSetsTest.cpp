// Quest sets: province timing, the trial of legends in force, completion and finish; the daily quest set in
// force and its week.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Utility.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "platform/engine/Clock.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/PlayerDesignData.h"

namespace quest_sets_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::Texts;
constexpr int64_t Day = 86400;

// Quest sets starting at 1000 with an interval of 100 over provinces of 500 and 700 s: "q" a normal set,
// "tol" a trial of legends, "hard" a normal set whose hard province has five stages.
class QuestSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Add("Province", testsupport::ProvinceRow("pa", {"a1"}, 500));
        data.Add("Province", testsupport::ProvinceRow("pb", {"b1", "b2"}, 700));
        data.Add("Province", testsupport::ProvinceRow("ph", {"h1", "h2", "h3", "h4", "h5"}, 500));
        data.Add("Province", testsupport::ProvinceRow("empty", {}, 500));
        // With these rows "pa" runs from 1000 to 1500, then the interval of 100 follows, and "pb"
        // runs from 1600 to 2300. The expected times in the tests derive from these numbers and
        // have to change with them.
        data.Add("QuestSets", testsupport::QuestSetRow("q", 1000, 100, {"pa", "pb"}));
        data.Add("QuestSets", testsupport::QuestSetRow("tol", 1000, 100, {"pa", "pb"}, 1));
        // The three lists share one province_index. Index 0 gives "pa" and the stage-less "empty";
        // index 1 gives "pa" and "ph" but lies past the end of the normal list, which has one
        // entry.
        Json hard = testsupport::QuestSetRow("hard", 1000, 100, {"pa", "pa"});
        hard["quest_list_2"] = Texts{"empty"};
        hard["quest_list_3"] = Texts{"pa", "ph"};
        data.Add("QuestSets", hard);
        data.Load();
        Foundation::Utility::SetClock(clock);
    }
    // The clock is installed through a static call, so it would outlive the test and a later one
    // could read this fixture's manual time.
    void TearDown() override { Foundation::Utility::SetClock(nullptr); }

    void SetNow(int64_t seconds) { clock->SetUnixMillis(seconds * 1000); }

    // A player at the clock time holding the sets, each {"id", "province_index", ...}.
    static std::shared_ptr<UserData> Holding(int64_t updateTime, const Json& sets) {
        // updateTime is the player's own time, independent of the clock that SetNow moves:
        // InitQuestSetData is tested against the former, CheckQuestSetIsFinish against the latter.
        // The sets are keyed by id, so a repeated id replaces the earlier set.
        Json player{{"id", "p1"}, {"update_time", updateTime}, {"quest_sets", Json::object()}};
        for (const Json& set : sets) player["quest_sets"][set["id"].get<std::string>()] = set;
        return UserData::GetUserDataFromJson(player.dump());
    }
    static Json Set(const std::string& id, int32_t provinceIndex) {
        return Json{{"id", id}, {"province_index", provinceIndex}};
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

}  // namespace

TEST_F(QuestSetsTest, TheCurrentProvinceFollowsTheEasyListsTiming) {
    struct Case {
        int32_t index;
        int64_t start, end, next;
        std::string beginDrama;
    };
    // Index 1 starts at 1000 + 500 + 100 = 1600 and ends at 1600 + 700 = 2300. Index 2 lies past
    // the list: its start still adds up both durations and intervals, 1600 + 700 + 100 = 2400, but
    // without a province there is no end. Index -1 adds nothing and gives the set's own start.
    for (const Case& c : {Case{0, 1000, 1500, 1500, "pa_start"}, Case{1, 1600, 2300, 2300, "pb_start"},
                          Case{-1, 1000, 0, 0, ""}, Case{2, 2400, 0, 0, ""}}) {
        auto user = Holding(0, Json::array({Set("q", c.index)}));
        EXPECT_EQ(user->GetQuestSetStartTime("q"), c.start) << c.index;
        EXPECT_EQ(user->GetQuestProvinceEndTime("q"), c.end) << c.index << ": no current province, no end";
        EXPECT_EQ(user->GetNextQuestTime("q"), c.next) << c.index;
        EXPECT_EQ(user->QuestSets->at("q").GetBeginDramaId(), c.beginDrama) << c.index;
    }
    auto user = Holding(0, Json::array({Set("q", 1)}));
    EXPECT_EQ(user->QuestSets->at("q").GetEndDramaId(), "pb_end");
    for (const char* id : {"", "tol", "unknown"}) {
        EXPECT_EQ(user->GetQuestSetStartTime(id), 0) << id;
        EXPECT_EQ(user->GetQuestProvinceEndTime(id), 0) << id;
        EXPECT_EQ(user->GetNextQuestTime(id), 0) << id;
    }
}

TEST_F(QuestSetsTest, TheTrialOfLegendsIsFoundAtLoadAndMovedOnOrClearedByTheClock) {
    struct Case {
        int32_t index;
        int64_t updateTime;
        bool held;
        int64_t start, end;
    };
    // The time compared is the player's update_time. At 1600 index 0 has ended, so the window
    // becomes that of index 1. At 2400 index 1 has been over since 2300 and nothing follows, so
    // the id goes and both times become 0.
    for (const Case& c : {
             Case{0, 1200, true, 1000, 1500},  // inside its window
             Case{0, 1500, true, 1000, 1500},  // the end is not before the clock
             Case{0, 1600, true, 1600, 2300},  // past: the next province, one interval after the old end
             Case{1, 2400, false, 0, 0},       // past the last province: cleared
             Case{-1, 0, true, 1000, 77},      // no current province: the id and start only
         }) {
        auto user = Holding(c.updateTime, Json::array({Set("q", 0), Set("tol", c.index)}));
        // A marker set before the load: the case without a current province must leave it
        // untouched, while the other cases overwrite it, the cleared one with 0.
        user->ToLEndTime = 77;
        user->InitQuestSetData();
        EXPECT_EQ(user->HasToLQuest(), c.held) << c.index << " at " << c.updateTime;
        if (c.held) {
            EXPECT_EQ(*user->ToLQuestId, "tol");
        }
        EXPECT_EQ(std::make_pair(user->ToLStartTime, user->ToLEndTime), std::make_pair(c.start, c.end))
            << c.index << " at " << c.updateTime;
        EXPECT_EQ(user->EasyToLTeamId + user->HardToLTeamId, "01");
    }
    auto none = Holding(0, Json::array({Set("q", 0)}));
    none->InitQuestSetData();
    EXPECT_FALSE(none->HasToLQuest());
}

TEST_F(QuestSetsTest, ADifficultyIsCompleteWhenEveryStageIsHeldAndTheLastCleared) {
    // Only clearedLast gets defaulted 1; the other stages are held with 0. The case expected to be
    // complete therefore shows that the earlier stages need just a record, and that only the last
    // one must be cleared.
    const auto stages = [](const Texts& ids, const std::string& clearedLast) {
        Json map = Json::object();
        for (const std::string& id : ids) map[id] = {{"id", id}, {"defaulted", id == clearedLast ? 1 : 0}};
        return map;
    };
    struct Case {
        const char* what;
        Json hellStages;
        bool complete;
    };
    for (const Case& c : {Case{"four of five, the last among them", stages({"h2", "h3", "h4", "h5"}, "h5"), false},
                          Case{"all five, the last cleared", stages({"h1", "h2", "h3", "h4", "h5"}, "h5"), true},
                          Case{"all five, the last not cleared", stages({"h1", "h2", "h3", "h4", "h5"}, ""), false},
                          Case{"none", Json(nullptr), false}}) {
        // Index 1 selects "pa" as the easy province and "ph" as the hard one. The hard stages are
        // read from hell_stages and the easy ones from stages, so the easy answer stays true while
        // the hard one varies.
        Json set = Set("hard", 1);
        set["hell_stages"] = c.hellStages;
        set["stages"] = stages({"a1"}, "a1");
        auto user = Holding(0, Json::array({set}));
        EXPECT_EQ(user->CheckQuestSetComplete("hard", QuestProvinceEnum::Hard), c.complete) << c.what;
        EXPECT_TRUE(user->CheckQuestSetComplete("hard", QuestProvinceEnum::Easy)) << "the easy map's a1";
        EXPECT_FALSE(user->CheckQuestSetComplete("hard", QuestProvinceEnum::Normal)) << "no normal province here";
    }
    // With index 0 the normal province is "empty": it has no stage that could be missing, so it is
    // complete although the player has no stage records. The easy province "pa" needs a1, which is
    // not held.
    auto user = Holding(0, Json::array({Set("hard", 0), Set("q", -1)}));
    EXPECT_TRUE(user->CheckQuestSetComplete("hard", QuestProvinceEnum::Normal)) << "a province without stages";
    EXPECT_FALSE(user->CheckQuestSetComplete("hard", QuestProvinceEnum::Easy));
    EXPECT_FALSE(user->CheckQuestSetComplete("q", QuestProvinceEnum::Easy)) << "no current province";
    EXPECT_FALSE(user->CheckQuestSetComplete("", QuestProvinceEnum::Easy));
    EXPECT_FALSE(user->CheckQuestSetComplete("tol", QuestProvinceEnum::Easy));
}

TEST_F(QuestSetsTest, ASetIsFinishedByTheServerClockOrWithoutAProvince) {
    auto user = Holding(0, Json::array({Set("q", 1)}));
    PlayerQuestSet orphan;
    orphan.Id = "orphan";
    user->QuestSets->insert_or_assign("orphan", orphan);
    user->QuestSets->at("q").IsNew = true;
    struct Case {
        const char* id;
        int64_t now;
        bool finished;
    };
    // The current province of "q" runs from 1600 to 2300; a set without design record is never finished.
    for (const Case& c : {Case{"q", 2299, false}, Case{"q", 2300, true}, Case{"q", 1000, false},
                          Case{"orphan", 5000, false}, Case{"", 5000, false}, Case{"unknown", 5000, false}}) {
        // The player's update_time stays 0, so the clock decides here. The end itself already
        // counts as finished, whereas the trial of legends keeps its province when the time equals
        // the end. At 1000 the province has not begun, and that is not finished either.
        SetNow(c.now);
        EXPECT_EQ(user->CheckQuestSetIsFinish(c.id), c.finished) << c.id << " at " << c.now;
    }
    auto outside = Holding(0, Json::array({Set("q", -1), Set("tol", 2)}));
    EXPECT_TRUE(outside->CheckQuestSetIsFinish("q")) << "no province left";
    EXPECT_TRUE(outside->CheckQuestSetIsFinish("tol"));
    EXPECT_EQ(user->GetQuestRedPointNum(), 1);
}

namespace {

// A daily set whose six week entries each hold two groups: group 0 one province, group 1 two.
class DailyQuestTest : public QuestSetsTest {
protected:
    // The daily rows go in first because the base SetUp loads the design data. Entry 4, for
    // example, offers d4a in group 0 and d4b with d4c in group 1.
    void SetUp() override {
        std::vector<std::vector<Texts>> weeks;
        for (int i = 0; i < 6; ++i) {
            const std::string w = std::to_string(i);
            for (const std::string& p : {"d" + w + "a", "d" + w + "b", "d" + w + "c"})
                data.Add("Province", testsupport::ProvinceRow(p, {p + "1"}, 0, {p + ".png"}));
            weeks.push_back({{"d" + w + "a"}, {"d" + w + "b", "d" + w + "c"}});
        }
        daily = testsupport::DailyQuestSetRow("daily", 0, 4102444800, weeks);
        data.Add("QuestSetsDaily", daily);
        QuestSetsTest::SetUp();
    }

    // A player holding the daily set and the weekly refresh time, loaded at now.
    std::shared_ptr<UserData> Player(int64_t now, int64_t weeklyRefresh) {
        // The clock is set before the load because the JSON carries no update_time, so the current
        // time has to come from the clock. "old" has no design record and must not be chosen; the
        // refresh time 9 marks the held record that a later refresh replaces.
        SetNow(now);
        auto user = UserData::GetUserDataFromJson(Json{
            {"id", "p1"},
            {"cycle_refresh_time", {{"1", weeklyRefresh}}},
            {"daily_quest_sets", {{"old", {{"id", "old"}}}, {"daily", {{"id", "daily"}, {"next_refresh_time", 9}}}}}}
                                                      .dump());
        user->InitQuestSetDailyData();
        return user;
    }

    Json daily;
};

}  // namespace

TEST_F(DailyQuestTest, WeeksSinceTheStartChooseTheGroupAndDaysLeftTheWeekday) {
    const int64_t refresh = 400 * Day;
    struct Case {
        int64_t start;  // before the refresh (negative: after it)
        int64_t now;    // before the refresh (negative: after it)
        int32_t weeks, element;
        WeekEnum week;
    };
    // The weeks from start to refresh are rounded up: 14 days give 2, one second more gives 3, 36
    // days give 6. The element index fits (weeks - 1) % 5, so 6 weeks give 0 and 0 weeks give -1.
    // The days left are rounded up too and taken modulo 7: 0 is Monday, 1 and 2 are the weekend, 3
    // is Friday. So 60 hours make 3 days, a Friday.
    for (const Case& c : {
             Case{14 * Day, Day / 2, 2, 1, WeekEnum::Weekends},
             Case{15 * Day, 36 * 3600, 3, 2, WeekEnum::Weekends},
             Case{15 * Day, 60 * 3600, 3, 2, WeekEnum::Friday},
             Case{36 * Day, 7 * Day, 6, 0, WeekEnum::Monday},  // the fifth week's successor starts the cycle again
             Case{14 * Day - 1, 8 * Day, 2, 1, WeekEnum::Weekends},
             Case{14 * Day + 1, 6 * Day + 1, 3, 2, WeekEnum::Monday},
             // Negative distances divide towards zero and keep the dividend's sign in the remainder.
             Case{14 * Day, -36 * 3600, 2, 1, WeekEnum::Weekends},
             Case{-36 * 3600, -48 * 3600, 0, -1, WeekEnum::Weekends},
         }) {
        // In each case the start lies at or before the clock, also where both come after the
        // refresh; otherwise the set would not be in force and there would be no week to check.
        daily["start_time"] = refresh - c.start;
        data.Add("QuestSetsDaily", daily);
        data.Load();
        auto user = Player(refresh - c.now, refresh);
        ASSERT_TRUE(user->HasDailyQuest) << c.start;
        EXPECT_EQ(user->CurrPlayerQuestSetDaily, &user->QuestSetsDaily->at("daily"));
        EXPECT_EQ(user->CurrGdsQuestSetDaily->Id, "daily");
        EXPECT_EQ(user->DailyQuestOpenWeeks, c.weeks) << c.start;
        EXPECT_EQ(user->CurrElementIndex, c.element) << c.start;
        EXPECT_EQ(user->CurrWeekEnum, c.week) << c.now;
        // Every week type offers the group of the element index, modulo its two groups.
        ASSERT_EQ(user->WeekProvinces.size(), 6u);
        // An element of -1 leaves the remainder -1, not 0, so it falls to group 1 like the odd
        // positive ones. Friday is entry 4 of the six.
        const std::string friday = c.element % 2 == 0 ? "d4a" : "d4b";
        EXPECT_EQ(user->GetWeekProvinces(WeekEnum::Friday).front()->Id, friday) << c.start;
        EXPECT_EQ(user->GetWeekRewardIcons(WeekEnum::Friday).front(), friday + ".png");
        EXPECT_EQ(user->CurrWeekProvinces().size(), c.element % 2 == 0 ? 1u : 2u);
    }
    daily["start_time"] = refresh - 14 * Day;
    data.Add("QuestSetsDaily", daily);
    data.Load();
    auto user = Player(refresh - Day, refresh);
    EXPECT_EQ(user->GetWeekRewardIcons(WeekEnum::Weekends), (Texts{"d5b.png", "d5c.png"}));
}

TEST_F(DailyQuestTest, OnlyASetInsideItsWindowIsInForce) {
    // At time 100 the first set begins one second later and the second has just ended: the end is
    // excluded.
    for (const auto& [start, end] : std::vector<std::pair<int64_t, int64_t>>{{101, 500}, {0, 100}}) {
        daily["start_time"] = start;
        daily["end_time"] = end;
        data.Add("QuestSetsDaily", daily);
        data.Load();
        auto user = Player(100, 7 * Day);
        user->DailyQuestRefreshing = true;
        user->InitQuestSetDailyData();
        EXPECT_FALSE(user->HasDailyQuest) << start;
        EXPECT_EQ(user->CurrPlayerQuestSetDaily, nullptr);
        EXPECT_FALSE(user->DailyQuestRefreshing) << "a load ends any refresh";
    }
    daily["start_time"] = 100;
    daily["end_time"] = 101;
    data.Add("QuestSetsDaily", daily);
    data.Load();
    auto user = Player(100, 7 * Day);
    EXPECT_TRUE(user->HasDailyQuest) << "the start is included";
    EXPECT_THROW(user->GetWeekProvinces(WeekEnum::Count), ArgumentOutOfRangeException);

    // A refreshed record replaces the held one and the week is derived again.
    PlayerQuestSetDaily refreshed;
    // The same id as the held record, whose refresh time was 9. Reading 500 through the current
    // pointer shows that the pointer follows the replacement.
    refreshed.Id = "daily";
    refreshed.NextRefreshTime = 500;
    user->DailyQuestRefreshing = true;
    user->RefreshQuestSetDailyData(refreshed);
    EXPECT_EQ(user->CurrPlayerQuestSetDaily->NextRefreshTime, 500);
    EXPECT_FALSE(user->DailyQuestRefreshing);
}

}  // namespace quest_sets_test
